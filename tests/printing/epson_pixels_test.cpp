// Pixel tests of the Epson/IBM emulation: small streams in, the rendered raster checked.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "printing/epson_download.h"
#include "render_fixture.h"

namespace sx::printing {
namespace {

using namespace test;

constexpr double kLeft = 0.25;  // where column 1 prints
constexpr double kPin = 1.0 / 72;

TEST(EpsonPixels, HorizontalLineMeetsTheNextCellWithoutGap) {
    for (const char* pitch : {"\x12", "\x0f"}) {  // regular and compressed
        const Raster r = FirstSheet(Read(std::string(pitch) + "\xC4\xC4\xC4\xC2\xC4\r\n"));
        const auto [top, bottom] = InkRows(r, Px(kLeft), Px(kLeft + 0.02));
        ASSERT_GE(top, 0);
        const int y = (top + bottom) / 2;
        int x = Px(kLeft);
        while (Inked(r, x, y)) ++x;
        // The line runs on through all five cells.
        const double cell = pitch[0] == '\x12' ? 0.1 : 1 / 17.16;
        EXPECT_GE(x, Px(kLeft + 5 * cell) - 1) << "pitch " << int(pitch[0]);
    }
}

TEST(EpsonPixels, DoubleLinesJoinTheirCorners) {
    const Raster r = FirstSheet(Read("\xC9\xCD\xCB\xCD\xBB\r\n"));
    // The outer line of the double box top runs from the middle of the first corner to the
    // middle of the last.
    const auto [top, bottom] = InkRows(r, Px(kLeft + 0.15), Px(kLeft + 0.16));
    ASSERT_GE(top, 0);
    for (int x = Px(kLeft + 0.05); x < Px(kLeft + 0.45); ++x) ASSERT_TRUE(Inked(r, x, top + 1)) << "gap at x=" << x;
}

TEST(EpsonPixels, VerticalLineMeetsTheLineBelowAtSixAndEightLinesPerInch) {
    for (const auto& [code, spacing] : {std::pair{"\x1b\x32", 1.0 / 6}, std::pair{"\x1b\x30", 1.0 / 8}}) {
        const Raster r = FirstSheet(Read(std::string(code) + "\r\n\xB3\r\n\xC5\r\n\xB3\r\n"));
        // The column through the middle of the cell is inked from top to bottom of the run.
        const int x = Px(kLeft + 0.05);
        const auto [top, bottom] = InkRows(r, x, x + 1);
        ASSERT_GE(top, 0);
        for (int y = top; y <= bottom; ++y) ASSERT_TRUE(Inked(r, x, y)) << "gap at y=" << y << " spacing " << spacing;
        EXPECT_GE(bottom - top, Px(3 * spacing) - 2);
    }
}

TEST(EpsonPixels, ShadowOverprintedAfterCarriageReturnDarkensTheSameRow) {
    const Raster plain = FirstSheet(Read("ABC    \r\nX"));
    const Raster shadow = FirstSheet(Read("ABC    \r   \xDE\r\nX"));
    const int lineBottom = Px(1.0 / 6);
    // The shadow cell (column 4) is dark on the first line, beside ABC ...
    EXPECT_EQ(InkCount(plain, Px(kLeft + 0.3), 0, Px(kLeft + 0.4), lineBottom), 0);
    EXPECT_GT(InkCount(shadow, Px(kLeft + 0.3), 0, Px(kLeft + 0.4), lineBottom), Px(0.04) * Px(0.1));
    // ... ABC is as it was, and the paper did not move: the next line is where it was.
    EXPECT_EQ(InkCount(plain, Px(kLeft), 0, Px(kLeft + 0.3), lineBottom),
              InkCount(shadow, Px(kLeft), 0, Px(kLeft + 0.3), lineBottom));
    EXPECT_EQ(InkRows(plain, Px(kLeft), Px(kLeft + 0.1)), InkRows(shadow, Px(kLeft), Px(kLeft + 0.1)));
}

TEST(EpsonPixels, BitImageSetsExactlyTheGivenDots) {
    const std::vector<std::uint8_t> pattern = {0x80, 0x01, 0xAA};
    // The columns of ESC L lie closer than a dot is wide, so there every other one is empty.
    for (const auto& [command, density, step] : {std::tuple{'K', 60.0, 1}, std::tuple{'L', 120.0, 2}}) {
        std::string s = "\r\n\x1b";
        s += command;
        s.push_back(static_cast<char>(pattern.size() * step));
        s.push_back('\0');
        for (std::uint8_t b : pattern) {
            s.push_back(static_cast<char>(b));
            if (step == 2) s.push_back('\0');
        }
        s += "\r\n";
        const Raster r = FirstSheet(Read(s), 600);
        for (std::size_t col = 0; col < pattern.size(); ++col) {
            for (int pin = 0; pin < 8; ++pin) {
                const int x = Px(kLeft + double(col * step) / density, 600);
                const int y = Px(1.0 / 6 + (pin + 0.5) * kPin, 600);
                EXPECT_EQ(Inked(r, x, y), (pattern[col] & (0x80 >> pin)) != 0)
                    << "ESC " << command << " column " << col << " pin " << pin;
            }
        }
        // Nothing beyond the columns sent, nothing on the line above.
        EXPECT_EQ(InkCount(r, Px(kLeft + 3.0 * step / density + 0.01, 600), 0, Px(kLeft + 0.2, 600), Px(0.4, 600)), 0);
        EXPECT_EQ(InkCount(r, 0, 0, Px(1, 600), Px(1.0 / 6 - 0.01, 600)), 0);
    }
}

TEST(EpsonPixels, SubscriptLettersAreHalfHeightAndSitLow) {
    const Raster normal = FirstSheet(Read("H\r\n"));
    const Raster sub = FirstSheet(Read("\x1bS\x01H\x1bT\r\n"));
    const Raster super = FirstSheet(Read(std::string("\x1bS\x00H\x1bT\r\n", 8)));
    const auto n = InkRows(normal, Px(kLeft), Px(kLeft + 0.1));
    const auto s = InkRows(sub, Px(kLeft), Px(kLeft + 0.1));
    const auto p = InkRows(super, Px(kLeft), Px(kLeft + 0.1));
    const double ratio = double(s.second - s.first) / (n.second - n.first);
    SCOPED_TRACE(testing::Message() << "normal " << n.first << "-" << n.second << " sub " << s.first << "-" << s.second
                                    << " super " << p.first << "-" << p.second);
    EXPECT_NEAR(ratio, 0.5, 0.1);
    EXPECT_NEAR(double(p.second - p.first) / (n.second - n.first), 0.5, 0.1);
    EXPECT_GT(s.first, n.first + (n.second - n.first) / 3);
    EXPECT_LT(p.second, n.second);
}

TEST(EpsonPixels, DownloadedGlyphReplacesTheBuiltInOne) {
    // 'A' redefined as four vertical bars.
    std::string define("\x1b&\x00" "AA\x8B", 6);
    define += std::string("\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00", 11);
    const Raster builtIn = FirstSheet(Read(define + "A\r\n"));
    const Raster loaded = FirstSheet(Read(define + std::string("\x1b%\x01\x00", 4) + "A\r\n"));
    const Raster back = FirstSheet(Read(define + std::string("\x1b%\x01\x00\x1b%\x00\x00", 8) + "A\r\n"));
    const int x = Px(kLeft + 0.5 / 120);
    const int top = Px(0.5 * kPin);
    EXPECT_FALSE(Inked(builtIn, x, top));  // the built-in A has no dot in its top left corner
    EXPECT_TRUE(Inked(loaded, x, top));
    EXPECT_EQ(InkCount(loaded, Px(kLeft + 1.5 / 120), 0, Px(kLeft + 2.5 / 120), Px(0.15)), 0);
    EXPECT_EQ(back.ink, builtIn.ink);
}

TEST(EpsonPixels, FxDownloadStreamPrintsLaterTextWithItsGlyphsAndNothingElse) {
    const std::string stream = EpsonFxDownloadStream();
    ASSERT_EQ(stream.size(), 2471u);
    const std::string text = "\xC9\xCD\xBB \xDA\xC4\xBF Stirpex \x81\x82\r\n";
    const Document withDownload = Read(stream + text);
    EXPECT_EQ(withDownload.unknownCodes, 0);
    EXPECT_TRUE(withDownload.notes.empty());
    // The download glyphs are the built-in ones: the page is the same as without it, so
    // nothing of the download itself printed.
    EXPECT_EQ(FirstSheet(withDownload).ink, FirstSheet(Read(text)).ink);
    // Every defined code prints with a downloaded glyph.
    std::size_t downloaded = 0;
    for (const GlyphMark& m : withDownload.forms[0].glyphs) downloaded += m.glyph >= 256;
    EXPECT_EQ(downloaded, 8u);  // the line characters and the accented letters
    // Control codes 1 and 16 print only once the download made them printable.
    EXPECT_TRUE(Read("\x01\x10").forms[0].glyphs.empty());
    EXPECT_EQ(Read(stream + "\x01\x10").forms[0].glyphs.size(), 2u);
}

TEST(EpsonPixels, FormFeedsMakePagesAndLongFormsRunOverSheets) {
    EXPECT_EQ(SheetLayout(Read("A\fB\fC\f")).size(), 3u);
    EXPECT_EQ(SheetLayout(Read("A\f\fC")).size(), 3u);  // a blank sheet between
    EXPECT_EQ(SheetLayout(Read("")).size(), 1u);
    std::string lines;
    for (int i = 0; i < 100; ++i) lines += "line\r\n";
    EXPECT_EQ(SheetLayout(Read(lines)).size(), 2u);  // 66 lines at 6 per inch fill a sheet
    EXPECT_EQ(SheetLayout(Read(std::string("\x1b\x43\x00\x06", 4) + lines)).size(), 3u);  // 6-inch pages
}

TEST(EpsonPixels, UnknownCodesAreSkippedAloneAndCounted) {
    const Document unknown = Read("\x1b~A\r\n");
    EXPECT_EQ(unknown.unknownCodes, 1);
    ASSERT_EQ(unknown.forms[0].glyphs.size(), 1u);
    EXPECT_EQ(unknown.forms[0].glyphs[0].code, 'A');
    // Documented codes are skipped by their length: ESC x takes one byte, ESC e two.
    const Document known = Read(std::string("\x1bx\x01\x1b" "e\x00\x05" "A", 8));
    EXPECT_EQ(known.unknownCodes, 0);
    ASSERT_EQ(known.forms[0].glyphs.size(), 1u);
    EXPECT_FLOAT_EQ(known.forms[0].glyphs[0].x, kLeft);
}

TEST(EpsonPixels, CodesTheSuiteSendsAreKnown) {
    // The default code groups (each sent as seven bytes, unused ones 0), the print strings,
    // the Panasonic graphic lines, the box chart's half-height section and the sideways
    // chart's line spacing.
    const std::string codes[] = {
        std::string("\x0f\0\0\0\0\0\0", 7), std::string("\x12\0\0\0\0\0\0", 7),
        std::string("\x1b" "E\0\0\0\0\0", 7), std::string("\x1b" "F\0\0\0\0\0", 7),
        std::string("\x1bS\0\0\0\0\0", 7), std::string("\x1bT\0\0\0\0\0", 7),
        "\x1b@", std::string("\x1bt\x01\x1b\x36", 5), "\x1b\x33\x12\x1bS\x01", "\x1b\x32\r\x0c",
        "\x1b\x30", "\x1b\x31", std::string("\x1bL\x02\0\xff\xff\x1bK\x01\0\x81", 12)};
    for (const std::string& code : codes) {
        const Document d = Read(code + "A");
        EXPECT_EQ(d.unknownCodes, 0) << testing::PrintToString(code);
        EXPECT_TRUE(d.notes.empty()) << testing::PrintToString(code);
        EXPECT_EQ(d.forms.back().glyphs.size(), 1u) << testing::PrintToString(code);
    }
}

TEST(EpsonPixels, CompressedAndRegularCodeGroupsChangeThePitch) {
    const Document d = Read("\x0f" "AB\x12" "CD");
    const auto& g = d.forms[0].glyphs;
    ASSERT_EQ(g.size(), 4u);
    EXPECT_NEAR(g[1].x - g[0].x, 1 / 17.16, 1e-6);
    EXPECT_NEAR(g[3].x - g[2].x, 0.1, 1e-6);
}

}  // namespace
}  // namespace sx::printing
