// sxmerge5: the merge program on the terminal, in the current directory.
#include "common/program.h"
#include "merge/merge_run.h"
#include "platform/terminal_program.h"

int main() {
    return sx::RunOnTerminal("sxmerge5", [](sx::Console& console, const std::filesystem::path& currentDir) {
        // The program state (and its record manager) ends with this block: the data files
        // are closed before the main program runs.
        sx::Program prog(console, currentDir, sx::ProgramKind::Sxmerge5);
        switch (sx::RunMerge(prog)) {
            case sx::MergeOutcome::RunMainProgram:
                return sx::TerminalExit::RunMainProgram;
            case sx::MergeOutcome::Failed:
                return sx::TerminalExit::Failed;
            case sx::MergeOutcome::Merged:
            case sx::MergeOutcome::Ended:
                break;
        }
        return sx::TerminalExit::Done;
    });
}
