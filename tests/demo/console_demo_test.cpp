/*
 * Runs RunConsoleDemo on a ScriptedConsole loaded with queued keys, then checks its return value,
 * whether all input was read, and the screen cells it drew. Once the script runs out, the demo
 * throws ScriptExhausted, which lets a test inspect the screen mid-run.
 */
#include <gtest/gtest.h>

#include "demo/console_demo.h"
#include "platform/keys.h"
#include "platform/scripted_console.h"

namespace sx {
namespace {

TEST(ConsoleDemo, ShowsFrameNamesKeysAndEnds) {
    ScriptedConsole con;
    Program prog(con, ".", ProgramKind::Tool);
    // F10 is the last queued key, so the expected 0 return with nothing pending shows the demo
    // stops on it.
    con.Press(key::F(1)).Press(key::Alt('x')).Type("Hi").Press(key::F(10));
    EXPECT_EQ(RunConsoleDemo(prog), 0);
    EXPECT_FALSE(con.Pending());
}

TEST(ConsoleDemo, ScreenWhileRunning) {
    ScriptedConsole con;
    Program prog(con, ".", ProgramKind::Tool);
    con.Press(key::AltF2).Type("Ab");
    EXPECT_THROW(RunConsoleDemo(prog), ScriptExhausted);  // stopped while waiting for a key
    const Screen& s = con.screen();
    EXPECT_EQ(s.Get(4, 16).ch, 0xC9);                      // frame corner from the stored image
    EXPECT_EQ(s.Get(4, 16).attr, MakeAttribute(3, 1));
    EXPECT_EQ(s.Get(5, 20).attr, MakeAttribute(1, 3));     // title bar reversed
    EXPECT_EQ(s.Get(12, 20).attr, 8);                      // drop shadow below the frame
    // The key line shows the last typed key, b, with its character code 98.
    EXPECT_EQ(s.Text(9, 18, 19), "Key: b   codes: 98 ");
    EXPECT_EQ(s.Text(10, 24, 3), "Ab ");
    EXPECT_EQ(s.Get(10, 24).attr, MakeAttribute(1, 7));    // field in reversed data colours
    // The cursor sits after the two typed characters: field start 24 plus 2 gives 26.
    EXPECT_EQ(s.CursorCol(), 26);
}

TEST(KeyName, NamesThePcKeys) {
    const std::pair<std::string, std::string> cases[] = {
        {key::F(1), "F1"},          {key::CtrlF1, "Ctrl-F1"},  {key::AltF2, "Alt-F2"},
        {key::AltF10, "Alt-F10"},   {key::Alt('q'), "Alt-Q"},  {key::Alt('0'), "Alt-0"},
        {key::Alt('-'), "Alt--"},   {key::Alt('='), "Alt-="},  {key::ShiftTab, "Shift-Tab"},
        {key::PgDn, "PgDn"},        {key::Enter, "Enter"},     {std::string(1, '\x01'), "Ctrl-A"},
        {std::string(1, '\x82'), "\x82"}};
    // Byte 0x01 is named Ctrl-A, while the single byte 0x82 has no name and comes back unchanged.
    for (const auto& [k, name] : cases) EXPECT_EQ(KeyName(k), name);
}

}  // namespace
}  // namespace sx
