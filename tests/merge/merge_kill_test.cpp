// A merge process killed in the middle of the copy leaves the MASTER exactly as it was,
// and a later merge into it succeeds.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "merge_fixture.h"
#include "tools/synthetic_family.h"

namespace sx {
namespace {

using testing_merge::ExpectSameImage;
using testing_merge::MergeTest;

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

}  // namespace
}  // namespace sx
