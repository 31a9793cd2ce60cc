// sxmerge5: the merge program on the terminal, in the current directory.
#include <filesystem>
#include <iostream>
#include <optional>

#include "common/program.h"
#include "merge/merge_run.h"
#include "platform/main_program.h"
#include "platform/terminal_console.h"

int main() {
    const auto currentDir = std::filesystem::current_path();
    std::optional<std::filesystem::path> mainProgram;
    try {
        sx::TerminalConsole console;
        sx::Program prog(console, currentDir, sx::ProgramKind::Sxmerge5);
        switch (sx::RunMerge(prog)) {
            case sx::MergeOutcome::Merged:
            case sx::MergeOutcome::Ended:
                return 0;
            case sx::MergeOutcome::Failed:
                return 1;
            case sx::MergeOutcome::RunMainProgram:
                break;
        }
        mainProgram = sx::FindMainProgram(sx::MainProgramSearch::FromEnvironment(currentDir));
        if (!mainProgram) {
            console.screen().Put(25, 1, std::string(80, ' '), 7);
            console.screen().Put(25, 1, "ZA5ROVO was not found (set SX_MAIN_PROGRAM) - file not found", 7);
            console.Beep();
            console.Wait(3);
        }
    } catch (const sx::TerminalUnavailable& e) {
        std::cerr << "sxmerge5: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "sxmerge5: " << e.what() << "\n";
        return 1;
    }
    // The terminal is restored and the data files are closed: hand over.
    if (!mainProgram) {
        std::cerr << "sxmerge5: the main program ZA5ROVO was not found; set SX_MAIN_PROGRAM to its path\n";
        return 1;
    }
    std::cerr << "sxmerge5: " << sx::ExecMainProgram(*mainProgram) << "\n";
    return 1;
}
