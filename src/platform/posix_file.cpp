/*
 * Wraps POSIX descriptors. A FileDescriptor is closed by its one owner, because a move leaves the
 * source at -1. WriteAll loops until every byte is written. Each sync opens its own read-only
 * descriptor just for the call.
 */
#include "platform/posix_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace sx {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileDescriptor::Close() {
    if (fd_ < 0) return true;
    const int rc = ::close(fd_);
    // The descriptor is marked gone even when close fails, so the destructor never closes that
    // number a second time.
    fd_ = -1;
    return rc == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write takes fewer bytes than asked, so only those are dropped and the rest is
        // written again.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SyncDirectory(const std::filesystem::path& dir) {
    const std::string name = dir.empty() ? std::string(".") : dir.string();
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

bool SyncFile(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return fd.valid() && ::fdatasync(fd.get()) == 0;
}

}  // namespace sx
