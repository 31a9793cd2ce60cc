// Small text helpers shared by the options file, the option screens and the language
// file: reading a number out of a text the tolerant way, and replacing one character.
// Pure functions; texts are CP437 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sx {

// The number at the start of a text: leading blanks are skipped, one "-" or "+" may
// follow, then decimal digits are taken with blanks between them skipped; the first other
// character ends the number. No digits give 0. Values beyond the 32-bit range saturate.
// "  1 2" -> 12, " -7" -> -7, "x12" -> 0, "  12 3x" -> 123.
std::int32_t ParseInteger(std::string_view text);

// Replaces, in place, every character of text equal to the first character of from by the
// first character of to. Nothing happens when text, from or to is empty.
void ReplaceChar(std::string& text, std::string_view from, std::string_view to);

// Blanks (code 32) removed at the right end, the left end, or both.
// A number as the screens and reports show it: a leading blank when not negative, one
// trailing blank (" 12 ", "-3 ").
std::string SignedNumber(std::int64_t value);

std::string TrimBlanksRight(std::string_view text);
std::string TrimBlanksLeft(std::string_view text);
std::string TrimBlanks(std::string_view text);

}  // namespace sx
