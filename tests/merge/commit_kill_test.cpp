// A merge or a split killed at any write, sync, link or removal of the end of its
// transaction, and at a few points inside the copy, leaves the written data set either as
// it was before or as a copy that ran to the end, and clean. The same holds for a power
// failure at those points, simulated on the files: every data file as it was at its last
// sync, the commit record as it was.
//
// The copy runs in a process of its own (copy_run_helper) under strace: one run lists its
// system calls, then one run per call kills it just before that call; the files each
// killed run left are kept for the power-failure states.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "merge_fixture.h"
#include "support/test_files.h"
#include "tools/synthetic_family.h"

namespace sx {
namespace {

namespace fs = std::filesystem;
using testing_merge::ShortTempDir;

const std::string kHelper = std::string(SX_BINARY_DIR) + "/tests/copy_run_helper";
// The calls that change files: the kill points.
const std::string kTraced = "write,pwrite64,fsync,fdatasync,link,unlink,rename,ftruncate";

// Runs a command with its standard output into `output` (thrown away when empty) and its
// errors thrown away; the wait status.
int RunQuietly(const std::vector<std::string>& args, const fs::path& output = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        const int out = output.empty() ? null : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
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

// One traced call: its name, which of the calls of that name it is (from 1), and for a
// sync the file it syncs.
struct Call {
    std::string name;
    int nth = 0;
    fs::path synced;  // the file's path, for fsync / fdatasync of a file
};

// The traced calls of a listing made with -y, in order; `commitAt` receives the index of
// the first call after the mark the helper writes before the end of the transaction.
std::vector<Call> ReadListing(const fs::path& log, std::size_t& commitAt) {
    std::vector<Call> calls;
    std::map<std::string, int> counts;
    commitAt = 0;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t paren = line.find('(');
        if (paren == std::string::npos || line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0) continue;
        Call call{line.substr(0, paren), 0, ""};
        call.nth = ++counts[call.name];
        if (call.name == "fsync" || call.name == "fdatasync") {
            const std::size_t open = line.find('<', paren);
            const std::size_t close = line.find('>', open);
            if (open != std::string::npos && close != std::string::npos) {
                const fs::path path = line.substr(open + 1, close - open - 1);
                if (!fs::is_directory(path)) call.synced = path;
            }
        }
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

bool IsDataFile(const std::string& name) {
    for (DataFile file : kAllDataFiles) {
        const std::string base(SpecOf(file).name);
        if (name == base || name == base + "-wal") return true;
    }
    return false;
}

class CommitKillTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!StraceCanKill()) {
            GTEST_SKIP() << "strace cannot trace and kill a process here (not installed, or ptrace not permitted)";
        }
        program = GetParam();
        WriteDataSet(program == "merge" ? GenerateFamilies({.people = 10, .seed = 7}) : DataSetImage{}, pristine);
        WriteDataSet(GenerateFamilies({.people = 24, .seed = 8}), read);
        before = ReadDataSet(pristine);
        readBefore = ReadDataSet(read);
    }

    int Traced(std::vector<std::string> straceArgs, const fs::path& output = {}) const {
        std::vector<std::string> all = {"strace", "-qq"};
        all.insert(all.end(), straceArgs.begin(), straceArgs.end());
        const bool merge = program == "merge";
        for (const std::string& a : {kHelper, program, (merge ? written : read).string(), (merge ? read : written).string()}) {
            all.push_back(a);
        }
        return RunQuietly(all, output);
    }

    // The listing run: a copy that runs to the end; `after` receives its result.
    std::vector<Call> ListCalls(std::size_t& commitAt) {
        CopyDirectory(pristine, written);
        const fs::path log = root.path() / "calls.txt";
        const int listed = Traced({"-y", "-o", log.string(), "-e", "trace=" + kTraced});
        EXPECT_TRUE(WIFEXITED(listed) && WEXITSTATUS(listed) == 0) << "the copy did not run to its end: " << listed;
        after = ReadDataSet(written);
        EXPECT_GT(after.people.size(), before.people.size());
        const std::vector<Call> calls = ReadListing(log, commitAt);
        EXPECT_GT(commitAt, 0u) << "no commit mark in the listing";
        return calls;
    }

    // The written set as it is now, opened (which finishes or undoes an interrupted
    // commit), compared with the set before and after the copy, and checked.
    void ExpectBeforeOrAfterAndClean(const fs::path& dir, int& held) {
        DataSetImage now;
        ASSERT_NO_THROW(now = ReadDataSet(dir));
        const bool isBefore = SameImage(now, before);
        const bool isAfter = SameImage(now, after);
        const std::vector<std::string> findings = CheckDataSet(now);
        EXPECT_TRUE(isBefore || isAfter) << now.people.size() << " people, " << now.marriages.size() << " marriages";
        EXPECT_TRUE(findings.empty()) << findings.size() << " findings, first: " << findings.front();
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find("SXCOMMIT"), std::string::npos) << entry.path();
        }
        if ((isBefore || isAfter) && findings.empty()) ++held;
        asAfter += isAfter;
    }

    fs::path Snapshot(std::size_t point) const { return root.path() / "snap" / std::to_string(point); }

    // The files after a power failure just before call `point`: each data file as at its
    // last sync before it (as it was before the run when it had none), the rest (the
    // commit record) as the killed run left them. The engine's shared-memory index
    // does not outlive a power failure.
    void PowerFailureState(const std::vector<Call>& calls, std::size_t point, const fs::path& out) const {
        CopyDirectory(Snapshot(point), out);
        std::set<std::string> names;
        for (const fs::path& dir : {pristine, Snapshot(point)}) {
            for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
        }
        for (const std::string& name : names) {
            if (name.ends_with("-shm")) fs::remove(out / name);
            if (!IsDataFile(name)) continue;
            fs::path from = pristine / name;
            for (std::size_t i = 0; i < point; ++i) {
                if (calls[i].synced == written / name) from = Snapshot(i + 1) / name;
            }
            fs::remove(out / name);
            if (fs::exists(from)) fs::copy_file(from, out / name);
        }
    }

    std::string program;
    ShortTempDir root;
    fs::path written = root.path() / "W";
    fs::path read = root.path() / "R";
    fs::path pristine = root.path() / "P";
    DataSetImage before, after, readBefore;
    int asAfter = 0;
};

TEST_P(CommitKillTest, EveryCommitPointKilledOrPoweredOffLeavesTheSetBeforeOrAfterAndClean) {
    std::size_t commitAt = 0;
    const std::vector<Call> calls = ListCalls(commitAt);
    if (HasFailure()) return;

    // Every call from the mark on, and three inside the copy; the runs just after each
    // sync of a data file give the files as that sync left them.
    std::vector<std::size_t> points = {commitAt / 4, commitAt / 2, commitAt * 3 / 4};
    for (std::size_t i = commitAt; i < calls.size(); ++i) points.push_back(i);
    std::set<std::size_t> runs(points.begin(), points.end());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!calls[i].synced.empty()) runs.insert(i + 1);
    }

    int held = 0;
    for (std::size_t point : runs) {
        if (point == calls.size()) {  // after the last call: the finished copy
            CopyDirectory(written, Snapshot(point));
            continue;
        }
        const Call& call = calls[point];
        SCOPED_TRACE(program + ": killed at " + call.name + " #" + std::to_string(call.nth) + " (call " +
                     std::to_string(point) + " of " + std::to_string(calls.size()) + ")");
        CopyDirectory(pristine, written);
        const int status = Traced({"-o", "/dev/null", "-e", "trace=" + call.name, "-e",
                                   "inject=" + call.name + ":signal=KILL:when=" + std::to_string(call.nth)});
        ASSERT_TRUE(KilledBySigkill(status)) << "not killed: " << status;
        CopyDirectory(written, Snapshot(point));
        if (std::find(points.begin(), points.end(), point) != points.end()) ExpectBeforeOrAfterAndClean(written, held);
    }
    std::printf("%s killed: %zu points (%zu calls from the end of the transaction on), %d held, %d as after the copy\n",
                program.c_str(), points.size(), calls.size() - commitAt, held, asAfter);
    EXPECT_EQ(held, static_cast<int>(points.size()));

    held = 0;
    asAfter = 0;
    const fs::path state = root.path() / "S";
    for (std::size_t point : points) {
        SCOPED_TRACE(program + ": power failure before call " + std::to_string(point));
        PowerFailureState(calls, point, state);
        ExpectBeforeOrAfterAndClean(state, held);
    }
    std::printf("%s power failure: %zu points, %d held, %d as after the copy\n", program.c_str(), points.size(),
                held, asAfter);
    EXPECT_EQ(held, static_cast<int>(points.size()));
    EXPECT_TRUE(SameImage(ReadDataSet(read), readBefore));
}

// A full disk or a file-size limit at any write of the end of the transaction: the write
// fails (ENOSPC, EFBIG), the copy stops with its message, a non-zero exit and the set as
// it was; a failure after the commit (the engine's tidying on close) leaves the copy.
TEST_P(CommitKillTest, EveryWriteOfTheCommitFailingStopsTheCopyWithTheSetAsBefore) {
    std::size_t commitAt = 0;
    const std::vector<Call> calls = ListCalls(commitAt);
    if (HasFailure()) return;
    const fs::path screen = root.path() / "screen.txt";
    int held = 0, stopped = 0, tried = 0;
    for (std::size_t point = commitAt; point < calls.size(); ++point) {
        const Call& call = calls[point];
        if (call.name != "write" && call.name != "pwrite64") continue;
        const char* error = point % 2 == 0 ? "ENOSPC" : "EFBIG";
        SCOPED_TRACE(program + ": " + error + " at " + call.name + " #" + std::to_string(call.nth));
        ++tried;
        CopyDirectory(pristine, written);
        const int status = Traced({"-o", "/dev/null", "-e", "trace=" + call.name, "-e",
                                   "inject=" + call.name + ":error=" + error + ":when=" + std::to_string(call.nth)},
                                  screen);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        const DataSetImage now = ReadDataSet(written);
        const std::string text = test_support::ReadBytes(screen);
        if (WEXITSTATUS(status) == 0) {
            EXPECT_TRUE(SameImage(now, after));
            EXPECT_EQ(text.find("COPYING STOPPED"), std::string::npos) << text;
        } else {
            ++stopped;
            EXPECT_TRUE(SameImage(now, before));
            EXPECT_NE(text.find("files are as they were before."), std::string::npos) << text;
        }
        EXPECT_TRUE(CheckDataSet(now).empty());
        if (!HasFailure()) ++held;
    }
    std::printf("%s write failures: %d points, %d held, %d stopped the copy\n", program.c_str(), tried, held, stopped);
    EXPECT_EQ(held, tried);
    EXPECT_GT(stopped, 0);
}

INSTANTIATE_TEST_SUITE_P(Copies, CommitKillTest, ::testing::Values("merge", "split"));

}  // namespace
}  // namespace sx
