// Running test code as a user without write rights to a write-protected data set, and
// protecting one: a child process that (when the tests run as root, who may write
// anything) becomes the user nobody.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace sx::test_support {

// Makes every file of `dir` and `dir` itself readable (and the folder searchable) by
// everyone and writable by no one.
inline void WriteProtect(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::perms read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms search = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const auto& entry : fs::directory_iterator(dir)) fs::permissions(entry.path(), read);
    fs::permissions(dir, read | search);
}

// Runs `body` (returning an exit code) in a child process without write rights; its exit
// code, or -1 when it did not exit. 90: the user could not be changed; 91: it threw.
template <typename Body>
int RunWithoutWriteRights(const Body& body) {
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(90);
        }
        int code = 91;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace sx::test_support
