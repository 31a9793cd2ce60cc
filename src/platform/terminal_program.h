// The frame of every full-screen program: run its body on the terminal, report what
// stopped it (and its last words) on standard error, and hand over to the main program ZA5ROVO when the body
// asks for it. The hand-over comes after the body has returned (its data files closed,
// its options written) and after the terminal is restored, so nothing of ours runs on the
// screen after exec. SIGXFSZ is ignored: a write beyond a file-size limit fails with a
// status like a full disk.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/console.h"

namespace sx {

enum class TerminalExit {
    Done,            // exit code 0
    Failed,          // exit code 1
    RunMainProgram,  // exec ZA5ROVO; exit code 1 when it can not be found or run
};

// The exit a body's answer comes to: a body that kept last words (Console::KeepLastWords)
// ended on a failure, whatever it answered, unless it hands over to the main program.
TerminalExit FinalExit(TerminalExit asked, const Console& console);

// Last words are repeated on standard error, one line each, after the terminal is restored.
// name: the program name for messages. Returns the process exit code.
int RunOnTerminal(const char* name,
                  const std::function<TerminalExit(Console& console, const std::filesystem::path& currentDir)>& body);

}  // namespace sx
