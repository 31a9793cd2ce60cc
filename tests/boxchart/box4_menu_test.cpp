// The four-family chart program's start-up and menu on the scripted console, in a fresh
// directory with our LANGUAGE.SXR, an options file and a data set: the items and hot
// keys, the Enter option, "9", Stop's blank destination byte, Return, the attribute table
// of zeros, Caps Lock, and print strings code 20 through the chart's channel.
#include "boxchart/box4_menu.h"

#include <gtest/gtest.h>

#include <optional>

#include "../common/family_builder.h"
#include "common/language_file.h"
#include "common/options_file.h"
#include "common/print_strings.h"
#include "data/data_files.h"
#include "platform/keys.h"

namespace sx {
namespace {

using testing_family::ReadBytes;

class Box4MenuTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary directory holding the language file, an options file whose
    // data path points at dir/data, and a data set with one married couple. The setup uses its own
    // Program and ScriptedConsole, so none of its screen output or keys reach con. The menu
    // actions are replaced by recorders that append a letter to ran, so a test can check which
    // item ran without running the real item.
    Box4MenuTest() {
        std::filesystem::copy_file(std::filesystem::path(SX_SOURCE_DIR) / "assets" / "LANGUAGE.SXR",
                                   dir / "LANGUAGE.SXR");
        std::filesystem::create_directories(dir / "data");
        WriteOptionsFile();
        ScriptedConsole c;
        Program p(c, dir, ProgramKind::Sxbox4);
        EXPECT_TRUE(LoadLanguageFile(p));
        p.DataPath = DataPath();
        EXPECT_TRUE(CreateDataFiles(p));
        EXPECT_TRUE(OpenDataFiles(p));
        testing_family::FamilyBuilder f;
        f.Person(1, "John [Lee]");
        f.Person(2, "Ann [Lee]", 'F');
        f.Marry(1, 2);
        f.Write(p);
        CloseDataFiles(p, true);
        actions.boxChart = [this](Box4Program&) { ran += 'B'; };
        actions.printStrings = [this](Box4Program&) { ran += 'P'; };
        actions.epsonSetup = [this](Box4Program&) { ran += 'E'; };
        actions.optionScreens = [this](Program&) { ran += 'O'; };
    }
    // Removal uses an error_code, so a directory that cannot be deleted does not throw from the
    // destructor.
    ~Box4MenuTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The trailing slash matters: this exact string is stored as PathF and later compared with
    // DataPath after the path has been corrected.
    std::string DataPath() const { return (dir / "data").string() + "/"; }
    // Rewrites SXOPTION.DT5 from the defaults with the given Enter and Caplk values; a Box4Program
    // started afterwards reads them at start-up. A failed ASSERT here returns only from this
    // helper.
    void WriteOptionsFile(int enter = 0, int caplk = 0) {
        ScriptedConsole c;
        Program p(c, dir, ProgramKind::Sxbox4);
        ASSERT_TRUE(LoadLanguageFile(p));
        SetDefaultOptions(p, true, p.Texts);
        p.PathF = DataPath();
        p.Enter = enter;
        p.Caplk = caplk;
        ASSERT_EQ(WriteOptions(p), OptionsFileStatus::Ok);
    }
    // Returns nullopt when the key script runs out, which means the program was still waiting for
    // keys at the menu; tests use EXPECT_FALSE(Run(...)) to mean the run never left the menu.
    std::optional<Box4Outcome> Run(Box4Program& program) {
        try {
            return RunBox4(program, "", actions);
        } catch (const ScriptExhausted&) {
            return std::nullopt;
        }
    }
    // The highlighted item is found by its attribute 7 at column 28 on menu rows 10 to 15; 0 means
    // no row is highlighted.
    int HighlightRow() const {
        for (int row = 10; row <= 15; ++row)
            if (con.screen().Get(row, 28).attr == 7) return row;
        return 0;
    }
    bool Shows(const std::string& text) const {
        return testing_family::ScreenText(con.screen()).find(text) != std::string::npos;
    }

    std::filesystem::path dir = testing_family::MakeTempDir();
    ScriptedConsole con;
    Box4Program prog{con, dir};
    Box4Actions actions;
    std::string ran;
};

TEST_F(Box4MenuTest, MenuScreenItemsAndStartUpDifferences) {
    // Every menu item is padded to 25 characters, and the first seven hot keys are B, P, E, O, S,
    // R and a blank.
    for (const auto& item : Box4Menu().items) EXPECT_EQ(item.size(), 25u) << item;
    EXPECT_EQ(MenuHotKeys(Box4Menu().items).substr(0, 7), "BPEOSR ");
    con.Type("S");
    EXPECT_EQ(Run(prog), Box4Outcome::Ended);
    EXPECT_TRUE(Shows("SXBOX4 version 5.0"));
    EXPECT_TRUE(Shows("(Four family box chart)"));
    EXPECT_TRUE(Shows("The report is a maximum of 6 generations and 200 boxes horizontally"));
    EXPECT_TRUE(Shows(" 2 " + prog.Texts.Text(45)));
    EXPECT_TRUE(Shows(" 1 " + prog.Texts.Text(46)));
    EXPECT_EQ(con.screen().Text(10, 28, 13), "B - Box chart");
    EXPECT_EQ(con.screen().Text(15, 28, 17), "R - Return to ZA5");
    EXPECT_EQ(con.screen().Get(12, 28).attr, MakeAttribute(4, 7));  // hot letter E in red
    EXPECT_EQ(prog.AttributeTable[3], 0);  // entries the colours do not set are 0
    EXPECT_EQ(prog.AttributeTable[2], 0x70);
    EXPECT_TRUE(prog.Texts.Text(200).empty());  // texts 187-281 emptied
    ScriptedConsole c;
    Program english(c, dir, ProgramKind::Sxbox4);
    testing_family::LoadEnglishTexts(english);
    EXPECT_EQ(prog.Texts.Text(7), english.Texts.Text(7));  // text 7 as the file has it
    EXPECT_FALSE(prog.CapsLock);
}

// A lowercase s also stops the run. The options file stays 1980 bytes long, only byte 1975 (the
// destination letter) becomes a blank, and every earlier byte is unchanged.
TEST_F(Box4MenuTest, StopWritesABlankDestinationByte) {
    const std::string before = ReadBytes(dir / "SXOPTION.DT5");
    con.Press(key::F(9)).Type("s");
    EXPECT_EQ(Run(prog), Box4Outcome::Ended);
    const std::string after = ReadBytes(dir / "SXOPTION.DT5");
    ASSERT_EQ(after.size(), 1980u);
    EXPECT_EQ(after[1975], ' ');
    EXPECT_EQ(after.substr(0, 1975), before.substr(0, 1975));
}

// With four F9 presses before 9, the file stays byte for byte the same. A second run with two F9
// presses and r leaves 'A' at byte 1975. So the letter is written only when it has changed.
TEST_F(Box4MenuTest, NineAndReturnWriteTheLetterOnlyWhenChanged) {
    const std::string before = ReadBytes(dir / "SXOPTION.DT5");
    for (int i = 0; i < 4; ++i) con.Press(key::F(9));
    con.Type("9");
    EXPECT_EQ(Run(prog), Box4Outcome::RunMainProgram);
    EXPECT_EQ(ReadBytes(dir / "SXOPTION.DT5"), before);
    EXPECT_TRUE(Shows(prog.Texts.Text(51)));

    ScriptedConsole second;
    Box4Program again(second, dir);
    second.Press(key::F(9)).Press(key::F(9)).Type("r");
    EXPECT_EQ(RunBox4(again, "", actions), Box4Outcome::RunMainProgram);
    EXPECT_EQ(ReadBytes(dir / "SXOPTION.DT5")[1975], 'A');
}

// With Enter option 0 a hot key runs its item at once and the run then waits at the menu again.
// With option 1 the same key only moves the highlight, to row 12 (E is the third item from row
// 10), and a following Enter runs it.
TEST_F(Box4MenuTest, EnterOptionMovesTheHighlightAndEnterRunsTheItem) {
    con.Type("e");
    EXPECT_FALSE(Run(prog));
    EXPECT_EQ(ran, "E");  // Enter option 0: E runs at once

    ran.clear();
    WriteOptionsFile(1);
    ScriptedConsole second;
    Box4Program withEnter(second, dir);
    second.Type("e");
    EXPECT_THROW(RunBox4(withEnter, "", actions), ScriptExhausted);
    EXPECT_EQ(ran, "");
    EXPECT_EQ(withEnter.MenuRow, 12);

    ScriptedConsole third;
    Box4Program again(third, dir);
    third.Type("e").Press(key::Enter);
    EXPECT_THROW(RunBox4(again, "", actions), ScriptExhausted);
    EXPECT_EQ(ran, "E");
}

// Up from the first row (10) wraps to the last row (15). Up, Down, Down then goes 15, 10, 11. The
// unknown key x beeps once and runs nothing.
TEST_F(Box4MenuTest, HighlightWrapsAndOtherKeysBeep) {
    con.Press(key::Up);
    EXPECT_FALSE(Run(prog));
    EXPECT_EQ(HighlightRow(), 15);
    ScriptedConsole second;
    Box4Program again(second, dir);
    second.Press(key::Up).Press(key::Down).Press(key::Down).Type("x");
    EXPECT_FALSE(Run(again));
    EXPECT_EQ(again.MenuRow, 11);
    EXPECT_EQ(second.Beeps(), 1);
    EXPECT_EQ(ran, "");
}

// After the option screens return, the program starts again from the options file, so the start-up
// banner is shown a second time.
TEST_F(Box4MenuTest, OptionsRestartFromTheOptionsFileAndAWrongPathAsksForEnter) {
    con.Type("o").Type("S");
    EXPECT_EQ(Run(prog), Box4Outcome::Ended);
    EXPECT_EQ(ran, "O");
    EXPECT_TRUE(Shows("SXBOX4 version 5.0"));

    ran.clear();
    {
        ScriptedConsole c;
        Program p(c, dir, ProgramKind::Sxbox4);
        ASSERT_TRUE(LoadLanguageFile(p));
        SetDefaultOptions(p, true, p.Texts);
        // A path that does not exist (and has no trailing slash) makes start-up ask for a
        // correction. It waits for Enter alone, not Enter or Break, and then opens the option
        // screens, where this callback restores the path.
        p.PathF = (dir / "nowhere").string();
        ASSERT_EQ(WriteOptions(p), OptionsFileStatus::Ok);
    }
    actions.optionScreens = [this](Program& p) {
        ran += 'O';
        const std::string screen = testing_family::ScreenText(p.con.screen());
        EXPECT_NE(screen.find("Please correct PATH line on option screen 1."), std::string::npos);
        EXPECT_NE(screen.find("  Push enter "), std::string::npos);
        EXPECT_EQ(screen.find("Push enter or break"), std::string::npos);
        p.PathF = DataPath();
        WriteOptions(p);
    };
    ScriptedConsole second;
    Box4Program again(second, dir);
    second.Press(key::Enter).Type("S");
    EXPECT_EQ(RunBox4(again, "", actions), Box4Outcome::Ended);
    EXPECT_EQ(ran, "O");
    EXPECT_EQ(again.DataPath, DataPath());
}

TEST_F(Box4MenuTest, CapsLockOptionSwitchesCapsLockOn) {
    WriteOptionsFile(0, 1);
    con.Type("S");
    EXPECT_EQ(Run(prog), Box4Outcome::Ended);
    EXPECT_TRUE(prog.CapsLock);
}

// The Enter answers the output file question of the channel. The script then types code 20,
// followed by 99, and CODES.TXT must hold exactly the bytes sent for code 20.
TEST_F(Box4MenuTest, PrintStringsCodeTwentyGoesThroughTheChartChannel) {
    // The chart's channel open on a text file: code 20 goes there.
    prog.Destination = 'A';
    prog.OutputFileName = "CODES.TXT     ";
    ASSERT_TRUE(LoadLanguageFile(prog));
    con.Press(key::Enter);
    ASSERT_EQ(OpenReportChannel(prog, prog.ChartChannel, {}), ChannelStatus::Open);
    con.Type("20").Press(key::Enter).Type("99").Press(key::Enter);
    EXPECT_EQ(PrintStrings(prog, &prog.ChartChannel), PrintStringsResult::Done);
    ASSERT_TRUE(CloseReportChannel(prog, prog.ChartChannel));
    EXPECT_EQ(ReadBytes(dir / "CODES.TXT"), "\x1bt\x01\x1b" "6");
    EXPECT_TRUE(Shows(" Sent print string # 20"));
}

}  // namespace
}  // namespace sx
