// A merge or a split killed at any write, sync, link or removal of the end of its
// transaction, and at a few points inside the copy, leaves the written data set either as
// it was before or as a copy that ran to the end, and clean. The copy runs in a process
// of its own (copy_run_helper) under strace: one run lists its system calls, then one run
// per call kills it just before that call.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "merge_fixture.h"
#include "tools/synthetic_family.h"

namespace sx {
namespace {

namespace fs = std::filesystem;
using testing_merge::ShortTempDir;

const std::string kHelper = std::string(SX_BINARY_DIR) + "/tests/copy_run_helper";
// The calls that change files: the kill points.
const std::string kTraced = "write,pwrite64,fsync,fdatasync,link,unlink,rename,ftruncate";

// Runs a command with its output thrown away; the wait status.
int RunQuietly(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

bool KilledBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

// strace is there and may trace and kill a child (ptrace can be forbidden in containers).
bool StraceCanKill() {
    return KilledBySigkill(RunQuietly({"strace", "-qq", "-o", "/dev/null", "-e", "trace=exit_group", "-e",
                                       "inject=exit_group:signal=KILL", kHelper}));
}

// One traced call: its name and which of the calls of that name it is (from 1).
struct Call {
    std::string name;
    int nth = 0;
};

// The traced calls of a listing, in order; `commitAt` receives the index of the first
// call after the mark the helper writes before the end of the transaction.
std::vector<Call> ReadListing(const fs::path& log, std::size_t& commitAt) {
    std::vector<Call> calls;
    std::map<std::string, int> counts;
    commitAt = 0;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t paren = line.find('(');
        if (paren == std::string::npos || line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0) continue;
        Call call{line.substr(0, paren), 0};
        call.nth = ++counts[call.name];
        calls.push_back(call);
        if (line.find("commit begins") != std::string::npos) commitAt = calls.size();
    }
    return calls;
}

void CopyDirectory(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

bool SameImage(const DataSetImage& a, const DataSetImage& b) {
    return a.people == b.people && a.marriages == b.marriages && a.locations == b.locations &&
           a.sources == b.sources && a.mails == b.mails;
}

struct CopyCase {
    const char* program;
    DataSetImage written;  // MASTER or NEW before the copy
    DataSetImage read;     // READ FROM or CURRENT
};

class CommitKillTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CommitKillTest, EveryCommitPointLeavesTheSetBeforeOrAfterAndClean) {
    if (!StraceCanKill()) GTEST_SKIP() << "strace cannot trace and kill a process here (not installed, or ptrace not permitted)";
    const std::string program = GetParam();
    CopyCase copy{program.c_str(), {}, GenerateFamilies({.people = 24, .seed = 8})};
    if (program == "merge") copy.written = GenerateFamilies({.people = 10, .seed = 7});

    ShortTempDir root;
    const fs::path written = root.path() / "W";
    const fs::path read = root.path() / "R";
    const fs::path pristine = root.path() / "P";
    WriteDataSet(copy.written, pristine);
    WriteDataSet(copy.read, read);
    const DataSetImage readBefore = ReadDataSet(read);
    const std::vector<std::string> args = {kHelper, program, program == "merge" ? written.string() : read.string(),
                                           program == "merge" ? read.string() : written.string()};
    auto traced = [&](std::vector<std::string> straceArgs) {
        std::vector<std::string> all = {"strace", "-qq"};
        all.insert(all.end(), straceArgs.begin(), straceArgs.end());
        all.insert(all.end(), args.begin(), args.end());
        return RunQuietly(all);
    };

    // The listing run: a copy that runs to the end.
    CopyDirectory(pristine, written);
    const fs::path log = root.path() / "calls.txt";
    const int listed = traced({"-o", log.string(), "-e", "trace=" + kTraced});
    ASSERT_TRUE(WIFEXITED(listed) && WEXITSTATUS(listed) == 0) << "the copy did not run to its end: " << listed;
    const DataSetImage before = ReadDataSet(pristine);
    const DataSetImage after = ReadDataSet(written);
    ASSERT_GT(after.people.size(), before.people.size());
    std::size_t commitAt = 0;
    const std::vector<Call> calls = ReadListing(log, commitAt);
    ASSERT_GT(commitAt, 0u) << "no commit mark in the listing";

    // Every call from the mark on, and three inside the copy.
    std::vector<std::size_t> points = {commitAt / 4, commitAt / 2, commitAt * 3 / 4};
    for (std::size_t i = commitAt; i < calls.size(); ++i) points.push_back(i);

    int held = 0, asBefore = 0, asAfter = 0;
    for (std::size_t point : points) {
        const Call& call = calls[point];
        SCOPED_TRACE(program + ": killed at " + call.name + " #" + std::to_string(call.nth) + " (call " +
                     std::to_string(point) + " of " + std::to_string(calls.size()) + ")");
        CopyDirectory(pristine, written);
        const int status = traced({"-o", "/dev/null", "-e", "trace=" + call.name, "-e",
                                   "inject=" + call.name + ":signal=KILL:when=" + std::to_string(call.nth)});
        EXPECT_TRUE(KilledBySigkill(status)) << "not killed: " << status;

        // The next open finishes or undoes the commit: nothing of it is left over.
        DataSetImage now;
        ASSERT_NO_THROW(now = ReadDataSet(written));
        const bool isBefore = SameImage(now, before);
        const bool isAfter = SameImage(now, after);
        const std::vector<std::string> findings = CheckDataSet(now);
        EXPECT_TRUE(isBefore || isAfter) << now.people.size() << " people, " << now.marriages.size() << " marriages";
        EXPECT_TRUE(findings.empty()) << findings.size() << " findings, first: " << findings.front();
        for (const auto& entry : fs::directory_iterator(written)) {
            EXPECT_EQ(entry.path().filename().string().find("SXCOMMIT"), std::string::npos) << entry.path();
        }
        if ((isBefore || isAfter) && findings.empty()) ++held;
        asBefore += isBefore;
        asAfter += isAfter;
    }
    EXPECT_TRUE(SameImage(ReadDataSet(read), readBefore));
    std::printf("%s: %zu kill points (%zu calls from the end of the transaction on), %d held: %d as before, %d as after\n",
                program.c_str(), points.size(), calls.size() - commitAt, held, asBefore, asAfter);
    EXPECT_EQ(held, static_cast<int>(points.size()));
}

INSTANTIATE_TEST_SUITE_P(Copies, CommitKillTest, ::testing::Values("merge", "split"));

}  // namespace
}  // namespace sx
