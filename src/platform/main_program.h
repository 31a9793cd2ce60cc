// Handing over to the main family-history program ZA5ROVO.
//
// FindMainProgram looks, in this order, at SX_MAIN_PROGRAM (a path), beside our own
// binary, in the current directory and on PATH; names match without regard to case and
// with or without ".EXE". ExecMainProgram replaces this process by it (exec, never a
// shell); it returns only on failure, with a message. The caller closes the data files,
// writes the options and restores the terminal first: nothing of ours runs after a
// successful exec.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sx {

inline constexpr const char* kMainProgramName = "ZA5ROVO";

struct MainProgramSearch {
    std::string setting;                 // SX_MAIN_PROGRAM, "" when unset
    std::filesystem::path ownDirectory;  // where our binary lives
    std::filesystem::path currentDir;
    std::string pathVariable;            // PATH
    static MainProgramSearch FromEnvironment(std::filesystem::path currentDir);
};

std::optional<std::filesystem::path> FindMainProgram(const MainProgramSearch& search);

// Returns only when the program could not be started: the message for the screen.
std::string ExecMainProgram(const std::filesystem::path& program);

}  // namespace sx
