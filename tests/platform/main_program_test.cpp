/*
 * Checks where FindMainProgram looks for the main program. Names match without regard to case. The
 * program's own directory comes first, then the current directory, then the PATH entries in order.
 * A setting that names a file replaces the search, and it yields nothing when that file is not a
 * program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/main_program.h"

namespace sx {
namespace {

namespace fs = std::filesystem;

fs::path MakeProgram(const fs::path& dir, const std::string& name) {
    fs::create_directories(dir);
    const fs::path p = dir / name;
    // An owner-executable script counts as a program; the plain file written later has no execute
    // right.
    std::ofstream(p) << "#!/bin/sh\nexit 0\n";
    fs::permissions(p, fs::perms::owner_all);
    return p;
}

TEST(MainProgram, FoundInOrderWithoutRegardToCase) {
    const fs::path root = fs::temp_directory_path() / ("sx_main_" + std::to_string(::getpid()));
    fs::remove_all(root);
    MainProgramSearch s;
    s.ownDirectory = root / "bin";
    s.currentDir = root / "cwd";
    s.pathVariable = (root / "p1").string() + ":" + (root / "p2").string();
    fs::create_directories(s.ownDirectory);
    fs::create_directories(s.currentDir);
    EXPECT_FALSE(FindMainProgram(s));

    // Each copy placed in a higher-ranked place takes over from the one found before it.
    const fs::path onPath = MakeProgram(root / "p2", "za5rovo.exe");
    EXPECT_EQ(FindMainProgram(s), onPath);
    const fs::path inCwd = MakeProgram(s.currentDir, "Za5Rovo");
    EXPECT_EQ(FindMainProgram(s), inCwd);
    const fs::path beside = MakeProgram(s.ownDirectory, "ZA5ROVO.EXE");
    EXPECT_EQ(FindMainProgram(s), beside);

    std::ofstream(root / "cwd" / "notexec") << "x";
    s.setting = (root / "cwd" / "notexec").string();
    EXPECT_FALSE(FindMainProgram(s));  // the setting names no program: not replaced
    s.setting = inCwd.string();
    EXPECT_EQ(FindMainProgram(s), inCwd);
    fs::remove_all(root);
}

}  // namespace
}  // namespace sx
