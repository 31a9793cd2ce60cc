/*
 * Sends printer bytes to a file or to a spawned command. PrinterStatus only checks whether a
 * port's sink could take bytes, and opens nothing. Open makes a PrinterPort on either a file
 * opened for append or a pipe into a child's standard input. Write latches its first failure in
 * failed_, and Close reports that failure or a close or exit error and reaps the child. The
 * destructor calls Close, so a port that is never closed still ends its command.
 */
#include "platform/printer_port.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace sx {

namespace {

// Splits on whitespace only and honours no quotes, so "print -x 'a b'" gives three words.
std::vector<std::string> Words(std::string_view command) {
    std::istringstream in{std::string(command)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// An empty setting picks LPT2.PRN for port 2, and LPT1.PRN otherwise; a relative setting is
// resolved against config.currentDir, not the process's working directory.
std::filesystem::path SinkPath(const PrinterConfig& config, int port) {
    const std::string& setting = config.Setting(port);
    if (setting.empty()) return config.currentDir / (port == 2 ? "LPT2.PRN" : "LPT1.PRN");
    std::filesystem::path p(setting);
    return p.is_absolute() ? p : config.currentDir / p;
}

// A name containing a slash is checked as given; otherwise each non-empty PATH entry is tried,
// with a fixed list when PATH is unset.
bool CommandExists(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace

PrinterConfig PrinterConfig::FromEnvironment(std::filesystem::path currentDir) {
    PrinterConfig config;
    const char* one = std::getenv("SX_LPT1");
    const char* two = std::getenv("SX_LPT2");
    config.lpt1 = one ? one : "";
    config.lpt2 = two ? two : "";
    config.currentDir = std::move(currentDir);
    return config;
}

int PrinterStatus(const PrinterConfig& config, int port) {
    if (port != 1 && port != 2) return kPrinterNoPort;
    const std::string& setting = config.Setting(port);
    if (!setting.empty() && setting[0] == '|') {
        auto words = Words(std::string_view(setting).substr(1));
        return !words.empty() && CommandExists(words[0]) ? kPrinterReady : kPrinterNoPort;
    }
    const auto path = SinkPath(config, port);
    std::error_code ec;
    // A bare file name has an empty parent, so '.' is checked instead.
    const auto dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    if (!std::filesystem::is_directory(dir, ec)) return kPrinterNoPort;
    // An existing sink must itself be writable; a new one needs a writable directory to be created
    // in.
    if (std::filesystem::exists(path, ec)) return ::access(path.c_str(), W_OK) == 0 ? kPrinterReady : kPrinterNoPort;
    return ::access(dir.c_str(), W_OK) == 0 ? kPrinterReady : kPrinterNoPort;
}

std::unique_ptr<PrinterPort> PrinterPort::Open(const PrinterConfig& config, int port, std::string& error) {
    if (port != 1 && port != 2) {
        error = "There is no printer port LPT" + std::to_string(port) + ":";
        return nullptr;
    }
    // A printer command that ends early must not kill the program with SIGPIPE; the
    // failed write is reported instead.
    std::signal(SIGPIPE, SIG_IGN);
    // Token's constructor is private to PrinterPort, so only this class can call the public
    // constructor.
    auto p = std::make_unique<PrinterPort>(Token{});
    const std::string& setting = config.Setting(port);
    if (!setting.empty() && setting[0] == '|') {
        auto words = Words(std::string_view(setting).substr(1));
        if (words.empty()) {
            error = "SX_LPT" + std::to_string(port) + " names no printer command";
            return nullptr;
        }
        int pipeFds[2];
        // Both ends are close-on-exec; the dup2 action gives the child a standard input copy
        // without that flag, so the child holds only that copy.
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            error = std::string("Printer command can not be started: ") + std::strerror(errno);
            return nullptr;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        // The parent drops its read end, so once the write end closes in Close the child sees end
        // of input, and writes after the child exits fail with EPIPE instead of blocking.
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[0]);
        if (rc != 0) {
            ::close(pipeFds[1]);
            error = "Printer command " + words[0] + " can not be started: " + std::strerror(rc);
            return nullptr;
        }
        // Made non-blocking so that Write can give up on a command that stops reading instead of
        // blocking for ever.
        p->fd_ = pipeFds[1];
        ::fcntl(p->fd_, F_SETFL, ::fcntl(p->fd_, F_GETFL) | O_NONBLOCK);
        // A file port keeps 0 here, but its descriptor stays blocking, so only command ports ever
        // reach the poll that uses this timeout.
        p->timeoutMs_ = config.commandTimeoutMs;
        p->child_ = pid;
        p->name_ = words[0];
        return p;
    }
    const auto path = SinkPath(config, port);
    // O_APPEND adds each job after earlier output instead of replacing it; the file is created
    // with mode 0644 before the umask applies.
    p->fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (p->fd_ < 0) {
        error = "Printer output " + path.string() + " can not be opened: " + std::strerror(errno);
        return nullptr;
    }
    p->name_ = path.string();
    return p;
}

PrinterPort::~PrinterPort() {
    std::string ignored;
    Close(ignored);
}

// Once failed_ is set, every later Write returns false at once, and the report learns the cause at
// Close.
bool PrinterPort::Write(std::string_view bytes) {
    if (fd_ < 0 || failed_) return false;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The command has not taken the last bytes yet: wait for room, not for ever.
            pollfd waitFor{fd_, POLLOUT, 0};
            // Waits up to timeoutMs_ for room in the pipe; with the default 30000, half a minute
            // with no progress marks the port stalled.
            if (::poll(&waitFor, 1, timeoutMs_) > 0) continue;
            failed_ = true;
            stalled_ = true;
            return false;
        }
        // A zero-byte write, or any other error such as EPIPE after the command has exited, is a
        // plain failure and not a stall.
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool PrinterPort::Close(std::string& error) {
    // Only the first problem is reported: each later check sets error only while ok is still true.
    bool ok = !failed_;
    if (failed_)
        error = stalled_ ? "Printer command " + name_ + " does not take the output"
                         : "Printer output " + name_ + " could not be written";
    // A stalled command is asked to end so that the waitpid below does not wait on a command that
    // has stopped reading.
    if (stalled_ && child_ > 0) ::kill(child_, SIGTERM);
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && ok) {
            ok = false;
            error = "Printer output " + name_ + " could not be written";
        }
        fd_ = -1;
    }
    if (child_ > 0) {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
        // A child ended by a signal, including the SIGTERM above, counts as an error; after a
        // stall ok is already false, so the stall message stays.
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && ok) {
            ok = false;
            error = "Printer command " + name_ + " ended with an error";
        }
    }
    return ok;
}

// With no '#', find returns npos and substr keeps every byte; a '#' at the start sends an empty
// string.
void SendPrinterSetup(std::string_view setupBytes, ByteSink& printer) {
    const auto hash = setupBytes.find('#');
    printer.Write(setupBytes.substr(0, hash));
}

}  // namespace sx
