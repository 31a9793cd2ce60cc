// Pixel tests of the HP PCL emulation.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace sx::printing {
namespace {

using namespace test;

TEST(HpPixels, LandscapeTurnsThePage) {
    const auto portrait = SheetLayout(Read("\x1b" "EAB\r\n", PrinterKind::Hp));
    const auto landscape = SheetLayout(Read("\x1b" "E\x1b&l1O" "AB\r\n", PrinterKind::Hp));
    ASSERT_EQ(portrait.size(), 1u);
    ASSERT_EQ(landscape.size(), 1u);
    EXPECT_LT(portrait[0].width, portrait[0].height);
    EXPECT_DOUBLE_EQ(landscape[0].width, 11.0);
    EXPECT_DOUBLE_EQ(landscape[0].height, 8.5);
    // Legal paper in landscape.
    const auto legal = SheetLayout(Read("\x1b&l1o3A" "AB", PrinterKind::Hp));
    EXPECT_DOUBLE_EQ(legal[0].width, 14.0);
}

TEST(HpPixels, PitchLinesPerInchAndHalfLineFeeds) {
    const Document d = Read("\x1b&l8D\x1b(s20H" "AB\r\nC\r\x1b=D\x1b(s6VE", PrinterKind::Hp);
    const auto& g = d.forms[0].glyphs;
    ASSERT_EQ(g.size(), 5u);
    EXPECT_NEAR(g[1].x - g[0].x, 1.0 / 20, 1e-6);   // 20 pitch
    EXPECT_NEAR(g[2].y - g[0].y, 1.0 / 8, 1e-6);    // 8 lines per inch
    EXPECT_NEAR(g[3].y - g[2].y, 1.0 / 16, 1e-6);   // half line feed
    EXPECT_NEAR(g[4].rowPitch, g[3].rowPitch / 2, 1e-6);  // 6-point letters: half height
    EXPECT_EQ(d.unknownCodes, 0);
}

TEST(HpPixels, HalfHeightLineCharactersJoinAtHalfLineFeeds) {
    // The second box-chart section on an HP printer: half-height letters, CR and ESC =.
    std::string s = "\x1b(s6V";
    for (int i = 0; i < 4; ++i) s += "\xB3\r\x1b=";
    const Raster r = FirstSheet(Read(s, PrinterKind::Hp));
    const int x = Px(0.25 + 0.05);
    const auto [top, bottom] = InkRows(r, x, x + 1);
    ASSERT_GE(top, 0);
    for (int y = top; y <= bottom; ++y) ASSERT_TRUE(Inked(r, x, y)) << "gap at y=" << y;
    EXPECT_GE(bottom - top, Px(4 * 1.0 / 12) - 2);
}

TEST(HpPixels, HalfHeightHorizontalLinesStayVisibleAtLowResolution) {
    // A one-pin line of a half-height letter is thinner than a pixel at 75 dpi; every one
    // of eight box tops at half line feeds must still leave a row of ink.
    std::string s = "\x1b(s6V";
    for (int i = 0; i < 8; ++i) s += "\xC4\xC4\xC4\xC4\r\x1b=";
    constexpr double dpi = 75;
    const Raster r = FirstSheet(Read(s, PrinterKind::Hp), dpi);
    const int x = Px(0.25 + 0.15, dpi);
    int runs = 0;
    for (int y = 0; y < r.height; ++y) runs += Inked(r, x, y) && (y == 0 || !Inked(r, x, y - 1));
    EXPECT_EQ(runs, 8);
}

TEST(HpPixels, FormFeedAndAFullPageStartNewSheets) {
    EXPECT_EQ(SheetLayout(Read("A\r\n\x0c" "B\r\n", PrinterKind::Hp)).size(), 2u);
    std::string lines;
    for (int i = 0; i < 70; ++i) lines += "x\r\n";
    // 60 lines fit between the margins at 6 lines per inch; with perforation skip off the
    // text runs on to the bottom of the sheet.
    EXPECT_EQ(SheetLayout(Read(lines, PrinterKind::Hp)).size(), 2u);
    EXPECT_EQ(SheetLayout(Read("\x1b&l0L\x1b&k6W" + lines.substr(0, 66 * 3), PrinterKind::Hp)).size(), 1u);
}

TEST(HpPixels, LinesRunningOverSheetsStayOneFormUntilAFormFeed) {
    // A box-chart section on landscape sheets with perforation skip off: 80 lines run over
    // two sheets, a form feed, then the second section. The poster shows each section's
    // sheets one below the other and the two sections side by side.
    std::string section;
    for (int i = 0; i < 80; ++i) section += "\xB3\r\n";
    const Document d = Read("\x1b" "E\x1b&l1O\x1b&l0L\x1b&k6W" + section + "\x0c" + section + "\x0c", PrinterKind::Hp);
    const auto sheets = SheetLayout(d);
    EXPECT_EQ(sheets.size(), 4u);
    const PageLayout poster = PosterLayout(d);
    ASSERT_EQ(poster.placements.size(), 2u);
    EXPECT_GT(poster.height, 8.5 + 1);
    EXPECT_GT(poster.placements[1].dx, 0);
    // The bar goes on at the top of the second sheet, right under the first sheet's lines.
    const Raster r = DrawPage(d, sheets[1], 75);
    const int x = Px(0.25 + 0.05, 75);
    EXPECT_GT(InkCount(r, x - 2, Px(0.5, 75), x + 3, Px(1.0, 75)), 0);
}

TEST(HpPixels, BoxChartSetUpCodesAreKnown) {
    const Document d = Read("\x1b" "E\x1b&l0O\x1b&l1O\x1b&l7.27C\x1b&l5.55C\x1b&l6D\x1b&l7D\x1b(10U\x1b&l0L\x1b&k6W"
                            "\x1b(s16H\x1b(s20H\x1b&l3A\x1b(s6V" "A\r\x1b=",
                            PrinterKind::Hp);
    EXPECT_EQ(d.unknownCodes, 0);
    EXPECT_TRUE(d.notes.empty());
}

TEST(HpPixels, AutomaticChoiceFindsPclCodes) {
    EXPECT_TRUE(LooksLikeHp(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("\x1b" "E"), 2)));
    const std::string pcl = "text\x1b&l1O";
    EXPECT_TRUE(LooksLikeHp({reinterpret_cast<const std::uint8_t*>(pcl.data()), pcl.size()}));
    // The Epson download definition ESC & 0 is not PCL.
    const std::string epson("\x1b&\x00\x41\x41", 5);
    EXPECT_FALSE(LooksLikeHp({reinterpret_cast<const std::uint8_t*>(epson.data()), epson.size()}));
}

}  // namespace
}  // namespace sx::printing
