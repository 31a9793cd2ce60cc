// The commit record of a transaction over several data files: writing, removing, and the
// undo of one that a killed program left behind.
#include "data/commit_record.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <thread>

#include "data/record_manager.h"
#include "data/sqlite_engine.h"
#include "platform/posix_file.h"

namespace sx::commit_record {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::string_view kMagic = "SXCOMMIT";
constexpr std::uint32_t kVersion = 1;
constexpr std::string_view kTempPrefix = ".SXCOMMIT.JNL.";
constexpr auto kPollInterval = std::chrono::milliseconds(10);

void PutLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t GetLe(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(in[at + i]);
    return v;
}

std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

std::string Encode(const std::vector<Entry>& entries) {
    std::string out(kMagic);
    PutLe(out, kVersion, 4);
    PutLe(out, entries.size(), 4);
    for (const Entry& e : entries) {
        PutLe(out, e.fileName.size(), 2);
        out += e.fileName;
        PutLe(out, static_cast<std::uint64_t>(e.first), 8);
        PutLe(out, static_cast<std::uint64_t>(e.last), 8);
    }
    PutLe(out, Checksum(out), 4);
    return out;
}

// False for a record that was cut off while it was written (or is not one of ours).
bool Decode(std::string_view in, std::vector<Entry>& entries) {
    entries.clear();
    if (in.size() < kMagic.size() + 12 || in.substr(0, kMagic.size()) != kMagic) return false;
    const std::size_t body = in.size() - 4;
    if (GetLe(in, body, 4) != Checksum(in.substr(0, body))) return false;
    if (GetLe(in, 8, 4) != kVersion) return false;
    const std::uint64_t count = GetLe(in, 12, 4);
    std::size_t at = 16;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (at + 2 > body) return false;
        const std::size_t length = GetLe(in, at, 2);
        at += 2;
        if (at + length + 16 > body) return false;
        Entry e;
        e.fileName.assign(in.substr(at, length));
        at += length;
        e.first = static_cast<std::int64_t>(GetLe(in, at, 8));
        e.last = static_cast<std::int64_t>(GetLe(in, at + 8, 8));
        at += 16;
        // A name is a plain file name in the record's directory.
        if (e.fileName.empty() || e.fileName.find('/') != std::string::npos ||
            e.fileName == "." || e.fileName == "..") {
            return false;
        }
        entries.push_back(std::move(e));
    }
    return at == body;
}

std::int16_t StatusOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kStatusDiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return kStatusAccessDenied;
        default:
            return kStatusIoError;
    }
}

// Takes the write lock of the whole file without waiting; false when another holds it.
bool TryLock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The descriptor still names `path` (the record was not removed while we waited).
bool StillLinked(int fd, const fs::path& path) {
    struct stat byFd {}, byName {};
    return ::fstat(fd, &byFd) == 0 && byFd.st_nlink > 0 && ::stat(path.c_str(), &byName) == 0 &&
           byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
}

bool ReadWhole(int fd, std::string& out) {
    out.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// Removes the temporary records in `dir` that no program holds (left by a program killed
// while it wrote one).
void RemoveAbandonedTemporaries(const fs::path& dir) {
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
    if (!d) return;
    // Each is removed while its lock is held, so a program that is just writing one
    // cannot lose it unnoticed (it fails to lock it).
    std::vector<std::pair<fs::path, FileDescriptor>> abandoned;
    while (const dirent* e = ::readdir(d.get())) {
        const std::string_view name = e->d_name;
        if (name.substr(0, kTempPrefix.size()) != kTempPrefix) continue;
        const fs::path path = dir / std::string(name);
        FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (fd.valid() && TryLock(fd.get())) abandoned.emplace_back(path, std::move(fd));
    }
    for (const auto& [path, fd] : abandoned) ::unlink(path.c_str());
}

// Undoes every entry; the first failing status, or 0.
std::int16_t Undo(const fs::path& dir, const std::vector<Entry>& entries,
                  std::chrono::milliseconds busyTimeout) {
    engine::OpenOptions options;
    options.busyTimeout = busyTimeout;
    for (const Entry& e : entries) {
        std::unique_ptr<engine::DataFileDb> file;
        std::int16_t status = engine::DataFileDb::Open(dir / e.fileName, options, file);
        if (status == kStatusFileNotFound) continue;  // removed since: nothing of it to undo
        if (status == kStatusOk) status = file->RemoveRange(e.first, e.last);
        if (status != kStatusOk) return status;
    }
    return kStatusOk;
}

}  // namespace

std::int16_t Record::Write(const fs::path& dir, const std::vector<Entry>& entries,
                           std::chrono::milliseconds busyTimeout, Record& out) {
    const fs::path path = dir / kFileName;
    std::string temp = (dir / (std::string(kTempPrefix) + "XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid()) return StatusOfErrno(errno);
    struct Unlinker {
        const std::string& name;
        ~Unlinker() { ::unlink(name.c_str()); }
    } removeTemp{temp};
    // Locked before it has its name, so that an open never takes it for abandoned.
    if (!TryLock(fd.get())) return kStatusFileBusy;
    if (!WriteAll(fd.get(), Encode(entries)) || ::fsync(fd.get()) != 0) {
        return StatusOfErrno(errno);
    }
    // The name is taken only when no other record holds it; a record left by a killed
    // program is undone first.
    const auto deadline = Clock::now() + busyTimeout;
    while (::link(temp.c_str(), path.c_str()) != 0) {
        if (errno != EEXIST) return StatusOfErrno(errno);
        const std::int16_t status = Recover(dir, busyTimeout);
        if (status != kStatusOk) return status;
        if (Clock::now() >= deadline) return kStatusFileBusy;
    }
    if (!SyncDirectory(dir)) {
        const int error = errno;
        ::unlink(path.c_str());
        return StatusOfErrno(error);
    }
    out.dir_ = dir;
    out.fd_ = std::move(fd);
    return kStatusOk;
}

std::int16_t Record::Remove() {
    if (!fd_.valid()) return kStatusOk;
    if (::unlink((dir_ / kFileName).c_str()) != 0 || !SyncDirectory(dir_)) {
        return StatusOfErrno(errno);
    }
    fd_.Close();
    return kStatusOk;
}

std::int16_t Recover(const fs::path& dir, std::chrono::milliseconds busyTimeout) {
    const fs::path path = dir / kFileName;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {  // the usual case: no transaction left
        RemoveAbandonedTemporaries(dir);
        return kStatusOk;
    }

    const auto deadline = Clock::now() + busyTimeout;
    for (;;) {
        FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (!fd.valid()) {
            if (errno == ENOENT) return kStatusOk;  // removed: its transaction is done
            return StatusOfErrno(errno);
        }
        if (!TryLock(fd.get())) {
            // A program is committing: wait for it to finish.
            if (Clock::now() >= deadline) return kStatusFileBusy;
            std::this_thread::sleep_for(kPollInterval);
            continue;
        }
        if (!StillLinked(fd.get(), path)) {  // done while we waited; look again
            if (Clock::now() >= deadline) return kStatusFileBusy;
            continue;
        }

        std::string bytes;
        if (!ReadWhole(fd.get(), bytes)) return kStatusIoError;
        std::vector<Entry> entries;
        if (Decode(bytes, entries)) {
            const std::int16_t status = Undo(dir, entries, busyTimeout);
            if (status != kStatusOk) return status;
        }
        if (::unlink(path.c_str()) != 0 || !SyncDirectory(dir)) return StatusOfErrno(errno);
        return kStatusOk;
    }
}

}  // namespace sx::commit_record
