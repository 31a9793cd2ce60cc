// One run of the merge or the split program on a scripted console, in a process of its
// own, for the tests that watch or kill a copy from outside (under strace):
//   copy_run_helper merge MASTER READFROM    every READ FROM record into the MASTER
//   copy_run_helper split CURRENT NEW        every CURRENT person (range 1 to the highest)
//                                            into NEW, which must exist and be empty
// Right after the last marriage is written, before the copy's transaction ends, it
// writes "commit begins" to standard error: a mark in a system-call listing.
// At the end it prints the screen's 25 rows to standard output.
// Exit status: 0 copied, 1 not copied, 2 wrong arguments or an exception.
#include <unistd.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <filesystem>
#include <string>

#include "common/program.h"
#include "merge/merge_run.h"
#include "platform/keys.h"
#include "platform/scripted_console.h"
#include "split/split_program.h"
#include "split/split_run.h"

namespace {

namespace fs = std::filesystem;
using namespace sx;

void MarkCommit(CopyPhase phase, std::int32_t n, std::int32_t highest) {
    static constexpr char kMark[] = "commit begins\n";
    if (phase == CopyPhase::Marriages && n == highest) {
        [[maybe_unused]] const ssize_t written = ::write(2, kMark, sizeof kMark - 1);
    }
}

void PrintScreen(const Screen& screen) {
    for (int r = 1; r <= Screen::Rows; ++r) std::cout << screen.Text(r) << "\n";
}

int Merge(const fs::path& master, const fs::path& readFrom) {
    ScriptedConsole con;
    Program prog(con, master.parent_path(), ProgramKind::Sxmerge5);
    for (const std::string& answer : {std::string("M"), master.string(), readFrom.string(), std::string("Y")}) {
        con.Type(answer).Press(key::Enter);
    }
    MergeHooks hooks;
    hooks.Progress = MarkCommit;
    const int code = RunMerge(prog, hooks) == MergeOutcome::Merged ? 0 : 1;
    PrintScreen(con.screen());
    return code;
}

int Split(const fs::path& current, const fs::path& fresh) {
    ScriptedConsole con;
    SplitProgram prog(con, current.parent_path());
    con.Type("C\r" + current.string() + "\r" + fresh.string() + "\r");
    con.Type("R\r\rC");  // the range of every number, then copy
    SplitHooks hooks;
    hooks.Progress = MarkCommit;
    const int code = RunSplit(prog, hooks) == SplitOutcome::Copied ? 0 : 1;
    PrintScreen(con.screen());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    try {
        if (std::strcmp(argv[1], "merge") == 0) return Merge(argv[2], argv[3]);
        if (std::strcmp(argv[1], "split") == 0) return Split(argv[2], argv[3]);
    } catch (const std::exception&) {
        return 2;
    }
    return 2;
}
