/*
 * Checks Screen's text behaviour: Print wraps at column 80 and scrolls only rows 1 to 24, leaving
 * row 25 alone. Save stores two bytes per cell, row by row. MakeAttribute turns a foreground above
 * 15 into blink.
 */
#include <gtest/gtest.h>

#include "platform/screen.h"

namespace sx {
namespace {

TEST(Screen, PrintWrapsAndScrollsRowsOneTo24Only) {
    Screen s;
    s.Put(25, 1, "status");
    s.Locate(24, 79);
    s.Print("abc", false);
    // "ab" fill columns 79-80, "c" wraps: row 24 scrolls up to 23.
    EXPECT_EQ(s.Text(23, 79, 2), "ab");
    EXPECT_EQ(s.Text(24, 1, 1), "c");
    EXPECT_EQ(s.Text(25, 1, 6), "status");
    EXPECT_EQ(s.CursorRow(), 24);
    EXPECT_EQ(s.CursorCol(), 2);
}

TEST(Screen, SaveRestoreUsesVideoMemoryLayout) {
    Screen s;
    s.Put(2, 3, "X", 0x1E);
    ScreenMemory m = s.Save();
    // Row 2, column 3 sits at byte ((2-1)*80 + (3-1))*2 = (80+2)*2 = 164, with its attribute in
    // the byte after.
    EXPECT_EQ(m[(80 + 2) * 2], 'X');
    EXPECT_EQ(m[(80 + 2) * 2 + 1], 0x1E);
    Screen t;
    t.Restore(m);
    EXPECT_EQ(t.Get(2, 3), (Cell{'X', 0x1E}));
}

TEST(Screen, MakeAttributeBlinksAboveFifteen) {
    // Foreground 20 becomes 20-16 = 4 plus the blink bit 128, plus background 1*16, giving 148 =
    // 9*16+4.
    EXPECT_EQ(MakeAttribute(20, 1), 9 * 16 + 4);
    EXPECT_EQ(MakeAttribute(7, 0), 7);
    EXPECT_EQ(MakeAttribute(15, 1), 0x1F);
}

}  // namespace
}  // namespace sx
