/*
 * Turns page array columns into Epson bit-image printer data for sideways printing. Each page
 * column becomes one printed line, with page lines sent from the bottom up. Each character becomes
 * an 11-byte glyph followed by three tail bytes. Glyphs come from the font file bytes, followed by
 * built-in line and shadow glyphs. For compressed widths, two columns share one line through two
 * bit-interleaved passes. MarkShadows must run on the page array before rendering for the shadow
 * codes to appear.
 */
#include "boxchart/sideways_render.h"

#include <algorithm>

namespace sx {

namespace {

// Fills the font slots after the file glyphs; SidewaysGlyphOf maps the CP437 codes named in the
// trailing comments to these slots.
constexpr std::array<SidewaysGlyph, kSidewaysGlyphs - kSidewaysFileGlyphs> kBuiltIn{{
    {0, 0, 0, 0, 0, 12, 12, 0, 0, 0, 0},                      // 148: 249 join marker
    {0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0},        // 149: 245 short
    {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15},             // 150: 246
    {8, 8, 255, 255, 255, 255, 255, 255, 255, 255, 0},        // 151: 250 short
    {0, 0, 31, 31, 31, 31, 31, 31, 31, 127, 0},               // 152: 248 short
    {0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 15},       // 153: 243 short
    {0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 0},              // 154: 245 tall
    {0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 15},             // 155: 243 tall
    {0, 0, 0, 0, 0, 31, 31, 31, 31, 255, 0},                  // 156: 248 tall
    {8, 8, 8, 8, 8, 255, 255, 255, 255, 255, 0},              // 157: 250 tall
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 8},                       // 158: 244
}};

// Bits 7, 5, 3, 1 (pass 1) or 6, 4, 2, 0 (pass 2) of b moved to the four weights.
std::uint8_t MoveBits(std::uint8_t b, int pass, const std::array<std::uint8_t, 4>& weights) {
    // Pass 1 tests bits 7, 5, 3 and 1; pass 2 tests bits 6, 4, 2 and 0. E.g. b = 0xC0 sets
    // weights[0] in both passes.
    const int shift = pass == 1 ? 1 : 0;
    std::uint8_t out = 0;
    for (int i = 0; i < 4; ++i)
        if (b & (1u << (7 - 2 * i - 1 + shift))) out |= weights[static_cast<std::size_t>(i)];
    return out;
}

std::string GraphicsCommand(const SidewaysSettings& s, int linesUsed) {
    // Each page line sends 14 bytes (11 glyph bytes and 3 tail bytes), so 59 lines give 826, sent
    // as low byte 58 and high byte 3.
    const int n = 14 * linesUsed;
    std::string out(static_cast<std::size_t>(SidewaysPadding(linesUsed, s.tall)), ' ');
    out += '\x1b';
    // Tall letters use the single-density ESC K and short letters the double-density ESC L.
    out += s.tall ? 'K' : 'L';
    out += static_cast<char>(n % 256);
    out += static_cast<char>(n / 256);
    return out;
}

std::string Spacing(int n, const std::string& lineEnd) {
    // ESC 3 n sets the line spacing to n/216 inch; n is clamped to one byte.
    return std::string("\x1b" "3") + static_cast<char>(std::clamp(n, 0, 255)) + lineEnd;
}

}  // namespace

SidewaysFont MakeSidewaysFont(std::string_view fileBytes) {
    SidewaysFont font{};
    // Byte i goes to row i%11 of glyph i/11. Bytes past kSidewaysFileBytes are ignored, and a
    // short file leaves the rest of the file glyphs zero.
    const std::size_t n = std::min(fileBytes.size(), kSidewaysFileBytes);
    for (std::size_t i = 0; i < n; ++i) font[i / 11][i % 11] = static_cast<std::uint8_t>(fileBytes[i]);
    std::copy(kBuiltIn.begin(), kBuiltIn.end(), font.begin() + kSidewaysFileGlyphs);
    return font;
}

int SidewaysGlyphOf(std::uint8_t ch, bool tall) {
    // Control codes and any unlisted code above 168 use glyph 0; codes 32-168 map straight to
    // 0-136, e.g. 'A' (65) to 33.
    if (ch < 32) return 0;
    if (ch <= 168) return ch - 32;
    switch (ch) {
        case 196: return 137;
        case 179: return 138;
        case 192: return 139;
        case 195: return 140;
        case 194: return 141;
        case 218: return 142;
        case 191: return 143;
        case 217: return 144;
        case 197: return 145;
        case 180: return 146;
        case 193: return 147;
        case 249: return 148;
        // Each shadow code has short and tall variants, chosen by the letter height.
        case 245: return tall ? 154 : 149;
        case 246: return 150;
        case 250: return tall ? 157 : 151;
        case 248: return tall ? 156 : 152;
        case 243: return tall ? 155 : 153;
        case 244: return 158;
        default: return 0;
    }
}

int SidewaysPadding(int linesUsed, bool tall) {
    // Shorter sections are padded to a fixed start; e.g. 39 lines with short letters gives 62-39 =
    // 23 spaces.
    const int base = tall ? 31 : 62;
    return linesUsed < base ? base - linesUsed : 0;
}

void MarkShadows(PageArray& page, int boxWidth, int linesUsed, int sectionWidth) {
    const int w = boxWidth;
    // Scans each box column and each 10-line generation, and acts only where a box's top-left
    // corner (218) stands.
    for (int c = 1; c <= sectionWidth; c += w) {
        for (int t = 1; t <= linesUsed; t += 10) {
            if (page.Get(t, c) != 218) continue;
            // Rewrites the box's bottom line t+6 and column c+w-2 on its text lines with the
            // shadow codes handled by the built-in glyphs.
            page.Set(t + 6, c, 244);
            page.Set(t + 6, c + 1, 248);
            for (int col = c + 2; col <= c + w - 3; ++col) page.Set(t + 6, col, 245);
            page.Set(t + 6, c + w - 2, 243);
            for (int line = t + 1; line <= t + 5; ++line) page.Set(line, c + w - 2, 246);
            const int middle = c + w / 2 - 1;
            // Where a stub continues below a box that is not in the last generation, the middle
            // column gets code 250 so the joint stays visible; e.g. width 18 at column 1 gives
            // middle 9.
            if (t < linesUsed - 10 && page.Get(t + 7, middle) != ' ') page.Set(t + 6, middle, 250);
        }
    }
}

std::string SidewaysLine(const PageArray& page, const SidewaysFont& font, const SidewaysSettings& s,
                         int linesUsed, int c) {
    std::string out = GraphicsCommand(s, linesUsed);
    for (int line = linesUsed; line >= 1; --line) {
        const int g = SidewaysGlyphOf(page.Get(line, c), s.tall);
        const SidewaysGlyph& glyph = font[static_cast<std::size_t>(g)];
        out.append(glyph.begin(), glyph.end());
        // Line glyphs repeat their last byte three times to fill the gap to the next character;
        // all other glyphs get zero bytes.
        out.append(3, g >= kFirstLineGlyph ? static_cast<char>(glyph[10]) : '\0');
    }
    out += Spacing(s.spacing, s.lineEnd);
    return out;
}

std::string SidewaysLinePair(const PageArray& page, const SidewaysFont& font, const SidewaysSettings& s,
                             int linesUsed, int c) {
    // Left-column pixels go to the high four bits. Right-column pixels go to the low four bits, or
    // to bits 4-1 for width 3, where bit 4 overlaps the left column's lowest weight.
    static constexpr std::array<std::uint8_t, 4> kLeft{128, 64, 32, 16};
    const std::array<std::uint8_t, 4> right =
        s.width == 3 ? std::array<std::uint8_t, 4>{16, 8, 4, 2} : std::array<std::uint8_t, 4>{8, 4, 2, 1};
    std::string out;
    for (int pass = 1; pass <= 2; ++pass) {
        out += GraphicsCommand(s, linesUsed);
        for (int line = linesUsed; line >= 1; --line) {
            const int g1 = SidewaysGlyphOf(page.Get(line, c), s.tall);
            const int g2 = SidewaysGlyphOf(page.Get(line, c + 1), s.tall);
            const SidewaysGlyph& a = font[static_cast<std::size_t>(g1)];
            const SidewaysGlyph& b = font[static_cast<std::size_t>(g2)];
            for (std::size_t i = 0; i < 11; ++i)
                out += static_cast<char>(MoveBits(a[i], pass, kLeft) | MoveBits(b[i], pass, right));
            std::uint8_t tail = 0;
            if (g1 >= kFirstLineGlyph) tail |= MoveBits(a[10], pass, kLeft);
            if (g2 >= kFirstLineGlyph) tail |= MoveBits(b[10], pass, right);
            out.append(3, static_cast<char>(tail));
        }
        // Pass 1 advances by 1/216 inch only, so pass 2 prints between its dots. Pass 2 then moves
        // on by spacing+4, or spacing-1 for width 3, clamped at 0 by Spacing.
        const int spacing = pass == 1 ? 1 : (s.width == 3 ? s.spacing - 1 : s.spacing + 4);
        out += Spacing(spacing, s.lineEnd);
    }
    return out;
}

// Builds the whole section in one string, with no progress display and no Esc checks, and ends it
// with ESC 2 and a carriage return.
std::string SidewaysSection(const PageArray& page, const SidewaysFont& font, const SidewaysSettings& s,
                            int linesUsed, int sectionWidth) {
    std::string out;
    if (s.width == 1) {
        for (int c = 1; c <= sectionWidth; ++c) out += SidewaysLine(page, font, s, linesUsed, c);
    } else {
        for (int c = 1; c <= sectionWidth; c += 2) out += SidewaysLinePair(page, font, s, linesUsed, c);
    }
    return out + "\x1b" "2\r";
}

}  // namespace sx
