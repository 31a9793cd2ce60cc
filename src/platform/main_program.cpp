/*
 * Finds the main program and replaces this process with it. FromEnvironment reads the setting,
 * PATH, this binary's directory and the current directory once. FindMainProgram then tries the
 * setting alone, or else each directory in turn, where FindIn matches names without regard to
 * case. ExecMainProgram runs the path found.
 */
#include "platform/main_program.h"

#include "platform/ascii_case.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>

namespace sx {

namespace fs = std::filesystem;

namespace {

bool Executable(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

std::optional<fs::path> FindIn(const fs::path& dir) {
    std::error_code ec;
    // An empty or missing directory yields nothing, and an iteration error ends the scan quietly
    // instead of failing.
    if (dir.empty() || !fs::is_directory(dir, ec)) return std::nullopt;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = AsciiUpper(it->path().filename().string());
        if ((name == kMainProgramName || name == std::string(kMainProgramName) + ".EXE") && Executable(it->path()))
            return it->path();
    }
    return std::nullopt;
}

}  // namespace

MainProgramSearch MainProgramSearch::FromEnvironment(fs::path currentDir) {
    MainProgramSearch s;
    const char* setting = std::getenv("SX_MAIN_PROGRAM");
    const char* path = std::getenv("PATH");
    s.setting = setting ? setting : "";
    s.pathVariable = path ? path : "";
    std::error_code ec;
    // When the link can not be read, ec is set and the result is empty, so ownDirectory is empty
    // and FindIn skips it.
    s.ownDirectory = fs::read_symlink("/proc/self/exe", ec).parent_path();
    s.currentDir = std::move(currentDir);
    return s;
}

std::optional<fs::path> FindMainProgram(const MainProgramSearch& search) {
    if (!search.setting.empty()) {
        fs::path p(search.setting);
        if (Executable(p)) return p;
        return std::nullopt;  // a setting that names nothing is not silently replaced
    }
    if (auto p = FindIn(search.ownDirectory)) return p;
    if (auto p = FindIn(search.currentDir)) return p;
    std::istringstream dirs(search.pathVariable);
    // An empty PATH entry, as in "a::b", gives "" here, which FindIn skips.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (auto p = FindIn(dir)) return p;
    return std::nullopt;
}

std::string ExecMainProgram(const fs::path& program) {
    const std::string path = program.string();
    std::string arg0 = program.filename().string();
    // The child gets only its file name as argument 0 and no further arguments.
    char* argv[] = {arg0.data(), nullptr};
    ::execv(path.c_str(), argv);
    return "Can not run " + path + ": " + std::strerror(errno);
}

}  // namespace sx
