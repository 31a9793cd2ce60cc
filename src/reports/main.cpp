// sxaa5: the ancestor-report program on the terminal, in the current directory.
#include <string>

#include "platform/printer_port.h"
#include "platform/terminal_program.h"
#include "reports/aa5_run.h"

int main(int argc, char** argv) {
    std::string tail;
    // The arguments after the program name are joined with single blanks into one command tail.
    for (int i = 1; i < argc; ++i) tail += std::string(i > 1 ? " " : "") + argv[i];
    return sx::RunOnTerminal("sxaa5", [&](sx::Console& console, const std::filesystem::path& currentDir) {
        sx::Aa5Program prog(console, currentDir);
        prog.Printers = sx::PrinterConfig::FromEnvironment(currentDir);
        // Only the RunMainProgram outcome asks the terminal to run the main program; any other
        // outcome ends with Done.
        return sx::RunAa5(prog, tail, sx::Aa5Actions()) == sx::Aa5Outcome::RunMainProgram
                   ? sx::TerminalExit::RunMainProgram
                   : sx::TerminalExit::Done;
    });
}
