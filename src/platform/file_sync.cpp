/*
 * Opens the path with the given flags (O_CLOEXEC keeps it out of child processes), runs fdatasync
 * for files or fsync on an O_DIRECTORY descriptor, closes it, and reports only whether the sync
 * succeeded.
 */
#include "platform/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace sx {

namespace {

bool Sync(const std::filesystem::path& path, int flags, int (*sync)(int)) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = sync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

bool SyncFile(const std::filesystem::path& path) { return Sync(path, O_RDONLY, fdatasync); }

bool SyncDirectory(const std::filesystem::path& path) { return Sync(path, O_RDONLY | O_DIRECTORY, fsync); }

}  // namespace sx
