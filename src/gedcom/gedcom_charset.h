// Character sets of GEDCOM files: which one a file uses, its conversion to UTF-8, and
// the conversion of UTF-8 text into CP437 for the data files.
//
// Owns: the ANSEL table (spacing characters 0xA1-0xCF, combining marks 0xE0-0xFE; in
// ANSEL a combining mark comes before the letter it marks, in Unicode after it) and the
// Windows-1252 table of 0x80-0x9F.
//
// Detection order: byte order mark (UTF-8, UTF-16 LE/BE); a file without one whose first
// bytes are "0" and a zero byte (or the reverse) is UTF-16; otherwise the value of the
// header's "1 CHAR" line; the bytes overrule a declaration they plainly contradict (a
// file declared ASCII or ANSEL whose bytes are valid UTF-8 with multi-byte characters is
// read as UTF-8). Without a declaration valid UTF-8 is UTF-8, anything else Windows-1252.
//
// Decoding never fails: a byte or unit that has no character becomes U+FFFD and a note
// with its line number. Line ends are kept as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sx {

enum class GedcomCharset { Utf8, Utf16Le, Utf16Be, Ansel, Ascii, Windows1252, Cp437 };

std::string_view CharsetName(GedcomCharset charset);

struct CharsetNote {
    int line;  // 1-based line of the file
    std::string text;
};

struct DecodedGedcom {
    GedcomCharset charset = GedcomCharset::Utf8;
    std::string utf8;                // the whole file, byte order mark removed
    std::vector<CharsetNote> notes;  // undecodable bytes, contradicted declarations
};

DecodedGedcom DecodeGedcom(std::string_view bytes);

// Text of a given character set to UTF-8 (ANSEL marks moved behind their letter and
// composed where Unicode has the composed letter). Notes get line numbers counted from
// `firstLine`.
std::string DecodeAs(GedcomCharset charset, std::string_view bytes,
                     std::vector<CharsetNote>* notes = nullptr, int firstLine = 1);

// UTF-8 to CP437 for the data files. A letter with a combining mark is composed first; a
// character CP437 lacks becomes its closest letter (its base letter, "ł" -> "l",
// "œ" -> "oe"); a tab becomes a blank; a line feed stays (it separates lines). Any other
// character becomes "?" and is added to `missing` (when given).
std::string Utf8ToCp437Closest(std::string_view utf8, std::vector<char32_t>* missing = nullptr);

}  // namespace sx
