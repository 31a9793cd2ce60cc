// Crash-safe updates of small files in place of their old contents.
//
// ReplaceFileContents writes the new contents to a temporary file in the same directory,
// flushes it to disk and renames it over the old name, so a reader (or a crash) sees
// either the whole old file or the whole new one, never a short file. The old file's
// permission bits are kept.
//
// WriteBytesAt overwrites a few bytes of an existing file of a known length: the file is
// never created, extended or truncated, and the bytes are flushed before it returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sx {

// Returns false (and a reason in *error when given) when the file could not be replaced;
// the old contents are then untouched.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// Writes bytes at offset into path, only when the file exists with exactly expectedSize
// bytes and the bytes fit inside it. Returns false otherwise or on a write fault.
bool WriteBytesAt(const std::filesystem::path& path, std::uintmax_t expectedSize,
                  std::uintmax_t offset, std::string_view bytes);

}  // namespace sx
