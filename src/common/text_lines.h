// Loads a text file as a list of lines, the way the language file is read: the whole
// file in one read, then split in memory.
//
// Line rule: a line ends with a carriage return (13); the byte after it is taken to be a
// line feed and skipped, whatever it is. Text after the last carriage return counts as a
// last line, except a lone line feed (10). Before splitting, zero bytes in the file's
// last 16-bit word (the file padded to an even length) and then one final end-of-file
// character (26) are dropped.
//
// Errors are DOS-style codes: 2 file not found, 3 path not found, 5 access denied,
// 14 file too large to hold, 62 empty file (and 30 for a read fault). On an error the
// list is left as it was and the count is its size (the count of the previous load).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sx {

inline constexpr int kTextFileEmpty = 62;
inline constexpr int kTextFileTooLarge = 14;
inline constexpr int kTextFileReadFault = 30;
// Largest file LoadTextLines takes; a language file is some 20 KB.
inline constexpr std::size_t kMaxTextFileBytes = 4u * 1024u * 1024u;

struct TextLinesResult {
    int count = 0;  // lines in the list
    int error = 0;  // 0, or a DOS-style code (above)
};

// Splits file contents by the line rule above (the zero-byte and end-of-file trimming
// included).
std::vector<std::string> SplitTextLines(std::string_view data);

// Reads path and replaces list by its lines.
TextLinesResult LoadTextLines(const std::filesystem::path& path, std::vector<std::string>& list);

}  // namespace sx
