#include "platform/terminal_program.h"

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/main_program.h"
#include "platform/terminal_console.h"

namespace sx {

TerminalExit FinalExit(TerminalExit asked, const Console& console) {
    if (asked == TerminalExit::Done && !console.LastWords().empty()) return TerminalExit::Failed;
    return asked;
}

int RunOnTerminal(const char* name,
                  const std::function<TerminalExit(Console& console, const std::filesystem::path& currentDir)>& body) {
    // Under a file-size limit a write beyond it fails with a status the program reports,
    // instead of the signal ending the program in the middle of its work.
    std::signal(SIGXFSZ, SIG_IGN);
    const auto currentDir = std::filesystem::current_path();
    std::optional<std::filesystem::path> mainProgram;
    std::vector<std::string> lastWords;
    TerminalExit exit = TerminalExit::Done;
    try {
        // The console (and with it the full-screen page) ends with this block; the last
        // words are repeated after it, on the restored terminal.
        TerminalConsole console;
        exit = FinalExit(body(console, currentDir), console);
        lastWords = console.LastWords();
        if (exit == TerminalExit::RunMainProgram) {
            mainProgram = FindMainProgram(MainProgramSearch::FromEnvironment(currentDir));
            if (!mainProgram) {
                console.screen().Put(25, 1, std::string(80, ' '), 7);
                console.screen().Put(25, 1, "ZA5ROVO was not found (set SX_MAIN_PROGRAM) - file not found", 7);
                console.Beep();
                console.Wait(3);
            }
        }
    } catch (const std::exception& e) {
        for (const std::string& line : lastWords) std::cerr << name << ": " << line << "\n";
        std::cerr << name << ": " << e.what() << "\n";
        return 1;
    }
    for (const std::string& line : lastWords) std::cerr << name << ": " << line << "\n";
    switch (exit) {
        case TerminalExit::Done: return 0;
        case TerminalExit::Failed: return 1;
        case TerminalExit::RunMainProgram: break;
    }
    if (!mainProgram) {
        std::cerr << name << ": the main program ZA5ROVO was not found; set SX_MAIN_PROGRAM to its path\n";
        return 1;
    }
    std::cerr << name << ": " << ExecMainProgram(*mainProgram) << "\n";
    return 1;
}

}  // namespace sx
