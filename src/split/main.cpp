// sxsplit5: the split program on the terminal, in the current directory.
#include "platform/terminal_program.h"
#include "split/split_run.h"

int main() {
    return sx::RunOnTerminal("sxsplit5", [](sx::Console& console, const std::filesystem::path& currentDir) {
        // The program state (and its record manager) ends with this block: the data files
        // are closed before the main program runs.
        sx::SplitProgram prog(console, currentDir);
        switch (sx::RunSplit(prog)) {
            case sx::SplitOutcome::RunMainProgram:
                return sx::TerminalExit::RunMainProgram;
            case sx::SplitOutcome::Failed:
                return sx::TerminalExit::Failed;
            default:
                return sx::TerminalExit::Done;
        }
    });
}
