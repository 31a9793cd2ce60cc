// Code page 437, the character set of everything stored, printed and shown, and its
// mapping to Unicode (for the terminal and for import/export).
//
// Codes 1-31 and 127 map to the PC's display glyphs (smileys, arrows, house); code 0
// shows as a blank. UnicodeToCp437 maps back printable characters only: it never yields
// a code below 32, so typed text can never put control bytes into a field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sx {

char32_t Cp437ToUnicode(std::uint8_t code);
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// UTF-8 of one code point.
std::string Utf8Encode(char32_t ch);
// Decodes one UTF-8 sequence at pos, advancing pos; an invalid byte yields U+FFFD and
// advances by one.
char32_t Utf8Decode(std::string_view text, std::size_t& pos);

// Whole texts: CP437 bytes to UTF-8, and UTF-8 to CP437 (a character without a CP437
// code becomes replacement).
std::string Cp437ToUtf8(std::string_view cp437);
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');

}  // namespace sx
