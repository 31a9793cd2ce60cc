/*
 * Checks the scripted console that stands in for keyboard, screen, clock and mouse. Waits advance
 * a virtual clock instead of sleeping and are cut short by a queued key, which remains to be read.
 * Line input echoes at the cursor and edits with Backspace. Mouse events are consumed through
 * ReadKey but only change driver state after MouseReset. The screen slide and the bell pacer are
 * tested on the same virtual time.
 */
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/scripted_console.h"
#include "platform/screen_slide.h"

namespace sx {
namespace {

TEST(ScriptedConsole, WaitsCostNoTimeAndEndOnAKey) {
    ScriptedConsole con;
    // With no key queued, the wait runs out, returns false and moves the clock by about 4.
    EXPECT_FALSE(con.Wait(4));
    EXPECT_NEAR(con.Now(), 4.0, 0.05);
    con.Press(key::F(1));
    EXPECT_TRUE(con.Wait(3));  // cut short, the key stays
    EXPECT_EQ(con.ReadKey(), key::F(1));
    EXPECT_EQ(con.ReadKey(), "");
    // ReadKey on an empty script returns "", while WaitKey throws because it would block.
    EXPECT_THROW(con.WaitKey(), ScriptExhausted);
}

TEST(ScriptedConsole, LineInputEchoesAndTakesBackspace) {
    ScriptedConsole con;
    con.screen().Locate(23, 38);
    con.Type("C:\\SXX").Press(key::Backspace).Type("\\").Press(key::Enter);
    EXPECT_EQ(con.LineInput(), "C:\\SX\\");
    // Backspace removed the X, so the seventh cell is blank.
    EXPECT_EQ(con.screen().Text(23, 38, 7), "C:\\SX\\ ");
    EXPECT_EQ(con.screen().CursorRow(), 24);
}

TEST(Mouse, DriverStateFollowsEventsOnlyAfterReset) {
    ScriptedConsole con;
    con.MouseMove(3, 2).MouseDown(1);
    con.ReadKey();
    con.ReadKey();
    // Events read before a reset leave buttons and press counts at zero.
    EXPECT_EQ(con.MouseState().buttons, 0);  // not reset: nothing happens
    EXPECT_EQ(con.MouseButtonPress(1).count, 0);

    EXPECT_EQ(con.MouseReset(), -1);
    con.MouseSetPosition(100, 100);
    EXPECT_EQ(con.MouseState().column, 13);
    EXPECT_EQ(con.MouseState().row, 13);
    // Moving by (1, -1) takes column 13 to 14 and row 13 to 12, and the press x from 100 to 108.
    con.MouseMove(1, -1).MouseDown(1).MouseUp(1).MouseDown(2);
    for (int i = 0; i < 4; ++i) con.ReadKey();
    const MouseReading m = con.MouseState();
    EXPECT_EQ(m.column, 14);
    EXPECT_EQ(m.row, 12);
    EXPECT_EQ(m.buttons, 2);
    const ButtonPressReading left = con.MouseButtonPress(1);
    EXPECT_EQ(left.count, 1);
    EXPECT_EQ(left.x, 108);
    // The status is the buttons down when read: button 2, pressed last.
    EXPECT_EQ(left.status, 2);
    EXPECT_EQ(con.MouseButtonPress(1).count, 0);  // counted once

    ScriptedConsole noMouse(false, false);
    EXPECT_EQ(noMouse.MouseReset(), 0);
    noMouse.MouseSetPosition(100, 100);
    EXPECT_EQ(noMouse.MouseState().column, 0);
}

TEST(ScrollInScreen, NewScreenSlidesInAndKeepsZeroCells) {
    ScriptedConsole con;
    Screen& s = con.screen();
    s.Put(1, 1, "OLD TOP", 7);
    Screen next;
    next.Put(1, 1, "new top", 0x1F);
    next.Put(25, 1, "new bottom", 0x1F);
    ScreenMemory memory = next.Save();
    // Screen memory holds a character and an attribute per cell, so index 2 * 5 is the sixth cell
    // of row 1.
    memory[2 * 5] = 0;      // row 1, column 6 of the new screen: character 0 ...
    memory[2 * 5 + 1] = 0;  // ... and attribute 0: not written
    const double before = con.Now();
    ScrollInScreen(con, memory, 1000);
    // The skipped cell keeps the 'O' of "OLD TOP".
    EXPECT_EQ(s.Text(1, 1, 7), "new tOp");  // column 6 keeps what the display held
    EXPECT_EQ(s.Text(25, 1, 10), "new bottom");
    EXPECT_GT(con.Now(), before);  // the slide takes (virtual) time
}

}  // namespace
}  // namespace sx

namespace sx {
namespace {

TEST(BellPacer, RingsAtMostOncePerGapAndCounts) {
    BellPacer bell(250);
    const std::pair<std::int64_t, bool> asks[] = {
        {1000, true}, {1001, false}, {1249, false}, {1250, true}, {1300, false}, {5000, true}, {5000, false}};
    // With a 250 gap: 1000 rings, 1001 and 1249 are too soon, 1250 is exactly one gap later and
    // rings, 5000 rings once and a second 5000 does not; three rings in all.
    for (const auto& [now, rings] : asks) EXPECT_EQ(bell.MayRing(now), rings) << now;
    EXPECT_EQ(bell.Rung(), 3);
    // The first bell rings whatever the clock says.
    BellPacer early(250);
    EXPECT_TRUE(early.MayRing(0));
}

}  // namespace
}  // namespace sx
