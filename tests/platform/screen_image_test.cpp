/*
 * Covers the screen image record: EncodeScreenImage with methods 0 to 2 must decode back to the
 * same planes and palette, hand-built runs must decode, and truncated or inconsistent records must
 * be refused. ImageDisplay then draws a decoded image onto a Screen at its stored place or at a
 * given row and column, takes colours from the image's palette or from the program's attribute
 * table, and adds a drop shadow only when there is room for it.
 */
#include <gtest/gtest.h>

#include "platform/screen_image.h"

namespace sx {
namespace {

// Builds a 6 x 3 image at row 3, column 5: 18 character bytes with "Hi" in the middle row. Without
// a palette every attribute is 0x1E. With one, the attributes are palette indices, all 2 except
// cell 8 (the H), which is 3. Index n reads palette[n-1], so 2 gives 0x4F and 3 gives 0x70.
DecodedImage Sample(bool palette) {
    DecodedImage img;
    img.top = 3;
    img.left = 5;
    img.width = 6;
    img.height = 3;
    img.hasPalette = palette;
    const std::string text = "\xC9\xCD\xCD\xCD\xCD\xBB\xBA Hi \xBA\xC8\xCD\xCD\xCD\xCD\xBC";
    img.chars.assign(text.begin(), text.end());
    img.attrs.assign(18, palette ? 2 : 0x1E);
    if (palette) {
        img.palette[1] = 0x4F;
        img.attrs[8] = 3;
        img.palette[2] = 0x70;
    }
    return img;
}

TEST(ScreenImage, EveryMethodRoundTrips) {
    // Every combination of method and palette must round-trip, so no method may lose the palette
    // or change a cell.
    for (bool palette : {false, true}) {
        for (int method = 0; method <= 2; ++method) {
            DecodedImage img = Sample(palette);
            auto back = DecodeScreenImage(EncodeScreenImage(img, method));
            ASSERT_TRUE(back) << "method " << method;
            EXPECT_EQ(back->chars, img.chars) << "method " << method;
            EXPECT_EQ(back->attrs, img.attrs) << "method " << method;
            EXPECT_EQ(back->palette, img.palette);
        }
    }
}

TEST(ScreenImage, DecodesHandMadeRuns) {
    // 1 x 4 image; characters by method 1 (run of 'A' x3 then 'B'); attributes by method
    // 2 with a byte escape 0xFF (run of 7 x4), and again with a word escape 0x1234.
    const std::string head("\x01\x01\x04\x01\x00", 5);
    const std::string chars("\x01\x03\x00\xC1\x03\x42", 6);
    const std::string attrsByte("\x02\x05\x00\xFF\x00\xFF\x04\x07", 8);
    const std::string attrsWord("\x02\x06\x00\x34\x12\x34\x12\x04\x07", 9);
    for (const std::string& attrs : {attrsByte, attrsWord}) {
        auto img = DecodeScreenImage(head + chars + attrs);
        ASSERT_TRUE(img);
        EXPECT_EQ(std::string(img->chars.begin(), img->chars.end()), "AAAB");
        EXPECT_EQ(img->attrs, (std::vector<std::uint8_t>{7, 7, 7, 7}));
    }
}

TEST(ScreenImage, MalformedRecordsAreRefused) {
    std::string good = EncodeScreenImage(Sample(false), 1);
    // Dropping only the last byte must already make the record unreadable.
    EXPECT_FALSE(DecodeScreenImage(good.substr(0, good.size() - 1)));
    EXPECT_FALSE(DecodeScreenImage(""));
    std::string wrongSize = good;
    wrongSize[2] = 7;  // width no longer matches the planes
    EXPECT_FALSE(DecodeScreenImage(wrongSize));
}

TEST(ScreenImage, DrawsAtStoredOrGivenPositionWithPaletteSource) {
    Screen screen;
    ImageDisplay display(screen);
    // The image carries its own position (3, 5), which is used when no row and column are passed.
    std::string stored = EncodeScreenImageSmallest(Sample(true));
    ASSERT_TRUE(display.ShowScreenImage(stored));
    EXPECT_EQ(screen.Get(3, 5).ch, 0xC9);
    EXPECT_EQ(screen.Get(3, 5).attr, 0x4F);  // index 2 from the image's own palette
    EXPECT_EQ(screen.Text(4, 7, 2), "Hi");
    EXPECT_EQ(screen.Get(4, 7).attr, 0x70);  // the H carries index 3
    // With program colours, an attribute index n looks up table[n-1]; the cells with index 2
    // therefore take table[1] = 0x2A.
    std::array<int, 20> table{};
    table[1] = 0x2A;
    display.SetAttributeTable(table);
    display.UseProgramColours();
    ASSERT_TRUE(display.ShowScreenImage(stored, 10, 20));
    EXPECT_EQ(screen.Get(10, 20).ch, 0xC9);
    EXPECT_EQ(screen.Get(10, 20).attr, 0x2A);
}

TEST(ScreenImage, DropShadowOnlyWhenItFits) {
    Screen screen;
    ImageDisplay display(screen);
    // The image covers rows 3-5 and columns 5-10. The shadow is expected in columns 11-12 from row
    // 4 to row 6, and on row 6 from column 7 to 12; cells outside it keep attribute 7.
    display.SetImageShadow(0, 8);
    screen.Put(4, 11, "xy", 0x17);
    ASSERT_TRUE(display.ShowDecoded(Sample(false)));  // rows 3-5, columns 5-10
    EXPECT_EQ(screen.Get(3, 11).attr, 7);              // first row has no shadow
    EXPECT_EQ(screen.Get(4, 11), (Cell{'x', 8}));      // character kept, attribute taken
    EXPECT_EQ(screen.Get(5, 12).attr, 8);
    EXPECT_EQ(screen.Get(6, 6).attr, 7);               // row below starts two columns right
    EXPECT_EQ(screen.Get(6, 7).attr, 8);
    EXPECT_EQ(screen.Get(6, 12).attr, 8);
    EXPECT_EQ(screen.Get(6, 13).attr, 7);

    Screen edge;
    ImageDisplay edgeDisplay(edge);
    edgeDisplay.SetImageShadow(177, 8);
    // Rows 23-25 leave no row below, so no part of the shadow, not even the side at column 76, is
    // drawn.
    ASSERT_TRUE(edgeDisplay.ShowDecoded(Sample(false), 23, 70));  // rows 23-25: no room below
    EXPECT_EQ(edge.Get(24, 76).attr, 7);
    EXPECT_EQ(edge.Get(24, 76).ch, ' ');
}

}  // namespace
}  // namespace sx
