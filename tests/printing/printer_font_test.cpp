// The glyph table, SIDEWAYS.DTA and the Epson FX download come from the same shapes.
#include <gtest/gtest.h>

#include <filesystem>

#include "printing/epson_download.h"
#include "printing/printer_font.h"
#include "support/test_files.h"

namespace sx::printing {
namespace {

// The printer's own download definitions of the eleven line characters of the charts.
TEST(PrinterFont, LineCharactersAreThePrintersDownloadShapes) {
    struct Case {
        int code;
        std::uint8_t attribute;
        std::array<std::uint8_t, 11> columns;
    };
    const Case cases[] = {
        {179, 0x87, {0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {180, 0x87, {0x10, 0x00, 0x10, 0x00, 0x10, 0xEF, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {191, 0x87, {0x10, 0x00, 0x10, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {192, 0x8B, {0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x10, 0x00, 0x10}},
        {193, 0x8B, {0x10, 0x00, 0x10, 0x00, 0x10, 0xE0, 0x10, 0x00, 0x10, 0x00, 0x10}},
        {194, 0x8B, {0x10, 0x00, 0x10, 0x00, 0x10, 0x0F, 0x10, 0x00, 0x10, 0x00, 0x10}},
        {195, 0x8B, {0x00, 0x00, 0x00, 0x00, 0x00, 0xEF, 0x10, 0x00, 0x10, 0x00, 0x10}},
        {196, 0x8B, {0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10}},
        {197, 0x8B, {0x10, 0x00, 0x10, 0x00, 0x10, 0xEF, 0x10, 0x00, 0x10, 0x00, 0x10}},
        {217, 0x87, {0x10, 0x00, 0x10, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {218, 0x8B, {0x00, 0x00, 0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x10, 0x00, 0x10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kBuiltInGlyphs[c.code], (PrinterGlyph{c.attribute, c.columns})) << c.code;
    }
}

TEST(PrinterFont, NoPinFiresInTwoAdjacentHalfColumns) {
    for (int code = 0; code < 256; ++code) {
        if (code >= 219 && code <= 223) continue;  // solid blocks fill their cell on the page anyway
        const auto& cols = kBuiltInGlyphs[static_cast<std::size_t>(code)].columns;
        for (int c = 1; c < 11; ++c) EXPECT_EQ(cols[c] & cols[c - 1], 0) << "code " << code << " column " << c;
    }
}

TEST(PrinterFont, DownloadCoversTheDocumentedCodes) {
    const auto codes = EpsonDownloadCodes();
    EXPECT_EQ(codes.size(), 144u);
    EXPECT_EQ(codes.front(), 1);
    EXPECT_EQ(codes[16], 95);
    EXPECT_EQ(codes.back(), 254);
    const std::string s = EpsonFxDownloadStream();
    ASSERT_EQ(s.size(), 2471u);
    // The definition of 196 carries the table's glyph.
    const std::size_t at = 16 + 17 * static_cast<std::size_t>(std::find(codes.begin(), codes.end(), 196) - codes.begin());
    EXPECT_EQ(s.substr(at, 6), std::string("\x1b&\x00\xC4\xC4\x8B", 6));
    EXPECT_EQ(static_cast<std::uint8_t>(s[at + 6]), kBuiltInGlyphs[196].columns[0]);
    EXPECT_EQ(s.find('#'), std::string::npos);
}

class SidewaysFile : public testing::Test {
protected:
    std::string data =
        test_support::ReadBytes(std::filesystem::path(SX_SOURCE_DIR) / "assets" / "SIDEWAYS.DTA");
    std::uint8_t Byte(int glyph, int k) const {  // k = 1 (bottom row) .. 11 (top row)
        return static_cast<std::uint8_t>(data[static_cast<std::size_t>(glyph * 11 + k - 1)]);
    }
};

TEST_F(SidewaysFile, LettersAreTheTableGlyphsTurned) {
    ASSERT_EQ(data.size(), 1628u);
    for (int glyph = 0; glyph <= 136; ++glyph) {
        const PrinterGlyph& g = kBuiltInGlyphs[static_cast<std::size_t>(glyph + 32)];
        const int first = g.UpperPins() ? 0 : 1;
        for (int pin = 0; pin < 8; ++pin) {
            const int row = pin + first;  // 0 = top of the letter
            for (int col = 0; col < 6; ++col) {
                const bool printed = g.columns[static_cast<std::size_t>(2 * col)] & (0x80 >> pin);
                const bool sideways = Byte(glyph, 11 - row) & (0x80 >> col);
                EXPECT_EQ(printed, sideways) << "code " << glyph + 32 << " row " << row << " column " << col;
            }
        }
    }
}

TEST_F(SidewaysFile, LineCharactersReachTheCellEdges) {
    // 137 = 196: one row byte with all eight pins; 138 = 179: bit 3 from bottom to top.
    int full = 0;
    for (int k = 1; k <= 11; ++k) full += Byte(137, k) == 0xFF;
    EXPECT_EQ(full, 1);
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(Byte(138, k), 0x08) << k;
    // 139 = 192 (up and right): the vertical reaches the top, the horizontal the right edge.
    EXPECT_EQ(Byte(139, 11), 0x08);
    EXPECT_EQ(Byte(139, 1), 0x00);
    EXPECT_EQ(Byte(139, 6) & 0x01, 0x01);
}

}  // namespace
}  // namespace sx::printing
