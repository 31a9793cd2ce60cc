// The sideways renderer's bytes on small page arrays: the size of a printed line and its
// padding, the bottom line first, the tail bytes of line glyphs, both passes of the two
// compressed widths, the shadow marks, and the line counts of a full section.
#include "boxchart/sideways_render.h"

#include <gtest/gtest.h>

namespace sx {
namespace {

constexpr std::uint8_t kLetterA = 0xA5;  // every column of glyph 'A'
constexpr std::uint8_t kLetterB = 0x96;  // every column of glyph 'B'

// A font file whose glyph g has the column bytes g, g+1, ..., g+10, except 'A' and 'B'
// (one byte in every column) and the horizontal line (glyph 137: 11th byte 0x81).
std::string TestFontFile() {
    std::string bytes(kSidewaysFileBytes, '\0');
    for (std::size_t g = 0; g < 148; ++g)
        for (std::size_t i = 0; i < 11; ++i) bytes[g * 11 + i] = static_cast<char>(g + i);
    for (std::size_t i = 0; i < 11; ++i) {
        bytes[('A' - 32) * 11 + i] = static_cast<char>(kLetterA);
        bytes[('B' - 32) * 11 + i] = static_cast<char>(kLetterB);
    }
    bytes[137 * 11 + 10] = static_cast<char>(0x81);
    return bytes;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

class SidewaysRenderTest : public testing::Test {
protected:
    SidewaysFont font = MakeSidewaysFont(TestFontFile());
    PageArray page;
};

TEST_F(SidewaysRenderTest, LineSizeAndPadding) {
    const struct { int lines; bool tall; int padding; } cases[] = {
        {29, false, 33}, {29, true, 2}, {31, true, 0}, {39, true, 0}, {59, false, 3}, {1, false, 61}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        SidewaysSettings s;
        s.tall = c.tall;
        EXPECT_EQ(SidewaysPadding(c.lines, c.tall), c.padding);
        const std::string line = SidewaysLine(page, font, s, c.lines, 1);
        const int n = 14 * c.lines;
        ASSERT_EQ(line.size(), static_cast<std::size_t>(c.padding + 4 + n + 3 + 2));
        EXPECT_EQ(line.substr(0, static_cast<std::size_t>(c.padding)), std::string(static_cast<std::size_t>(c.padding), ' '));
        EXPECT_EQ(line.substr(static_cast<std::size_t>(c.padding), 4),
                  Bytes({27, c.tall ? 'K' : 'L', n % 256, n / 256}));
        EXPECT_EQ(line.substr(line.size() - 5), Bytes({27, '3', 18, '\r', '\n'}));
    }
}

TEST_F(SidewaysRenderTest, BottomLineFirstAndTailBytesOfLineGlyphs) {
    page.Put(1, 1, "A");
    page.Set(2, 1, 196);  // line glyph 137
    page.Put(3, 1, "C");
    SidewaysSettings s;
    s.tall = true;  // base 31: 28 blanks of padding
    const std::string line = SidewaysLine(page, font, s, 3, 1).substr(28 + 4);
    const std::string glyphC = Bytes({35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45});
    const std::string glyph137 = Bytes({137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 0x81});
    EXPECT_EQ(line.substr(0, 14), glyphC + std::string(3, '\0'));
    EXPECT_EQ(line.substr(14, 14), glyph137 + Bytes({0x81, 0x81, 0x81}));
    EXPECT_EQ(line.substr(28, 14), std::string(11, static_cast<char>(kLetterA)) + std::string(3, '\0'));
}

TEST_F(SidewaysRenderTest, GlyphNumbers) {
    EXPECT_EQ(SidewaysGlyphOf(' ', false), 0);
    EXPECT_EQ(SidewaysGlyphOf(10, false), 0);
    EXPECT_EQ(SidewaysGlyphOf(168, false), 136);
    EXPECT_EQ(SidewaysGlyphOf(193, false), 147);
    EXPECT_EQ(SidewaysGlyphOf(249, true), 148);
    EXPECT_EQ(SidewaysGlyphOf(245, false), 149);
    EXPECT_EQ(SidewaysGlyphOf(245, true), 154);
    EXPECT_EQ(SidewaysGlyphOf(250, true), 157);
    EXPECT_EQ(SidewaysGlyphOf(244, true), 158);
    EXPECT_EQ(SidewaysGlyphOf(200, false), 0);
    EXPECT_EQ(font[158], (SidewaysGlyph{0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 8}));
}

TEST_F(SidewaysRenderTest, BothPassesOfTheCompressedWidths) {
    page.Put(1, 1, "AB");
    // 0xA5: bits 7,5 -> 128+64 (pass 1), bits 2,0 -> 32+16 (pass 2).
    // 0x96: bits 7,1 -> a+e (pass 1), bits 4,2 -> b+d (pass 2).
    const struct { int width; int pass1; int pass2; int spacing2; } cases[] = {
        {2, 0xC0 | 8 | 1, 0x30 | 4 | 2, 22}, {3, 0xC0 | 16 | 2, 0x30 | 8 | 4, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SidewaysSettings s;
        s.width = c.width;
        s.tall = true;
        const std::string pair = SidewaysLinePair(page, font, s, 1, 1);
        const std::string head = std::string(30, ' ') + Bytes({27, 'K', 14, 0});
        const std::string pass1 = head + std::string(11, static_cast<char>(c.pass1)) + std::string(3, '\0') +
                                  Bytes({27, '3', 1, '\r', '\n'});
        const std::string pass2 = head + std::string(11, static_cast<char>(c.pass2)) + std::string(3, '\0') +
                                  Bytes({27, '3', c.spacing2, '\r', '\n'});
        EXPECT_EQ(pair, pass1 + pass2);
    }
}

TEST_F(SidewaysRenderTest, PairTailCarriesOnlyTheLineGlyphsPart) {
    page.Set(1, 1, 196);  // 11th byte 0x81: bits 7 and 0
    page.Put(1, 2, "A");  // not a line glyph: no tail
    SidewaysSettings s;
    s.width = 2;
    s.tall = true;
    const std::string pair = SidewaysLinePair(page, font, s, 1, 1);
    const std::size_t head = 30 + 4;
    EXPECT_EQ(pair.substr(head + 11, 3), std::string(3, static_cast<char>(128)));
    const std::size_t second = pair.size() / 2;
    EXPECT_EQ(pair.substr(second + head + 11, 3), std::string(3, static_cast<char>(16)));
}

TEST_F(SidewaysRenderTest, ShadowMarks) {
    // Two boxes of width 10 on the first generation; a stub leaves the first one.
    page.Set(1, 1, 218);
    page.Set(1, 11, 218);
    page.Set(8, 5, 179);
    MarkShadows(page, 10, 19, 20);
    for (const int c : {1, 11}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(page.Get(7, c), 244);
        EXPECT_EQ(page.Get(7, c + 1), 248);
        for (int col = c + 2; col <= c + 7; ++col)
            EXPECT_EQ(page.Get(7, col), (c == 1 && col == 5) ? 250 : 245) << col;
        EXPECT_EQ(page.Get(7, c + 8), 243);
        EXPECT_EQ(page.Get(7, c + 9), ' ');
        for (int line = 2; line <= 6; ++line) EXPECT_EQ(page.Get(line, c + 8), 246);
        EXPECT_EQ(page.Get(1, c + 8), ' ');
    }
    // A box on the last generation gets no 250 (nothing below it counts).
    PageArray last;
    last.Set(11, 1, 218);
    last.Set(18, 5, 179);
    MarkShadows(last, 10, 19, 10);
    EXPECT_EQ(last.Get(17, 5), 245);
}

TEST_F(SidewaysRenderTest, SectionCounts) {
    SidewaysSettings s;
    s.width = 2;
    const int E = 29;
    const std::size_t pass = 33 + 4 + 14 * E + 5;
    const std::string compressed = SidewaysSection(page, font, s, E, 1950);
    EXPECT_EQ(compressed.size(), 975 * 2 * pass + 3);
    EXPECT_EQ(compressed.substr(compressed.size() - 3), "\x1b" "2\r");
    s.width = 1;
    EXPECT_EQ(SidewaysSection(page, font, s, E, 1950).size(), 1950 * pass + 3);
}

TEST(SidewaysFontTest, OnlyTheFirst1628BytesAreRead) {
    std::string bytes(2000, '\x55');
    bytes[1627] = '\x11';
    bytes[1628] = '\x22';
    const SidewaysFont font = MakeSidewaysFont(bytes);
    EXPECT_EQ(font[147][10], 0x11);
    EXPECT_EQ(font[148][5], 12);  // built in, not from the file
    const SidewaysFont shorter = MakeSidewaysFont(std::string(1600, '\x55'));
    EXPECT_EQ(shorter[145][4], 0x55);  // byte 1600
    EXPECT_EQ(shorter[145][5], 0);
    EXPECT_EQ(shorter[147][10], 0);
}

}  // namespace
}  // namespace sx
