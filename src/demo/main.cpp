// sxdemo: the console demo on the terminal.
#include <filesystem>
#include <iostream>

#include "demo/console_demo.h"
#include "platform/terminal_console.h"

int main() {
    try {
        // The console and the program are built inside the try. A terminal that cannot be opened,
        // or any other standard exception, therefore ends with a message on stderr and exit code
        // 1.
        sx::TerminalConsole console;
        sx::Program prog(console, std::filesystem::current_path(), sx::ProgramKind::Tool);
        return sx::RunConsoleDemo(prog);
    } catch (const sx::TerminalUnavailable& e) {
        std::cerr << "sxdemo: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "sxdemo: " << e.what() << "\n";
        return 1;
    }
}
