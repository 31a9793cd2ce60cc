// sxbox4: the four-family chart program on the terminal, in the current directory.
#include <string>

#include "boxchart/box4_menu.h"
#include "platform/printer_port.h"
#include "platform/terminal_program.h"

int main(int argc, char** argv) {
    std::string tail;
    // The arguments are joined with single spaces into one command tail for RunBox4.
    for (int i = 1; i < argc; ++i) tail += std::string(i > 1 ? " " : "") + argv[i];
    return sx::RunOnTerminal("sxbox4", [&](sx::Console& console, const std::filesystem::path& currentDir) {
        sx::Box4Program prog(console, currentDir);
        prog.Printers = sx::PrinterConfig::FromEnvironment(currentDir);
        // Only the RunMainProgram outcome is passed on as its own exit; every other outcome ends
        // as Done.
        return sx::RunBox4(prog, tail, sx::DefaultBox4Actions()) == sx::Box4Outcome::RunMainProgram
                   ? sx::TerminalExit::RunMainProgram
                   : sx::TerminalExit::Done;
    });
}
