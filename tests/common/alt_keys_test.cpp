/*
 * Checks the Alt-key macro layer: how an extended key code maps to a table index, the 78-character
 * text each index holds, how a field and its cursor become a macro text, and how ALTKEYS.DT5 is
 * loaded, recreated and written. The file holds 38 records of 81 bytes, and record k belongs to
 * index k + 15. The file tests run on EditorTest, which gives each test a fresh directory, a
 * scripted console and a program. Some tests then drive EditField to show that a loaded or stored
 * macro types into a field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/alt_keys.h"
#include "common/field_editor.h"
#include "field_editor_fixture.h"
#include "platform/keys.h"

namespace sx {
namespace {

using testing_editor::EditorTest;
using testing_editor::ReadBytes;
using testing_editor::WriteBytes;

// Builds one record as the file holds it: the text padded or cut to 78 bytes, then "*" and CR LF,
// 81 bytes in all. For example, "JONES<" gives "JONES<", 72 blanks and "*\r\n".
std::string Record(const std::string& text) {
    std::string r = text;
    r.resize(78, ' ');
    return r + "*\r\n";
}

// This is the file the loader writes when it initialises: 38 records whose text is only "<", 38 ×
// 81 = 3078 bytes.
std::string EmptyFile() {
    std::string bytes;
    for (int i = 0; i < 38; ++i) bytes += Record("<");
    return bytes;
}

TEST(AltKeyIndex, MapsEveryMacroKeyCodeAndNothingElse) {
    struct Case {
        int code;
        int index;
    };
    // Codes 16 to 53 map to themselves, and codes 120 to 131 map to indexes inside that range. The
    // neighbours 15, 54 and 132, and the codes between 54 and 119, give 0, which the tests use as
    // "no macro key".
    const std::vector<Case> cases = {
        {15, 0},  {16, 16}, {25, 25}, {26, 26}, {38, 38},  {39, 39},  {44, 44},  {50, 50},
        {53, 53}, {54, 0},  {59, 0},  {105, 0}, {113, 0},  {119, 0},  {120, 26}, {123, 29},
        {124, 39}, {128, 43}, {129, 51}, {131, 53}, {132, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AltKeyIndex(ExtendedKey(static_cast<std::uint8_t>(c.code))), c.index) << c.code;
    // Plain characters, a lone control byte and an empty key are no macro keys either.
    EXPECT_EQ(AltKeyIndex("Q"), 0);
    EXPECT_EQ(AltKeyIndex(std::string(1, '\x10')), 0);
    EXPECT_EQ(AltKeyIndex(""), 0);
    // The keyboard's Alt keys reach their records: Alt+S record 16, Alt+1 record 11,
    // Alt+5 record 24, Alt+0 record 36, Alt+= record 38.
    EXPECT_EQ(AltKeyIndex(key::Alt('S')) - 15, 16);
    // Subtracting 15 turns an index into its 1-based file record, so indexes 16 to 53 are records
    // 1 to 38.
    EXPECT_EQ(AltKeyIndex(key::Alt('1')) - 15, 11);
    EXPECT_EQ(AltKeyIndex(key::Alt('5')) - 15, 24);
    EXPECT_EQ(AltKeyIndex(key::Alt('0')) - 15, 36);
    EXPECT_EQ(AltKeyIndex(key::Alt('=')) - 15, 38);
}

TEST(AltKeyTexts, StartEmptyAndRejectIndexesOutsideTheKeys) {
    AltKeyTexts table;
    // A fresh table holds EmptyKey in each slot: "<" and 77 blanks. Indexes 15 and 54, just
    // outside the keys, throw out_of_range.
    EXPECT_EQ(table[16], "<" + std::string(77, ' '));
    EXPECT_EQ(table[53].size(), 78u);
    EXPECT_THROW(table[15], std::out_of_range);
    EXPECT_THROW(table[54], std::out_of_range);
}

TEST(MacroTextFromField, TakesTheTextOrTheBlanksUpToTheCursor) {
    struct Case {
        std::string field;
        int pos;
        std::string macro;
    };
    // For "SMITH     " at cursor 8, the text ends at position 5 and blanks 6 and 7 lie before the
    // cursor, giving "SMITH  <". At cursor 3 the text reaches past the cursor, so all of "SMITH"
    // is kept. The 80-byte field is cut to 78 X's, which leaves no room for "<".
    const std::vector<Case> cases = {
        {"SMITH     ", 6, "SMITH<"},
        {"SMITH     ", 3, "SMITH<"},  // the text reaches past the cursor: all of it
        {"SMITH     ", 8, "SMITH  <"},
        {"     ", 3, "  <"},
        {"     ", 1, "<"},
        {"A\rB\x01 ", 5, "A B <"},  // control bytes never reach a macro
        {std::string(80, 'X'), 81, std::string(78, 'X')},
    };
    for (const Case& c : cases) {
        std::string expected = c.macro;
        // Expectations are written short and padded here, because every macro text is 78 bytes.
        expected.resize(78, ' ');
        EXPECT_EQ(MacroTextFromField(c.field, c.pos), expected) << c.field << " " << c.pos;
    }
}

class AltKeysFileTest : public EditorTest {};

TEST_F(AltKeysFileTest, AMissingFileIsCreatedWithEmptyKeys) {
    // With no file, LoadAltKeys writes a complete empty file and reports Initialised. The last
    // check shows that no temporary file remains beside it.
    EXPECT_EQ(LoadAltKeys(prog), AltKeysLoad::Initialised);
    EXPECT_EQ(ReadBytes(AltKeysFile()), EmptyFile());
    EXPECT_EQ(prog.AltKeyTable[31], "<" + std::string(77, ' '));
    EXPECT_FALSE(std::filesystem::exists(dir / "ALTKEYS.DT5.tmp"));
}

TEST_F(AltKeysFileTest, AShortFileIsReinitialisedLosingItsMacros) {
    std::string bytes = EmptyFile();
    bytes.replace(0, 81, Record("JONES<"));
    bytes.pop_back();  // 3077 bytes
    WriteBytes(AltKeysFile(), bytes);
    // The stale entry set before loading must come back as EmptyKey, so reinitialising also clears
    // the in-memory table.
    prog.AltKeyTable[16] = "OLD<" + std::string(74, ' ');
    EXPECT_EQ(LoadAltKeys(prog), AltKeysLoad::Initialised);
    EXPECT_EQ(ReadBytes(AltKeysFile()), EmptyFile());
    EXPECT_EQ(prog.AltKeyTable[16], AltKeyTexts::EmptyKey());
}

TEST_F(AltKeysFileTest, ACompleteFileIsReadRecordByRecord) {
    std::string bytes = EmptyFile();
    bytes.replace(0, 81, Record("JONES<"));          // record 1: Alt+Q
    bytes.replace(15 * 81, 81, Record("SMITH<x"));   // record 16: Alt+S
    bytes.replace(37 * 81, 81, Record("Ende<"));     // record 38: Alt+=
    // Bytes past record 38 are ignored on load and stay in the file.
    bytes += "extra bytes after record 38";
    WriteBytes(AltKeysFile(), bytes);
    EXPECT_EQ(LoadAltKeys(prog), AltKeysLoad::Loaded);
    // Record 1 lands at index 16, record 16 at 31 and record 38 at 53. The "x" after "<" is kept
    // in the table text.
    EXPECT_EQ(prog.AltKeyTable[16], Record("JONES<").substr(0, 78));
    EXPECT_EQ(prog.AltKeyTable[31], Record("SMITH<x").substr(0, 78));
    EXPECT_EQ(prog.AltKeyTable[53], Record("Ende<").substr(0, 78));
    EXPECT_EQ(prog.AltKeyTable[17], AltKeyTexts::EmptyKey());
    EXPECT_EQ(ReadBytes(AltKeysFile()), bytes);  // a complete file is only read

    Field(5, 10, "          ");
    con.Press(key::Alt('S')).Press(key::Enter);
    EditField(prog);
    // The field receives only the text before "<", so the "x" never reaches it and the cursor-tail
    // blanks stay.
    EXPECT_EQ(prog.EditText, "SMITH     ");  // up to the "<" only
}

TEST_F(AltKeysFileTest, ALowerCaseFileNameIsFound) {
    std::string bytes = EmptyFile();
    bytes.replace(0, 81, Record("JONES<"));
    // The loader also finds the file under the lower-case name.
    WriteBytes(dir / "altkeys.dt5", bytes);
    EXPECT_EQ(LoadAltKeys(prog), AltKeysLoad::Loaded);
    EXPECT_EQ(prog.AltKeyTable[16].substr(0, 6), "JONES<");
}

TEST_F(AltKeysFileTest, ABinaryFileIsKeptButNeverTypesControlBytes) {
    // A 3078-byte file without any "*\r\n" markers still loads as complete. Control bytes become
    // blanks in the table, so "AB\r\nC\x01\x1b<" reads as "AB  C  <".
    std::string bytes(3078, '\0');
    bytes.replace(0, 8, std::string("AB\r\nC\x01\x1b<", 8));
    bytes[81] = '\xff';  // record 2: a CP437 character stays
    WriteBytes(AltKeysFile(), bytes);
    EXPECT_EQ(LoadAltKeys(prog), AltKeysLoad::Loaded);
    EXPECT_EQ(ReadBytes(AltKeysFile()), bytes);
    EXPECT_EQ(prog.AltKeyTable[16], "AB  C  <" + std::string(70, ' '));
    // Record 2 starts at offset 81 and fills index 17. Its zero bytes read as blanks, while the
    // 0xFF byte is kept.
    EXPECT_EQ(prog.AltKeyTable[17], "\xff" + std::string(77, ' '));

    Field(5, 10, "..........");
    con.Press(key::Alt('Q')).Press(key::Alt('R')).Press(key::Alt('W')).Press(key::Enter);
    EditField(prog);
    // Alt+Q types "AB  C  ", Alt+R (all zero bytes: nothing), Alt+W the 0xFF.
    EXPECT_EQ(prog.EditText, "AB  C  \xff..");
}

TEST_F(AltKeysFileTest, AltF10WritesOneRecordInPlaceIntoACompleteFile) {
    std::string bytes = EmptyFile();
    bytes.replace(0, 81, Record("JONES<"));
    WriteBytes(AltKeysFile(), bytes);
    // The program did not load the file (as the copying programs): its other macros
    // stay in the file.
    EXPECT_TRUE(StoreAltKey(prog, 31, "SMITH<" + std::string(72, ' ')));
    bytes.replace(15 * 81, 81, Record("SMITH<"));
    EXPECT_EQ(ReadBytes(AltKeysFile()), bytes);
}

TEST_F(AltKeysFileTest, AltF10OnAShortFileWritesTheWholeTable) {
    // A 5-byte file is too short for an in-place write. StoreAltKey therefore writes all 38
    // records from the program table, both the index 16 entry set here and the new index 17 text.
    WriteBytes(AltKeysFile(), "short");
    prog.AltKeyTable[16] = Record("JONES<").substr(0, 78);
    EXPECT_TRUE(StoreAltKey(prog, 17, "WEST<" + std::string(73, ' ')));
    std::string expected = EmptyFile();
    expected.replace(0, 81, Record("JONES<"));
    expected.replace(81, 81, Record("WEST<"));
    EXPECT_EQ(ReadBytes(AltKeysFile()), expected);
}

TEST_F(AltKeysFileTest, AnUnwritableDirectoryLeavesEmptyKeysAndBeepsOnAltF10) {
    // The directory does not exist, so the file can be neither read nor created. LoadAltKeys
    // reports Unavailable and resets the table to empty keys.
    prog.CurrentDir = dir / "missing";
    prog.AltKeyTable[16] = Record("JONES<").substr(0, 78);
    EXPECT_EQ(LoadAltKeys(prog), AltKeysLoad::Unavailable);
    EXPECT_EQ(prog.AltKeyTable[16], AltKeyTexts::EmptyKey());

    Field(5, 10, "SMITH     ");
    // Alt-F10 then Alt+S tries to store "SMITH<". The write fails with one beep, yet the table
    // entry is set.
    con.Press(key::End).Press(key::AltF10).Press(key::Alt('S')).Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(con.Beeps(), 1);
    // The macro still works for the rest of the run.
    EXPECT_EQ(prog.AltKeyTable[31].substr(0, 6), "SMITH<");
}

}  // namespace
}  // namespace sx
