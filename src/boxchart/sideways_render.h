// The sideways chart: the page array turned a quarter turn and printed dot by dot as
// 8-pin bit images, one printed line per page column (or per pair of page columns in the
// compressed widths), with the chart's own font.
//
// Font: 159 glyphs of 11 column bytes (bit 7 = top pin). Glyphs 0-147 come from the font
// file (0-136 the characters 32-168, 137-147 the line characters 196, 179, 192, 195, 194,
// 218, 191, 217, 197, 180, 193); 148-158 are built in (the join marker and the shadow
// pieces).
//
// Byte layout of a printed line (E = page lines used, n = 14 E as nL = n mod 256,
// nH = n / 256, K = 'K' for tall letters or 'L' for short ones):
//   padding blanks, ESC K nL nH, for page lines E down to 1 (the chart's bottom first):
//   11 glyph bytes and 3 tail bytes (0 0 0, or for a line glyph three copies of its 11th
//   byte so lines run on across cells), ESC '3' spacing, the line end.
// A line pair (widths 2 and 3) is two such passes: pass 1 carries bits 7, 5, 3, 1 of
// both columns' glyph bytes, pass 2 bits 6, 4, 2, 0; column c's bits go to 128, 64, 32,
// 16 and column c+1's to (8, 4, 2, 1) for width 2 or (16, 8, 4, 2) for width 3.
// These are pure functions: nothing here writes to a device.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "boxchart/page_array.h"

namespace sx {

inline constexpr int kSidewaysGlyphs = 159;
inline constexpr int kSidewaysFileGlyphs = 148;
inline constexpr std::size_t kSidewaysFileBytes = 1628;  // glyphs 0-147 of the file
inline constexpr std::size_t kSidewaysMinimumBytes = 1600;
inline constexpr int kFirstLineGlyph = 137;

using SidewaysGlyph = std::array<std::uint8_t, 11>;
using SidewaysFont = std::array<SidewaysGlyph, kSidewaysGlyphs>;

// The font from the bytes of the font file (its first 1628 bytes; a shorter text leaves
// the rest of glyphs 0-147 empty) with the built-in glyphs 148-158.
SidewaysFont MakeSidewaysFont(std::string_view fileBytes);

// The glyph number of a character code (tall: the tall-letter shadow pieces).
int SidewaysGlyphOf(std::uint8_t ch, bool tall);

struct SidewaysSettings {
    int width = 1;        // 1 regular, 2 compressed, 3 VERY compressed
    bool tall = false;    // tall letters: ESC K and padding base 31; short: ESC L, base 62
    int spacing = 18;     // n of the line spacing ESC '3' n
    std::string lineEnd = "\r\n";
};

// Blanks sent before every graphics command: base - E when E is below the base.
int SidewaysPadding(int linesUsed, bool tall);

// Draws the shadows of every box of the section into the page array: under each box
// 244, 248, 245 ... 245, 243 on its last text line's next line, 246 down its right side,
// and 250 in the middle of the bottom when a line leaves the box there.
void MarkShadows(PageArray& page, int boxWidth, int linesUsed, int sectionWidth);

// The printed line of page column c (width 1).
std::string SidewaysLine(const PageArray& page, const SidewaysFont& font, const SidewaysSettings& s,
                         int linesUsed, int c);

// The two passes of page columns c and c+1 (widths 2 and 3).
std::string SidewaysLinePair(const PageArray& page, const SidewaysFont& font, const SidewaysSettings& s,
                             int linesUsed, int c);

// The whole section without the progress and Esc checks: every line or line pair, then
// ESC '2' CR.
std::string SidewaysSection(const PageArray& page, const SidewaysFont& font, const SidewaysSettings& s,
                            int linesUsed, int sectionWidth);

}  // namespace sx
