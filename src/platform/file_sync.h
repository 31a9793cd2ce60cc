// Making written files durable: a closed file's data, or a directory's entries, written
// through to the disk. For writers that skip the per-step syncs of a file nobody else
// sees yet and sync once when it is complete.
#pragma once

#include <filesystem>

namespace sx {

// fdatasync of the file (or fsync of the directory) at path. False when it cannot be
// opened or synced.
bool SyncFile(const std::filesystem::path& path);
bool SyncDirectory(const std::filesystem::path& path);

}  // namespace sx
