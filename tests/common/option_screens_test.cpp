// The option screens on the scripted console: keys in, screen cells, beeps, the options
// file and the printer file out. A run whose keys run out while the screens are still
// open ends with ScriptExhausted; the test then looks at where the editor was waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/language_file.h"
#include "common/option_screens.h"
#include "common/option_fields.h"
#include "common/options_file.h"
#include "common/printer_test_page.h"
#include "common/program.h"
#include "files_fixture.h"
#include "platform/keys.h"

namespace sx {
namespace {

using testing_files::MakeTempDir;
using testing_files::ReadBytes;
using testing_files::WriteBytes;

// The same asset the language tests check; its texts supply the labels the screens are compared
// with.
const std::filesystem::path kLanguageAsset = std::filesystem::path(SX_SOURCE_DIR) / "assets" / "LANGUAGE.SXR";

// resize cuts a longer text as well as padding a shorter one, so Padded(x, 42) always has 42
// characters.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

class OptionScreensTest : public ::testing::Test {
protected:
    OptionScreensTest() {
        WriteBytes(dir / "LANGUAGE.SXR", ReadBytes(kLanguageAsset));
        // The language file is loaded first because SetDefaultOptions takes prog.Texts; the stored
        // data path is padded to 42, the width PathF shows from row 19 column 36.
        EXPECT_TRUE(LoadLanguageFile(prog));
        SetDefaultOptions(stored, true, prog.Texts);
        stored.PathF = Padded("C:\\SX\\", 42);
    }
    ~OptionScreensTest() override {
        // The error_code overload of remove_all keeps the destructor from throwing when removal
        // fails.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path OptionsFile() const { return dir / kOptionsFileName; }

    // Writes `stored` as the options file, with a remembered destination letter.
    void WriteStored(char destination = 'D') {
        std::string image = EncodeOptions(stored);
        // The destination letter is patched into the encoded image afterwards, so tests can see
        // whether saving blanks it again.
        image[kDestinationByteOffset] = destination;
        WriteBytes(OptionsFile(), image);
    }

    // The options as the file now holds them.
    Options Saved() {
        Options o;
        // EXPECT rather than ASSERT, because fatal assertions need a void function; after a failed
        // decode, o holds whatever DecodeOptions left in it.
        EXPECT_TRUE(DecodeOptions(ReadBytes(OptionsFile()), o));
        return o;
    }

    // Queues F1 for every screen before `screen`, then Down to the first field and Tab
    // to the field with the given index (0 = first).
    void GoTo(int screen, int field) {
        // F1 moves on to the next screen. Each screen opens at its command position, from which
        // Down reaches its first field.
        for (int s = 1; s < screen; ++s) con.Press(key::F(1));
        con.Press(key::Down);
        for (int i = 0; i < field; ++i) con.Press(key::Tab);
    }

    void LeaveAll(int fromScreen) {
        // F10 on each remaining screen: LeaveAll(1) presses it three times and LeaveAll(2) twice,
        // and leaving screen 3 writes the options file.
        for (int s = fromScreen; s <= 3; ++s) con.Press(key::F(10));
    }

    // Runs the screens on the queued keys; false when the keys ran out first.
    bool Finished() {
        try {
            // Every call runs the screens from the start on the keys still queued, and saved
            // changes only on a normal return.
            saved = RunOptionScreens(prog);
            return true;
        } catch (const ScriptExhausted&) {
            return false;
        }
    }

    // The field the editor waits in: row and first column.
    std::pair<int, int> Waiting() const { return {prog.FieldRow, prog.FieldColumn}; }

    // Members are initialised in declaration order, so dir exists before prog is built on it.
    std::filesystem::path dir = MakeTempDir();
    ScriptedConsole con;
    Program prog{con, dir, ProgramKind::Sxaa5};
    Options stored;
    bool saved = false;
};

// FormF 16 (rejected even by F1), then 15; DataF kept; FormB 4. The editor then waits in Date.
void QueueColourEdits(ScriptedConsole& con) {
    // Down from the command position reaches FormF.
    con.Press(key::Down);
    con.Type("16").Press(key::F(1));
    con.Press(key::Esc).Type("15").Press(key::Enter);
    // Tab passes DataF without editing it and reaches FormB.
    con.Press(key::Tab);
    con.Press(key::Esc).Type("4").Press(key::Enter);
}

TEST_F(OptionScreensTest, OutOfRangeColourBeepsAndStaysWhileEditedCopiesWait) {
    WriteStored();
    QueueColourEdits(con);
    ASSERT_FALSE(Finished());
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_EQ(Waiting(), std::make_pair(6, 36));  // Date, after FormB
    EXPECT_EQ(con.screen().Text(3, 35, 4), " 15 ");
    EXPECT_EQ(con.screen().Text(5, 35, 3), " 4 ");
    // While the screens are open they use the working colours: a field being edited is
    // black on grey, the others grey on black.
    EXPECT_EQ(prog.FormF, 7);
    EXPECT_EQ(prog.FormB, 0);
    EXPECT_EQ(prog.DataB, 0);
    // Row 6 column 36 is Date, where the editor waits; row 3 column 36 is FormF, which is no
    // longer being edited.
    EXPECT_EQ(con.screen().AttrAt(6, 36), 0x70);
    EXPECT_EQ(con.screen().AttrAt(3, 36), 0x07);
}

TEST_F(OptionScreensTest, EditedColoursTakeEffectWhenTheScreensAreLeft) {
    // The same edits, then F10 on all three screens: only now do the colours reach prog and the
    // file. DataB follows FormB to 4 though it was never edited, while DataF keeps the stored 7.
    WriteStored();
    QueueColourEdits(con);
    LeaveAll(1);
    ASSERT_TRUE(Finished());
    EXPECT_TRUE(saved);
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_EQ(prog.FormF, 15);
    EXPECT_EQ(prog.FormB, 4);
    EXPECT_EQ(prog.DataB, 4);
    EXPECT_EQ(prog.DataF, 7);
    const Options o = Saved();
    EXPECT_EQ(o.FormF, 15);
    EXPECT_EQ(o.FormB, 4);
    EXPECT_EQ(o.DataF, 7);
}

// One number typed into one field: whether it beeps and keeps the field, or is taken.
struct RangeCase {
    // Set on prog before the screens run, because the limits for the line characters depend on it.
    ProgramKind kind;
    int screen;
    // Counted by Tab from the first field, as in the list of field indexes further down.
    int field;
    const char* typed;
    int width;  // of the field: a one-character field ends when typed into
    // True when the value must beep and keep the editor in the field.
    bool rejected;
    int row;  // the field's place
    int column;
};

// gtest finds this by argument-dependent lookup, so a failing case prints its kind, screen, field
// and typed text.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << (c.kind == ProgramKind::Sxbox4 ? "box chart" : "ancestor reports") << ", screen " << c.screen << " field "
        << c.field << " typed \"" << c.typed << '"';
}

// Inherits the whole fixture, so every case starts from the default options and the asset's texts.
class OptionRangeTest : public OptionScreensTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OptionRangeTest, OutOfRangeBeepsAndEditsTheTypedValueAgain) {
    const RangeCase& c = GetParam();
    // The kind changes after the constructor has loaded the texts as SXAA5, so those texts stay as
    // SXAA5 recased them.
    prog.Kind = c.kind;
    WriteStored();
    GoTo(c.screen, c.field);
    con.Press(key::Esc).Type(c.typed);
    const std::string typed = c.typed;
    // A one-character field takes its character and moves on by itself, so Enter is pressed only
    // for wider fields; an extra Enter would act on the next field.
    if (c.width > 1) con.Press(key::Enter);
    ASSERT_FALSE(Finished());
    if (c.rejected) {
        EXPECT_EQ(con.Beeps(), 1) << typed;
        EXPECT_EQ(Waiting(), std::make_pair(c.row, c.column)) << typed;
        // Only the start is compared, because EditText holds the field padded to its width, as the
        // "1 " of the Menu test shows.
        EXPECT_EQ(prog.EditText.substr(0, typed.size()), typed);
    } else {
        EXPECT_EQ(con.Beeps(), 0) << typed;
        // An accepted value moves the editor on, away from the field's place.
        EXPECT_NE(Waiting(), std::make_pair(c.row, c.column)) << typed;
    }
}

// Field indexes: screen 1 FormF 0, Date 3, Month 4, Menu 11, Efcts 12, Outpt 13, Enter 14,
// NUMBR 15; screen 2 Vert 0, Down 4, LPT 6, Comp1 9, Comp2 10, Grfsp 40, CR&LF 41;
// screen 3 Label 2, Labl1 3, Vbar 12, Supr1 14, SupX7 27.
INSTANTIATE_TEST_SUITE_P(
    Fields, OptionRangeTest,
    ::testing::Values(RangeCase{ProgramKind::Sxaa5, 1, 0, "16", 2, true, 3, 36},
                      RangeCase{ProgramKind::Sxaa5, 1, 0, "-1", 2, true, 3, 36},
                      RangeCase{ProgramKind::Sxaa5, 1, 3, "10", 2, true, 6, 36},
                      RangeCase{ProgramKind::Sxaa5, 1, 4, "5", 1, true, 7, 36},
                      RangeCase{ProgramKind::Sxaa5, 1, 12, "2", 1, true, 15, 36},
                      RangeCase{ProgramKind::Sxaa5, 1, 13, "0", 1, true, 16, 36},
                      RangeCase{ProgramKind::Sxaa5, 1, 14, "2", 1, true, 17, 36},
                      RangeCase{ProgramKind::Sxaa5, 1, 15, "256", 3, true, 18, 36},
                      RangeCase{ProgramKind::Sxaa5, 1, 15, "255", 3, false, 18, 36},
                      // The line characters: 1-255 in the ancestor reports, 32-255 in the box chart.
                      RangeCase{ProgramKind::Sxaa5, 2, 0, "1", 3, false, 3, 36},
                      RangeCase{ProgramKind::Sxaa5, 2, 0, "0", 3, true, 3, 36},
                      RangeCase{ProgramKind::Sxbox4, 2, 0, "1", 3, true, 3, 36},
                      RangeCase{ProgramKind::Sxbox4, 2, 0, "31", 3, true, 3, 36},
                      RangeCase{ProgramKind::Sxbox4, 2, 0, "32", 3, false, 3, 36},
                      RangeCase{ProgramKind::Sxbox4, 2, 4, "31", 3, true, 7, 36},
                      RangeCase{ProgramKind::Sxaa5, 2, 0, "256", 3, true, 3, 36},
                      RangeCase{ProgramKind::Sxaa5, 2, 6, "3", 1, true, 9, 36},
                      RangeCase{ProgramKind::Sxaa5, 2, 10, "-1", 3, true, 12, 42},
                      RangeCase{ProgramKind::Sxaa5, 2, 10, "999", 3, false, 12, 42},
                      RangeCase{ProgramKind::Sxaa5, 2, 40, "-1", 2, true, 19, 36},
                      RangeCase{ProgramKind::Sxaa5, 2, 41, "4", 1, true, 20, 36},
                      // Screen 3: only the vertical bar and the superscript codes are checked.
                      RangeCase{ProgramKind::Sxaa5, 3, 2, "99", 2, false, 5, 36},
                      RangeCase{ProgramKind::Sxaa5, 3, 3, "9", 1, false, 6, 36},
                      RangeCase{ProgramKind::Sxaa5, 3, 12, "256", 3, true, 10, 36},
                      RangeCase{ProgramKind::Sxaa5, 3, 14, "256", 3, true, 12, 36},
                      RangeCase{ProgramKind::Sxaa5, 3, 27, "-5", 3, true, 13, 72}));

TEST_F(OptionScreensTest, MenuOutOfRangeBecomesOneWithoutABeep) {
    stored.Menu = 7;
    WriteStored();
    GoTo(1, 11);
    // 0 is out of range for Menu; it is replaced by 1 in prog, in EditText and on screen, without
    // a beep, and the field stays open.
    con.Press(key::Esc).Type("0").Press(key::Enter);
    ASSERT_FALSE(Finished());
    EXPECT_EQ(con.Beeps(), 0);
    EXPECT_EQ(Waiting(), std::make_pair(14, 36));  // Menu is edited again ...
    EXPECT_EQ(prog.EditText, "1 ");                // ... holding 1
    EXPECT_EQ(prog.Menu, 1);
    EXPECT_EQ(con.screen().Text(14, 36, 2), "1 ");
}

TEST_F(OptionScreensTest, MenuThirteenBecomesOneAndIsSaved) {
    stored.Menu = 7;
    WriteStored();
    GoTo(1, 11);
    // 13 also becomes 1; the second Enter accepts that 1 and moves on, and once the screens are
    // left, the 1 is what the file holds.
    con.Press(key::Esc).Type("13").Press(key::Enter).Press(key::Enter);
    LeaveAll(1);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(con.Beeps(), 0);
    EXPECT_EQ(Saved().Menu, 1);
}

// Where the editor waits after a walk through a screen's fields.
struct WalkCase {
    const char* name;
    // Each string is pressed as one key, so function keys and typed characters such as "x" can be
    // mixed.
    std::vector<std::string> keys;
    int row;
    int column;
};

// Prints only the case name.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class OptionWalkTest : public OptionScreensTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(OptionWalkTest, EndsInTheExpectedField) {
    WriteStored();
    // Each walk must end without a beep, because the keys only move between fields holding the
    // stored defaults.
    for (const std::string& k : GetParam().keys) con.Press(k);
    ASSERT_FALSE(Finished());
    EXPECT_EQ(Waiting(), std::make_pair(GetParam().row, GetParam().column));
    EXPECT_EQ(con.Beeps(), 0);
}

// Built once as strings so the key lists below stay short.
const std::string F1 = key::F(1);
const std::string F10 = key::F(10);

// The last argument names each case after its name field, so every name has to be a distinct valid
// test name. F10 on screen 1 opens screen 2 just as F1 does.
INSTANTIATE_TEST_SUITE_P(
    Fields, OptionWalkTest,
    ::testing::Values(
        WalkCase{"Screen1StartsAtTheCommandPosition", {}, 24, 78},
        WalkCase{"Screen1CommandUpGoesToPathF", {key::Up}, 19, 36},
        WalkCase{"Screen1CommandTabGoesToFormF", {key::Tab}, 3, 36},
        WalkCase{"Screen1CommandOtherKeyStays", {"x"}, 24, 78},
        WalkCase{"Screen1DownFromPathFWrapsToFormF", {key::Up, key::Down}, 3, 36},
        WalkCase{"Screen1UpFromFormFWrapsToPathF", {key::Down, key::Up}, 19, 36},
        WalkCase{"Screen1Othr5IsAtColumn34", {key::Down, key::Tab, key::Tab, key::Tab, key::Tab, key::Tab, key::Tab,
                                           key::Tab, key::Tab, key::Tab}, 12, 34},
        WalkCase{"Screen2StartsAtItsCommandPosition", {F10}, 25, 78},
        WalkCase{"Screen2CommandUpGoesToInit3", {F1, key::Up}, 23, 36},
        WalkCase{"Screen2DownFromInit3GoesToCommand", {F1, key::Up, key::Down}, 25, 78},
        WalkCase{"Screen2UpFromVertGoesToInit3", {F1, key::Down, key::Up}, 23, 36},
        WalkCase{"Screen2EnterMovesOnFromVert", {F1, key::Down, key::Enter}, 4, 36},
        WalkCase{"Screen2F1FromAFieldGoesToScreen3", {F1, key::Down, F1}, 24, 78},
        WalkCase{"Screen3CommandDownGoesToLast1", {F1, F1, key::Down}, 3, 36},
        WalkCase{"Screen3CommandUpGoesToSupX7", {F1, F1, key::Up}, 13, 72},
        WalkCase{"Screen3UpFromLast1GoesToCommand", {F1, F1, key::Down, key::Up}, 24, 78},
        WalkCase{"Screen3DownFromSupX7GoesToCommand", {F1, F1, key::Up, key::Down}, 24, 78},
        WalkCase{"Screen3LablFieldsAreSixColumnsApart", {F1, F1, key::Down, key::Tab, key::Tab, key::Tab, key::Tab}, 6,
                 42}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(OptionScreensTest, LeavingScreen3WritesTheWholeFileWithABlankDestination) {
    // Leaving writes kOptionsFileSize bytes equal to the encoded stored options; since the
    // destination byte is checked to be blank, EncodeOptions(stored) must hold a blank there too.
    WriteStored('D');
    LeaveAll(1);
    ASSERT_TRUE(Finished());
    EXPECT_TRUE(saved);
    const std::string bytes = ReadBytes(OptionsFile());
    ASSERT_EQ(bytes.size(), kOptionsFileSize);
    EXPECT_EQ(bytes[kDestinationByteOffset], ' ');
    EXPECT_EQ(bytes, EncodeOptions(stored));  // nothing else changed
    EXPECT_EQ(prog.FormF, 3);                 // the loaded colours are back
    EXPECT_EQ(prog.FormB, 1);
    EXPECT_EQ(prog.DataF, 7);
    EXPECT_EQ(prog.DataB, 1);
    // DataPath is PathF without its padding blanks.
    EXPECT_EQ(prog.DataPath, "C:\\SX\\");
    // Row 24, where screen 3 had its command line, is blank afterwards.
    EXPECT_EQ(con.screen().Text(24), std::string(80, ' '));
}

TEST_F(OptionScreensTest, TextAndNumberEditsAreSaved) {
    // Outpt and LPT are stored as 0 to show that they come back as 1.
    stored.Outpt = 0;
    stored.LPT = 0;
    WriteStored();
    // Up from screen 1's command position reaches PathF, the last field.
    con.Press(key::Up).Press(key::Esc).Type("D:\\DATA\\").Press(key::Enter);  // PathF
    con.Press(F1);
    // After F1 the editor is on screen 2, so GoTo(1, ...) presses no F1 and only moves within the
    // current screen; the same holds for screen 3 below.
    GoTo(1, 10);  // screen 2, Comp2
    con.Press(key::Esc).Type("300").Press(F1);
    GoTo(1, 0);  // screen 3, Last1
    con.Type("{");  // a one-character field: on to Last2
    // Tab from Last2 reaches Label; F1 on the last screen ends the run and saves.
    con.Press(key::Tab).Press(key::Esc).Type("42").Press(F1);  // Label
    ASSERT_TRUE(Finished());
    EXPECT_EQ(con.Beeps(), 0);
    const Options o = Saved();
    EXPECT_EQ(o.PathF, Padded("D:\\DATA\\", 42));
    EXPECT_EQ(prog.DataPath, "D:\\DATA\\");
    // Comp is indexed from 0, so Comp[1] is Comp2.
    EXPECT_EQ(o.Comp[1], 300);
    EXPECT_EQ(o.Last1, "{");
    EXPECT_EQ(o.Label, 42);
    EXPECT_EQ(o.Outpt, 1);  // 0 is shown and saved as 1
    EXPECT_EQ(o.LPT, 1);
    // Fields left alone keep their stored values.
    EXPECT_EQ(o.Clock, stored.Clock);
    EXPECT_EQ(o.Caplk, stored.Caplk);
}

TEST_F(OptionScreensTest, Screen1ShowsTheColourChartLabelsAndValues) {
    stored.Outpt = 0;
    WriteStored();
    ASSERT_FALSE(Finished());
    const Screen& s = con.screen();
    // Rows 3 to 10 each show colour n on the left and n+8 on the right, each drawn as character
    // 219 in that colour.
    for (int n = 0; n < 8; ++n) {
        const int row = 3 + n;
        EXPECT_EQ(s.Text(row, 48, 2), std::to_string(n) + "=");
        EXPECT_EQ(s.Get(row, 50).ch, 219);
        EXPECT_EQ(s.AttrAt(row, 50), n);
        EXPECT_EQ(s.AttrAt(row, 53), n);
        const std::string high = std::to_string(n + 8);
        // The high number ends at column 58, so its "=" is always at 59: "9=" starts at 58, "10="
        // at 57.
        EXPECT_EQ(s.Text(row, 59 - static_cast<int>(high.size()), static_cast<int>(high.size()) + 1), high + "=");
        EXPECT_EQ(s.Get(row, 63).ch, 219);
        EXPECT_EQ(s.AttrAt(row, 60), n + 8);
        // The labels keep attribute 7; only the blocks take colour n.
        EXPECT_EQ(s.AttrAt(row, 48), 7);
    }
    EXPECT_EQ(s.Text(1, 1, 34), prog.Texts.Text(106));
    EXPECT_EQ(s.Text(3, 1, 25), prog.Texts.Text(108));
    EXPECT_EQ(s.Text(24, 1, 71), prog.Texts.Text(129));
    EXPECT_EQ(s.Text(3, 35, 3), " 3 ");     // FormF
    EXPECT_EQ(s.Text(18, 35, 4), " 35 ");   // NUMBR
    EXPECT_EQ(s.Text(16, 35, 3), " 1 ");    // Outpt 0 shows as 1
    // Othr5 starts at column 34, one left of the other values, to match its shorter label room.
    EXPECT_EQ(s.Text(12, 34, 11), stored.Othr5);
    EXPECT_EQ(s.Text(19, 36, 42), stored.PathF);
    EXPECT_EQ(s.AttrAt(1, 1), 7);
}

TEST_F(OptionScreensTest, Screen2ShowsCodesInFramesAndLineCharacters) {
    // Comp2 at 300 shows a three-digit code filling its frame.
    stored.Comp = {15, 300, 0, 0, 0, 0, 0};
    WriteStored();
    con.Press(F1);
    ASSERT_FALSE(Finished());
    const Screen& s = con.screen();
    EXPECT_EQ(s.Text(2, 1, 27), prog.Texts.Text(131));
    // Vert appears both as a number and, at column 43, as the character with that code.
    EXPECT_EQ(s.Text(3, 35, 5), " 179 ");
    EXPECT_EQ(s.Get(3, 43).ch, 179);
    EXPECT_EQ(s.Get(4, 43).ch, 196);
    EXPECT_EQ(s.Get(7, 43).ch, 194);
    EXPECT_EQ(s.Text(12, 35, 12), "(15 ) (300) ");
    // Frames start every six columns from 35, so the seventh code's frame spans columns 71 to 75.
    EXPECT_EQ(s.Text(12, 69, 7), ") (0  )");
    EXPECT_EQ(s.AttrAt(12, 35), 3);
    EXPECT_EQ(s.AttrAt(12, 36), 7);
    EXPECT_EQ(s.Text(24, 61, 13), prog.Texts.Text(155));
    EXPECT_EQ(s.Text(25, 1, 69), prog.Texts.Text(154));
}

TEST_F(OptionScreensTest, Screen3ShowsTitleLabelsAndValues) {
    WriteStored();
    con.Press(F1).Press(F1);
    ASSERT_FALSE(Finished());
    const Screen& s = con.screen();
    EXPECT_EQ(s.Text(1), Padded("                  Option screen 3 ", 80));
    EXPECT_EQ(s.Text(2), std::string(80, ' '));
    EXPECT_EQ(s.Text(3, 1, 18), prog.Texts.Text(282));
    EXPECT_EQ(s.Text(13, 1, 21), prog.Texts.Text(292));
    EXPECT_EQ(s.Text(3, 36, 1), "[");
    // The six Labl values sit six columns apart from column 35, each in the three-character form
    // that ShownNumber gives.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.Text(6, 35 + 6 * i, 3), ShownNumber(stored.Labl[static_cast<std::size_t>(i)]));
    EXPECT_EQ(s.Text(12, 35, 9), " 27    83");
    EXPECT_EQ(s.Text(24, 1, 71), prog.Texts.Text(129));
}

// The page a printer with the default codes gets.
std::string ExpectedTestPage(const LanguageTexts& t, const std::string& compressed) {
    // Every block of the page is followed by E, two CR LF pairs, and the page starts and ends with
    // the regular code.
    const std::string E = "\r\n\r\n";
    // The codes are seven bytes, unused ones zero; the strings are built with explicit lengths
    // because they contain NUL bytes.
    const std::string regular("\x12\0\0\0\0\0\0", 7);
    const std::string boldOn("\x1b" "E\0\0\0\0\0", 7);
    const std::string boldOff("\x1b" "F\0\0\0\0\0", 7);
    // Texts 158, 159, 162 and 163 lose their trailing blanks, so exactly one blank joins each to
    // what follows.
    auto trim = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    return regular + E + E +
           " " + t.Text(156) + std::string(78, '\b') + t.Text(156) + E + E +
           " " + t.Text(157) + "\r " + t.Text(157) + E + E +
           " " + trim(t.Text(158)) + " " + boldOn + trim(t.Text(159)) + " " + boldOff + t.Text(160) + E + E +
           compressed + " " + t.Text(161) + E + E +
           " " + trim(t.Text(162)) + " " + boldOn + trim(t.Text(163)) + " " + boldOff + t.Text(164) + E + E +
           regular;
}

TEST_F(OptionScreensTest, TestPageGoesToThePrinterAndLeavesTheScreenAsItWas) {
    WriteStored();
    con.Press(F1);
    ASSERT_FALSE(Finished());
    // A snapshot of the whole screen, to compare with once the page has been printed.
    const ScreenMemory before = con.screen().Save();
    EXPECT_FALSE(std::filesystem::exists(dir / "LPT1.PRN"));

    // Finished() starts the screens from screen 1 again, so F1 has to be queued once more to reach
    // screen 2 before T.
    con.Press(F1).Type("T");
    ASSERT_FALSE(Finished());
    EXPECT_EQ(con.screen().Save(), before);
    EXPECT_EQ(Waiting(), std::make_pair(25, 78));
    EXPECT_EQ(con.Beeps(), 0);
    EXPECT_EQ(ReadBytes(dir / "LPT1.PRN"), ExpectedTestPage(prog.Texts, std::string("\x0f\0\0\0\0\0\0", 7)));

    // A lower-case t does the same.
    con.Press(F1).Type("t");
    ASSERT_FALSE(Finished());
    // The port file is appended to, so after a second page it holds twice the bytes.
    EXPECT_EQ(ReadBytes(dir / "LPT1.PRN").size(), 2 * PrinterTestPage(prog).size());
}

TEST_F(OptionScreensTest, TestPageUsesTheEditedCodesAndPortAndSkipsLargeCodes) {
    WriteStored();
    con.Press(F1);
    GoTo(1, 6);  // LPT
    // LPT is a one-character field: typing 2 already moves on to index 7.
    con.Press(key::Esc).Type("2");
    // Three Tabs from index 7 reach Comp2 at index 10.
    for (int i = 7; i < 10; ++i) con.Press(key::Tab);  // to Comp2
    con.Press(key::Esc).Type("300").Press(key::Up).Press(key::Up);  // Comp1, then Pause
    for (int i = 8; i >= 0; --i) con.Press(key::Up);                // to Vert, then Init3
    con.Press(key::Down);                                           // the command position
    con.Type("T");
    LeaveAll(2);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(con.Beeps(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "LPT1.PRN"));
    // The compressed code is now six bytes long instead of seven: Comp2's 300 is left out. The
    // page goes only to the edited port, LPT2.
    EXPECT_EQ(ReadBytes(dir / "LPT2.PRN"), ExpectedTestPage(prog.Texts, std::string("\x0f\0\0\0\0\0", 6)));
    EXPECT_EQ(Saved().Comp[1], 300);
    EXPECT_EQ(Saved().LPT, 2);
}

TEST_F(OptionScreensTest, TestPageOnAPortThatCannotOpenShowsWhyAndRestoresTheScreen) {
    WriteStored();
    // Points the first port into a directory that does not exist, so opening it fails.
    prog.Printers.lpt1 = (dir / "no-such-dir" / "printer").string();
    con.Press(F1);
    ASSERT_FALSE(Finished());
    const ScreenMemory before = con.screen().Save();
    con.Press(F1).Type("T").Press(key::Enter);  // Enter cuts the message's wait short
    ASSERT_FALSE(Finished());
    // One beep for the failed port, and the screen afterwards is exactly the one saved before T.
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_EQ(con.screen().Save(), before);
    EXPECT_EQ(Waiting(), std::make_pair(25, 78));
}

TEST_F(OptionScreensTest, AFileThatCannotBeReplacedIsReportedAndNotSaved) {
    // No options file is written here; a directory takes its name, and the file inside makes it
    // non-empty.
    std::filesystem::create_directory(OptionsFile());
    WriteBytes(OptionsFile() / "keep", "x");
    LeaveAll(1);
    con.Press(key::Enter);  // cuts the message's wait short
    ASSERT_TRUE(Finished());
    // saved is false, one beep reports the failure, and the directory is still there.
    EXPECT_FALSE(saved);
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(OptionsFile()));
}

}  // namespace
}  // namespace sx
