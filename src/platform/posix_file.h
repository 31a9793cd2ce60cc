// Small pieces for files reached through POSIX descriptors: an owner of one descriptor,
// a write of every byte, the sync of a closed file, and the sync of a directory (which
// makes the names created or removed in it durable).
#pragma once

#include <filesystem>
#include <string_view>

namespace sx {

// Owns one POSIX file descriptor (-1 = none); closes it on destruction.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // False when close reports an error (a delayed write fault).
    bool Close();

private:
    int fd_;
};

// Writes every byte (retrying short writes and interruptions); false on a fault, errno set.
bool WriteAll(int fd, std::string_view bytes);

// Syncs the directory `dir` (empty = the current one); false when it cannot be opened or
// synced.
bool SyncDirectory(const std::filesystem::path& dir);

// Writes a closed file's data through to the disk (fdatasync); false when it cannot be
// opened or synced. For writers that skip the per-step syncs of a file nobody else sees
// yet and sync once when it is complete.
bool SyncFile(const std::filesystem::path& path);

}  // namespace sx
