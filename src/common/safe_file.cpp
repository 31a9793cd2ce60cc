/*
 * Replaces or patches files so that the data is flushed before either function returns.
 * ReplaceFileContents writes the new bytes to a mkstemp temporary beside the target and renames it
 * over the target. WriteBytesAt rewrites bytes inside a regular file whose size matches what the
 * caller expects. A TemporaryName guard unlinks the temporary on every early return until the
 * rename has succeeded.
 */
#include "common/safe_file.h"

#include "platform/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace sx {

namespace {

// Removes a temporary file unless it was handed over (renamed).
class TemporaryName {
public:
    explicit TemporaryName(std::string name) : name_(std::move(name)) {}
    ~TemporaryName() {
        if (!released_) ::unlink(name_.c_str());
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    void Release() { released_ = true; }

private:
    std::string name_;
    bool released_ = false;
};

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    const std::string target = path.string();
    std::string pattern = target + ".XXXXXX";
    // mkstemp replaces the six X characters in place, so it needs a writable, zero-terminated
    // buffer rather than the const string data.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor fd(::mkstemp(name.data()));
    if (!fd.valid()) return Fail(error, "cannot create a temporary file beside " + target);
    TemporaryName temporary(name.data());

    mode_t mode = 0644;
    struct stat old {};
    // The target's permission bits carry over when it exists, so an old 0600 file stays 0600; a
    // new file gets 0644.
    if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;
    ::fchmod(fd.get(), mode);

    if (!WriteAll(fd.get(), bytes)) return Fail(error, "cannot write " + target);
    if (::fsync(fd.get()) != 0) return Fail(error, "cannot flush " + target);
    if (!fd.Close()) return Fail(error, "cannot close " + target);
    if (::rename(name.data(), target.c_str()) != 0) return Fail(error, "cannot replace " + target);
    // After the rename the temporary name no longer exists, so the guard must not unlink it.
    temporary.Release();

    // Make the rename itself durable.
    SyncDirectory(path.parent_path());
    return true;
}

bool WriteBytesAt(const std::filesystem::path& path, std::uintmax_t expectedSize,
                  std::uintmax_t offset, std::string_view bytes) {
    // Rejects a write that would reach past the expected end, so the file is never extended; for
    // example, offset 10 with 6 bytes into a 12-byte file returns false.
    if (offset + bytes.size() > expectedSize) return false;
    FileDescriptor fd(::open(path.c_str(), O_WRONLY));
    if (!fd.valid()) return false;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) != expectedSize) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return false;
    return fd.Close();
}

}  // namespace sx
