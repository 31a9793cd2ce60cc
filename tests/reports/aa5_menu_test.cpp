/*
 * Tests the menu program that starts the ancestor reports: its startup, the drawn menu, hot keys,
 * highlight movement, the Enter option, saving the destination byte and recovering from a wrong
 * data path, plus the free functions for path normalisation, switches, the default file name and
 * the attribute table. The fixture writes an options file and a two-person data set, then replaces
 * every menu action with a lambda that appends one letter to `ran`, so a test checks which action
 * ran without producing a report. The scripted console throws ScriptExhausted when its keys run
 * out, and Run turns that into nullopt, so a test can stop the program while it waits in the menu.
 */
#include <gtest/gtest.h>

#include "aa5_fixture.h"
#include "platform/keys.h"
#include "reports/aa5_run.h"
#include "support/no_write_rights.h"

namespace sx {
namespace {

using testing_aa5::Aa5Test;
using testing_aa5::ReadAll;

class Aa5MenuTest : public Aa5Test {
protected:
    // Every test starts with default options pointing at the data folder and two people, John and
    // Mary.
    Aa5MenuTest() {
        WriteOptionsFile(DataPath());
        MakeDataSet({{1, "John [Smith]"}, {2, "Mary [Jones]"}});
        actions.boxChart = [this](Aa5Program&) { ran += 'B'; };
        actions.multiPageChart = [this](Aa5Program&) { ran += 'M'; };
        actions.ahnentafel = [this](Aa5Program&) { ran += 'L'; };
        actions.printIndex = [this](Aa5Program&) { ran += 'P'; };
        actions.optionScreens = [this](Program&) { ran += 'O'; };
    }
    // Runs until the script ends; the outcome, or nothing when the script ran out.
    std::optional<Aa5Outcome> Run(const std::string& tail = "") {
        try {
            return RunAa5(prog, tail, actions);
        } catch (const ScriptExhausted&) {
            return std::nullopt;
        }
    }
    // The row whose cell at column 28 carries attribute 7 is taken as highlighted; 0 means no row
    // in 6 to 12 has it.
    int HighlightRow() const {
        for (int row = 6; row <= 12; ++row)
            if (con.screen().Get(row, 28).attr == 7) return row;
        return 0;
    }
    MenuActions actions;
    std::string ran;
};

TEST_F(Aa5MenuTest, StartsShowsMenuWithCountsAndStops) {
    con.Type("S");
    // "S" stops the program, so Run returns Ended rather than running out of script.
    EXPECT_EQ(Run(), Aa5Outcome::Ended);
    EXPECT_TRUE(Shows("L - ahnentafeL report"));
    EXPECT_TRUE(Shows(" 2 " + prog.Texts.Text(45)));
    EXPECT_TRUE(Shows(" 0 " + prog.Texts.Text(46)));
    // Row 5, column 25 must hold the frame corner, showing the stored frame image was drawn.
    EXPECT_EQ(con.screen().Get(5, 25).ch, 0xDA);  // the stored frame image
    EXPECT_EQ(con.screen().Get(8, 28).attr, MakeAttribute(4, 7));  // hot letter L in red
    EXPECT_EQ(con.screen().Get(8, 29).attr, MakeAttribute(0, 7));
    EXPECT_EQ(prog.StartDestination, 'P');
}

// The reports only read: a write-protected data set (a backup copy) starts the menu for a
// user without write rights.
TEST_F(Aa5MenuTest, AWriteProtectedDataSetIsReadByAUserWithoutWriteRights) {
    // Only the data folder is protected; the test directory itself is opened to everyone so the
    // run without write rights can reach it.
    test_support::WriteProtect(dir / "data");
    std::filesystem::permissions(dir, std::filesystem::perms::all);
    const int code = test_support::RunWithoutWriteRights([this] {
        con.Type("S");
        return Run() == Aa5Outcome::Ended && Shows(" 2 " + prog.Texts.Text(45)) ? 0 : 1;
    });
    // Owner rights come back before the fixture destructor runs, so remove_all can delete the data
    // folder.
    std::filesystem::permissions(dir / "data", std::filesystem::perms::owner_all);
    EXPECT_EQ(code, 0);
}

TEST_F(Aa5MenuTest, MenuItemsAndHotKeys) {
    // Each item is exactly 25 characters, and the first eight hot keys are listed in menu order
    // within a 40-character key string.
    for (const auto& item : MenuItems()) EXPECT_EQ(item.size(), 25u) << item;
    EXPECT_EQ(HotKeyString().substr(0, 8), "BMLPOSR ");
    EXPECT_EQ(HotKeyString().size(), 40u);
}

// With the Enter option at 0 a hot key starts its action at once; the script then runs out in the
// menu, so Run gives nullopt.
TEST_F(Aa5MenuTest, EnterOptionZeroStartsAtOnceOneOnlyMoves) {
    con.Type("m");
    EXPECT_FALSE(Run());
    EXPECT_EQ(ran, "M");

    ran.clear();
    // With the Enter option at 1 the same "m" only moves the highlight to row 7 and runs nothing.
    WriteOptionsFile(DataPath(), 1);
    ScriptedConsole second;
    Aa5Program withEnter(second, dir);
    second.Type("m");
    EXPECT_THROW(RunAa5(withEnter, "", actions), ScriptExhausted);
    EXPECT_EQ(ran, "");
    EXPECT_EQ(withEnter.MenuRow, 7);

    ScriptedConsole third;
    Aa5Program again(third, dir);
    third.Type("m").Press(key::Enter);  // m only moves; Enter starts the item it moved to
    EXPECT_THROW(RunAa5(again, "", actions), ScriptExhausted);
    EXPECT_EQ(ran, "M");
}

TEST_F(Aa5MenuTest, NineReturnsAndHighlightWraps) {
    // Up from the first row wraps to the last one, row 12.
    con.Press(key::Up);
    EXPECT_FALSE(Run());
    EXPECT_EQ(HighlightRow(), 12);
    con.Press(key::Down);
    // A second RunAa5Menu starts on row 6 again, so one Down lands on row 7.
    EXPECT_THROW(RunAa5Menu(prog, actions), ScriptExhausted);  // menu starts again on row 6
    EXPECT_EQ(HighlightRow(), 7);
    con.Type("9");
    EXPECT_EQ(RunAa5Menu(prog, actions), MenuExit::Return);
}

TEST_F(Aa5MenuTest, DestinationByteWrittenOnlyWhenChanged) {
    const std::string before = ReadAll(dir / "SXOPTION.DT5");
    // Four F9 presses bring the destination back to its starting value, so the options file must
    // stay byte for byte the same.
    for (int i = 0; i < 4; ++i) con.Press(key::F(9));
    con.Type("R");
    EXPECT_EQ(Run(), Aa5Outcome::RunMainProgram);
    EXPECT_EQ(ReadAll(dir / "SXOPTION.DT5"), before);

    ScriptedConsole second;
    Aa5Program again(second, dir);
    second.Press(key::F(9)).Type("R");
    EXPECT_EQ(RunAa5(again, "", actions), Aa5Outcome::RunMainProgram);
    const std::string after = ReadAll(dir / "SXOPTION.DT5");
    // The options file is 1980 bytes; one F9 press stores 'D' at offset 1975 and leaves every
    // earlier byte unchanged.
    ASSERT_EQ(after.size(), 1980u);
    EXPECT_EQ(after[1975], 'D');
    EXPECT_EQ(after.substr(0, 1975), before.substr(0, 1975));
}

TEST_F(Aa5MenuTest, WrongDataPathOpensOptionScreensUntilRight) {
    // The options point at a folder that does not exist, so startup offers the option screens
    // after Enter.
    WriteOptionsFile((dir / "nowhere").string());
    // The replacement action fixes the path and saves it; startup then finds the data, so the
    // screens run once and the menu follows.
    actions.optionScreens = [this](Program& p) {
        ran += 'O';
        p.PathF = DataPath();
        WriteOptions(p);
    };
    con.Press(key::Enter).Type("S");
    EXPECT_EQ(Run(), Aa5Outcome::Ended);
    EXPECT_EQ(ran, "O");
    EXPECT_EQ(prog.DataPath, DataPath());
}

TEST(Aa5Startup, DataPathNormalisation) {
    // Lower-case drive letters are upper-cased, directory paths gain a trailing separator, and an
    // empty path stays empty.
    const std::pair<std::string, std::string> cases[] = {
        {"c", "C:"},           {"C:\\DATA", "C:\\DATA\\"}, {"D", "D"},
        {"C:\\DATA\\", "C:\\DATA\\"}, {"/home/ann/sx", "/home/ann/sx/"}, {"", ""},
        {"b:", "B:"},          {"/tmp/", "/tmp/"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(NormaliseDataPath(in), out) << in;
}

TEST(Aa5Startup, SwitchesAndDefaultFileName) {
    EXPECT_TRUE(HasHelpSwitch("/h"));
    EXPECT_TRUE(HasHelpSwitch("/H /O"));
    // A help switch must stand alone: "/HX" is not "/H".
    EXPECT_FALSE(HasHelpSwitch("/HX"));
    EXPECT_TRUE(HasOptionsSwitch("/o"));
    // The name packs a two-digit day, a three-letter month and a two-digit year before ".TXT",
    // padded with blanks.
    EXPECT_EQ(DefaultOutputFileName(15, 3, 1992), "15MAR92.TXT          ");
    EXPECT_EQ(DefaultOutputFileName(1, 12, 2026), "01DEC26.TXT          ");
    // Each entry pairs two of the three colours as high and low nibble: 0x13 puts 1 above 3, and
    // 0x31 swaps them.
    const auto table = MenuAttributeTable(3, 1, 7);
    EXPECT_EQ(table[0], 0x13);
    EXPECT_EQ(table[1], 0x31);
    EXPECT_EQ(table[2], 0x70);
    EXPECT_EQ(table[3], 7);
    EXPECT_EQ(table[4], 0x17);
    EXPECT_EQ(table[5], 0x71);
}

TEST_F(Aa5Test, HelpSwitchWaitsForEnter) {
    WriteOptionsFile(DataPath());
    MakeDataSet({{1, "Ann [Lee]"}});
    MenuActions actions;
    actions.optionScreens = [](Program&) {};
    // "x" is not Enter, so the script ends while the help text waits and the menu is never drawn.
    con.Type("x");
    try {
        RunAa5(prog, "/h", actions);
    } catch (const ScriptExhausted&) {
    }
    EXPECT_TRUE(Shows(prog.Texts.Text(42)));
    EXPECT_FALSE(Shows("L - ahnentafeL"));  // still waiting: x is not Enter
}

}  // namespace
}  // namespace sx
