// A merge process killed in the middle of the copy leaves the MASTER exactly as it was,
// and a later merge into it succeeds; a disk that fills up is reported as it left the
// MASTER.
#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "merge_fixture.h"
#include "tools/synthetic_family.h"

namespace sx {
namespace {

using testing_merge::ExpectSameImage;
using testing_merge::MergeTest;
namespace fs = std::filesystem;

struct KillPoint {
    const char* what;
    CopyPhase phase;
    bool last;  // at the last number of the phase, else half-way
};

TEST_F(MergeTest, AKilledMergeLeavesTheMasterUnchanged) {
    const DataSetImage before = GenerateFamilies({.people = 200, .seed = 7});
    WriteDataSet(before, master);
    WriteDataSet(GenerateFamilies({.people = 600, .seed = 8}), readFrom);

    const KillPoint points[] = {
        {"half-way through the people", CopyPhase::People, false},
        {"after the last marriage, before the commit", CopyPhase::Marriages, true},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.what);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            int code = 3;
            try {
                ScriptedConsole console;
                Program run(console, root.path(), ProgramKind::Sxmerge5);
                testing_merge::Script(console, {"M", master.string(), readFrom.string(), "Y", ""});
                MergeHooks hooks;
                hooks.Progress = [&](CopyPhase phase, std::int32_t n, std::int32_t highest) {
                    if (phase == point.phase && n == (point.last ? highest : highest / 2)) raise(SIGKILL);
                };
                RunMerge(run, hooks);
                code = 0;  // not killed: the kill point was never reached
            } catch (...) {
                code = 2;
            }
            _exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        const DataSetImage after = Master();
        ExpectSameImage(after, before);
        EXPECT_TRUE(CheckDataSet(after).empty());
    }

    // The files the killed processes left behind take a whole merge.
    ASSERT_EQ(Run(), MergeOutcome::Merged);
    const DataSetImage merged = Master();
    EXPECT_GT(merged.people.size(), before.people.size());
    EXPECT_EQ(CheckDataSet(merged), std::vector<std::string>{});
}

// The files may not grow beyond 200 KB (a full disk): the copy is stopped and the MASTER
// is as it was, because every file writes its changes out before any of them commits.
TEST_F(MergeTest, AFullDiskIsReportedAsItLeftTheMaster) {
    const DataSetImage before = GenerateFamilies({.people = 200, .seed = 7});
    WriteDataSet(before, master);
    WriteDataSet(GenerateFamilies({.people = 1500, .seed = 8}), readFrom);
    const fs::path screenFile = root.path() / "screen.txt";

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        int code = 100;
        try {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{200000, 200000};
            setrlimit(RLIMIT_FSIZE, &limit);
            ScriptedConsole console;
            Program run(console, root.path(), ProgramKind::Sxmerge5);
            testing_merge::Script(console, {"M", master.string(), readFrom.string(), "Y", ""});
            code = static_cast<int>(RunMerge(run));
            std::ofstream(screenFile) << testing_merge::ScreenText(console.screen());
        } catch (...) {
            code = 101;
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), static_cast<int>(MergeOutcome::Failed));
    std::ifstream in(screenFile);
    const std::string screen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const DataSetImage after = Master();
    const bool unchanged = after.people == before.people && after.marriages == before.marriages &&
                           after.locations == before.locations && after.sources == before.sources &&
                           after.mails == before.mails;
    EXPECT_TRUE(unchanged);
    EXPECT_NE(screen.find("COPYING STOPPED - the MASTER files are as they were before."), std::string::npos)
        << screen;
}

}  // namespace
}  // namespace sx
