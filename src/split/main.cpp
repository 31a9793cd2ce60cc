// sxsplit5: the split program on the terminal, in the current directory.
#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/main_program.h"
#include "platform/terminal_console.h"
#include "split/split_run.h"

int main() {
    const auto currentDir = std::filesystem::current_path();
    std::optional<std::filesystem::path> mainProgram;
    try {
        sx::TerminalConsole console;
        {
            sx::SplitProgram prog(console, currentDir);
            if (sx::RunSplit(prog) != sx::SplitOutcome::RunMainProgram) return 0;
        }
        // The data files are closed (the run's record manager is gone with the run).
        mainProgram = sx::FindMainProgram(sx::MainProgramSearch::FromEnvironment(currentDir));
        if (!mainProgram) {
            console.screen().Put(25, 1, std::string(80, ' '), 7);
            console.screen().Put(25, 1, "ZA5ROVO was not found (set SX_MAIN_PROGRAM) - file not found", 7);
            console.Beep();
            console.Wait(3);
        }
    } catch (const sx::TerminalUnavailable& e) {
        std::cerr << "sxsplit5: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "sxsplit5: " << e.what() << "\n";
        return 1;
    }
    // The terminal is restored: hand over.
    if (!mainProgram) {
        std::cerr << "sxsplit5: the main program ZA5ROVO was not found; set SX_MAIN_PROGRAM to its path\n";
        return 1;
    }
    std::cerr << "sxsplit5: " << sx::ExecMainProgram(*mainProgram) << "\n";
    return 1;
}
