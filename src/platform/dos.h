// DOS-style file services of the emulated PC.
//
// FindFile answers like DOS find-first: 0 when an entry (file or directory) of that name
// exists, otherwise a DOS error code (2 file not found, 3 path not found, 18 no more
// files). It never throws. The last component may hold the wild cards * and ?; when the
// exact name is absent, names are compared without regard to case (data copied from DOS
// media is often lower case).
//
// ResolveName gives the path under which a name exists, with the same case-blind
// fallback, or the name unchanged when nothing matches.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sx {

inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosPathNotFound = 3;
inline constexpr int kDosNoMoreFiles = 18;

int FindFile(const std::filesystem::path& name);
std::filesystem::path ResolveName(const std::filesystem::path& name);

// Accepts DOS-style names ("C:\SX\SXPERSON.DT5", "B:") and native ones: both separators
// are taken, a drive letter prefix is dropped.
std::filesystem::path NativePath(std::string_view dosOrNative);

}  // namespace sx
