// The command line of sxdata: a table of subcommands (name -> function), the help texts
// and the exit codes.
//
// Exit codes: 0 done (for check: no findings), 1 findings or a failure (the reason is on
// standard error), 2 a usage error (unknown command, missing or bad argument).
//
// Adding a subcommand: write a function with the CommandFunction signature and add a line
// to the table in sxdata_commands.cpp.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sx {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A subcommand: the arguments after its name, standard output and standard error.
using CommandFunction = int (*)(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err);

struct SxdataCommand {
    const char* name;
    const char* usage;    // arguments, e.g. "DIR [--json]"
    const char* summary;  // one line for the command list
    const char* help;     // more lines for "sxdata NAME --help"
    CommandFunction run;
};

const std::vector<SxdataCommand>& SxdataCommands();

// Runs sxdata with its arguments (without the program name); returns the exit code.
int RunSxdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sx
