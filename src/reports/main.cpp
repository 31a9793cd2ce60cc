// sxaa5: the ancestor-report program on the terminal, in the current directory.
#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/main_program.h"
#include "platform/terminal_console.h"
#include "reports/aa5_run.h"

int main(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) tail += std::string(i > 1 ? " " : "") + argv[i];
    const auto currentDir = std::filesystem::current_path();
    std::optional<std::filesystem::path> mainProgram;
    try {
        sx::TerminalConsole console;
        sx::Aa5Program prog(console, currentDir);
        prog.Printers = sx::PrinterConfig::FromEnvironment(currentDir);
        if (sx::RunAa5(prog, tail, sx::Aa5Actions()) == sx::Aa5Outcome::Ended) return 0;
        mainProgram = sx::FindMainProgram(sx::MainProgramSearch::FromEnvironment(currentDir));
        if (!mainProgram) {
            console.screen().Put(25, 1, std::string(80, ' '), 7);
            console.screen().Put(25, 1, "ZA5ROVO was not found (set SX_MAIN_PROGRAM) - file not found", 7);
            console.Beep();
            console.Wait(3);
        }
    } catch (const sx::TerminalUnavailable& e) {
        std::cerr << "sxaa5: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "sxaa5: " << e.what() << "\n";
        return 1;
    }
    // The terminal is restored and the data files are closed: hand over.
    if (!mainProgram) {
        std::cerr << "sxaa5: the main program ZA5ROVO was not found; set SX_MAIN_PROGRAM to its path\n";
        return 1;
    }
    std::cerr << "sxaa5: " << sx::ExecMainProgram(*mainProgram) << "\n";
    return 1;
}
