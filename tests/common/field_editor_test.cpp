/*
 * Drives EditField through the scripted console and checks the program state it leaves: ExitCode
 * for the ending key, EditText, FieldLength, FieldColumn for the cursor, beeps and the screen
 * cells. Each test places a field with Field, queues keys and mouse events on con, and calls
 * EditField, which consumes them until an ending key. Tests that stop mid-edit let the script run
 * out and catch ScriptExhausted, so the screen shows the field while it is still being edited. The
 * groups cover exit codes, typing and cursor keys, colours, Alt-F10 macros, the mouse and the
 * Alt-F2 help window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/alt_keys.h"
#include "common/field_editor.h"
#include "common/field_help.h"
#include "field_editor_fixture.h"
#include "platform/keys.h"

namespace sx {
namespace {

using testing_editor::EditorTest;
using testing_editor::ReadBytes;

class FieldEditorTest : public EditorTest {};

// --- Exit codes -------------------------------------------------------------------

struct ExitCase {
    const char* name;
    std::string key;
    int code;
};

TEST_F(FieldEditorTest, EveryEndingKeyGivesItsExitCode) {
    // Several keys share a code: Up and Shift-Tab give 1, Down and Tab 2, F1, Ctrl-F1 and F10 3,
    // and F9 and PgDn 5. Each case starts a fresh field and checks that the key was read and left
    // the text as it was.
    const std::vector<ExitCase> cases = {
        {"Enter", key::Enter, 0},          {"Up", key::Up, 1},
        {"Shift-Tab", key::ShiftTab, 1},   {"Down", key::Down, 2},
        {"Tab", key::Tab, 2},              {"F1", key::F(1), 3},
        {"Ctrl-F1", key::CtrlF1, 3},       {"F10", key::F(10), 3},
        {"F5", key::F(5), 4},              {"F9", key::F(9), 5},
        {"PgDn", key::PgDn, 5},            {"F7", key::F(7), 6},
        {"F8", key::F(8), 7},              {"Ctrl-A", std::string(1, '\x01'), 8},
        {"Ctrl-B", std::string(1, '\x02'), 9}, {"F6", key::F(6), 10},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Field(5, 10, "AB   ");
        con.Press(c.key);
        EditField(prog);
        EXPECT_EQ(prog.ExitCode, c.code);
        EXPECT_EQ(prog.EditText, "AB   ");
        EXPECT_FALSE(con.Pending());
    }
}

TEST_F(FieldEditorTest, OtherControlAndExtendedKeysAreIgnored) {
    // Keys outside the ending and editing sets are swallowed with no beep and no cursor move.
    Field(5, 10, "AB   ");
    // Ctrl-C, Ctrl-Z, PgUp, F2, F3 do nothing; the edit ends only with F8.
    con.Press("\x03").Press("\x1a").Press(key::PgUp).Press(key::F(2)).Press(key::F(3)).Press(key::F(8));
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 7);
    EXPECT_EQ(prog.EditText, "AB   ");
    EXPECT_EQ(prog.FieldColumn, 10);
    EXPECT_EQ(con.Beeps(), 0);
}

// --- Typing, cursor movement ------------------------------------------------------

TEST_F(FieldEditorTest, OneCharacterFieldEndsAtOnceOnlyWithEnterOptionZero) {
    // With Enter option 0, a one-character field ends with code 0 as soon as a character is typed,
    // and F5 stays queued. With option 1 the edit goes on until F5 gives 4.
    prog.Enter = 0;
    Field(24, 78, " ");
    con.Type("Y").Press(key::F(5));
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 0);
    EXPECT_EQ(prog.EditText, "Y");
    EXPECT_EQ(prog.FieldLength, 1);
    EXPECT_TRUE(con.Pending());  // F5 was not read

    con.FlushKeys();
    prog.Enter = 1;
    Field(24, 78, " ");
    con.Type("Y").Press(key::F(5));
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 4);  // the Y stayed until a key ended the edit
    EXPECT_EQ(prog.EditText, "Y");
    // The field is at column 78, so after its one character the cursor stands at column 79, past
    // the field.
    EXPECT_EQ(prog.FieldColumn, 79);  // the cursor stands past the one character
}

TEST_F(FieldEditorTest, TypingOverwritesAndTheResultKeepsTheFieldLength) {
    Field(3, 20, "ABCDE     ");
    // Right moves to position 2, and "xy" overwrites B and C. The cursor ends at position 4,
    // column 23, and FieldLength keeps the field's 10.
    con.Press(key::Right).Type("xy").Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "AxyDE     ");
    EXPECT_EQ(prog.FieldLength, 10);
    EXPECT_EQ(prog.FieldColumn, 23);
    EXPECT_EQ(con.screen().Text(3, 20, 10), "AxyDE     ");
}

TEST_F(FieldEditorTest, EndRightAndTypingPastTheField) {
    // The field spans columns 10 to 14. End stands on the E at column 14, and Right reaches 15,
    // one past the field. Typing X there changes nothing; one beep is counted in all.
    Field(5, 10, "ABCDE");
    con.Press(key::End);  // on the E
    con.Press(key::Right).Press(key::Right);  // one place past the field, and no further
    con.Type("X").Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.FieldColumn, 15);
    EXPECT_EQ(prog.EditText, "ABCDE");
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_EQ(con.screen().Get(5, 15).ch, ' ');
}

TEST_F(FieldEditorTest, EndGoesAfterTheLastNonBlankCharacter) {
    struct Case {
        std::string text;
        int column;
    };
    // End goes one position after the last non-blank, but no further than the last position. "AB
    // " gives column 12, "A B  " gives 13, "ABCDE" stays on the E at 14, and an all-blank field
    // gives 10.
    for (const Case& c : std::vector<Case>{{"ABCDE", 14}, {"AB   ", 12}, {"     ", 10}, {"A B  ", 13}, {" ", 10}}) {
        SCOPED_TRACE(c.text);
        Field(5, 10, c.text);
        con.Press(key::Right).Press(key::End).Press(key::Enter);
        EditField(prog);
        EXPECT_EQ(prog.FieldColumn, c.column);
    }
}

TEST_F(FieldEditorTest, HomeAndLeftStopAtTheFirstPosition) {
    Field(5, 10, "ABCDE");
    // Left at position 1 stays there, so Z overwrites the A and the cursor ends at position 2,
    // column 11.
    con.Press(key::End).Press(key::Home).Press(key::Left).Type("Z").Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "ZBCDE");
    EXPECT_EQ(prog.FieldColumn, 11);
}

TEST_F(FieldEditorTest, InsertModeShiftsTheTextAndUsesTheInsertCursor) {
    Field(5, 10, "ABC   ");
    // At position 2 in insert mode, "xy" shifts "BC" right into the blank tail and drops a
    // trailing blank. The cursor takes the InsertCursorStart shape.
    con.Press(key::Right).Press(key::Ins).Type("xy").Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "AxyBC ");
    EXPECT_EQ(con.screen().Text(5, 10, 6), "AxyBC ");
    EXPECT_EQ(prog.FieldColumn, 13);
    EXPECT_EQ(con.screen().CursorStart(), prog.InsertCursorStart);
    EXPECT_EQ(con.Beeps(), 0);
}

TEST_F(FieldEditorTest, InsertModeBeepsOnAFullFieldAndAtTheLastPosition) {
    Field(5, 10, "ABCDE");
    // In a full field there is nothing to shift, so each typed character beeps and nothing
    // changes: 2 beeps.
    con.Press(key::Ins).Type("XY").Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "ABCDE");
    EXPECT_EQ(con.Beeps(), 2);

    // The last position of a field with a blank end: no room to shift into.
    Field(5, 10, "ABCD ");
    // End stands on position 5, the only blank. Inserting there would shift nothing into room, so
    // it beeps; the beep counter is not reset between edits, so it reads 3.
    con.Press(key::End).Press(key::Ins).Type("X").Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "ABCD ");
    EXPECT_EQ(con.Beeps(), 3);
    // Insert mode ends with the call: the next edit starts in overwrite mode.
    Field(5, 10, "ABCD ");
    con.Type("X").Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "XBCD ");
    // The cursor shape is back to the overwrite shape.
    EXPECT_EQ(con.screen().CursorStart(), prog.CursorStart);
}

TEST_F(FieldEditorTest, BackspaceBlanksInABlankTailAndClosesTheGapInsideText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> keys;
        std::string result;
        int column;
    };
    // In "after the text", End stands after C at column 13, and Backspace blanks C and steps to
    // 12. In "in the blank tail", the cursor steps back from 14 to 13 and the text is unchanged.
    // In "past the field", the cursor at 15 blanks E and stands at 14. In "inside the text", B is
    // removed and "CDE" closes up with a blank at the end.
    const std::vector<Case> cases = {
        {"after the text", "ABC  ", {key::End}, "AB   ", 12},
        {"in the blank tail", "AB        ", {key::End, key::Right, key::Right}, "AB        ", 13},
        {"past the field", "ABCDE", {key::End, key::Right}, "ABCD ", 14},
        {"inside the text", "ABCDE", {key::Right, key::Right}, "ACDE ", 11},
        {"at position 1", "ABCDE", {}, "ABCDE", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field(5, 10, c.text);
        for (const auto& k : c.keys) con.Press(k);
        con.Press(key::Backspace).Press(key::Enter);
        EditField(prog);
        EXPECT_EQ(prog.EditText, c.result);
        EXPECT_EQ(con.screen().Text(5, 10, static_cast<int>(c.text.size())), c.result);
        EXPECT_EQ(prog.FieldColumn, c.column);
    }
}

TEST_F(FieldEditorTest, DelRemovesUnderTheCursorAndNothingPastTheField) {
    Field(5, 10, "ABCDE");
    // Del at position 2 removes B and pulls the rest left. Del one past the field changes nothing.
    con.Press(key::Right).Press(key::Del).Press(key::End).Press(key::Right).Press(key::Del).Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "ACDE ");
    EXPECT_EQ(con.screen().Text(5, 10, 5), "ACDE ");
}

TEST_F(FieldEditorTest, EscBlanksThenRestoresThenBlanksAgain) {
    // Entry 0 is the start text and is never indexed. An odd number of Esc presses blanks the
    // field and an even number restores it.
    const std::vector<std::string> afterEscapes = {"SMITH     ", "          ", "SMITH     ", "          "};
    for (int escapes = 1; escapes <= 3; ++escapes) {
        SCOPED_TRACE(escapes);
        Field(5, 10, "SMITH     ");
        con.Press(key::End);
        for (int i = 0; i < escapes; ++i) con.Press(key::Esc);
        con.Press(key::Enter);
        EditField(prog);
        EXPECT_EQ(prog.EditText, afterEscapes[static_cast<std::size_t>(escapes)]);
        EXPECT_EQ(con.screen().Text(5, 10, 10), prog.EditText);
        EXPECT_EQ(prog.FieldColumn, 10);  // Esc puts the cursor at position 1
    }
}

TEST_F(FieldEditorTest, EscOnAFieldEditedAfterBlankingKeepsTheNewText) {
    // Esc, type, Esc: the typed text is now the saved one; Esc brings it back.
    Field(5, 10, "SMITH");
    con.Press(key::Esc).Type("JO").Press(key::Esc).Press(key::Esc).Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "JO   ");
}

// --- Colours ----------------------------------------------------------------------

class FieldColoursTest : public EditorTest {
protected:
    FieldColoursTest() {
        // The four colours differ, so each attribute byte can be read as background in the high
        // nibble and foreground in the low nibble.
        prog.FormF = 3;
        prog.FormB = 1;
        prog.DataF = 14;
        prog.DataB = 2;
    }
    // Runs the editor until the script is used up, so the screen shows the field as
    // it is while editing.
    void EditUntilScriptEnds() { EXPECT_THROW(EditField(prog), ScriptExhausted); }
    void ExpectFieldAttribute(int row, int column, int length, std::uint8_t attr) {
        for (int c = column; c < column + length; ++c) EXPECT_EQ(con.screen().AttrAt(row, c), attr) << "column " << c;
    }
};

TEST_F(FieldColoursTest, RowsOneTo24EditInReversedDataColoursAndEndInDataColours) {
    // The dotted row shows that the cells at columns 29 and 34 next to the field keep their own
    // colour.
    con.screen().Fill(7, 1, 80, '.', 0x07);
    Field(7, 30, "AB  ");
    con.Type("X");
    EditUntilScriptEnds();
    ExpectFieldAttribute(7, 30, 4, 0xE2);  // data background 2 on DataF 14
    EXPECT_EQ(con.screen().Get(7, 29), (Cell{'.', 0x07}));
    EXPECT_EQ(con.screen().Get(7, 34), (Cell{'.', 0x07}));
    EXPECT_TRUE(con.screen().CursorVisible());

    Field(7, 30, "AB  ");
    con.Type("X").Press(key::Tab);
    EditField(prog);
    // After Tab ends the edit the colours swap back, and the cursor is hidden.
    ExpectFieldAttribute(7, 30, 4, 0x2E);  // DataF 14 on 2
    EXPECT_EQ(con.screen().Text(7, 30, 4), "XB  ");
    EXPECT_FALSE(con.screen().CursorVisible());
}

TEST_F(FieldColoursTest, Row25EditsInFormColoursAndEndsInThemReversed) {
    Field(25, 10, "AB  ");
    con.Press(key::End).Type("X");
    EditUntilScriptEnds();
    // Row 25 uses the form colours instead of the data colours, reversed in the opposite way to
    // rows 1 to 24.
    ExpectFieldAttribute(25, 10, 4, 0x13);  // FormF 3 on FormB 1

    Field(25, 10, "AB  ");
    con.Press(key::Enter);
    EditField(prog);
    ExpectFieldAttribute(25, 10, 4, 0x31);  // FormB 1 on FormF 3
}

TEST_F(FieldColoursTest, CursorStandsAtTheFieldWithTheProgramsShape) {
    prog.CursorStart = 12;
    prog.CursorEnd = 13;
    Field(9, 40, "ABCDE");
    con.Press(key::Right).Press(key::Right);
    EditUntilScriptEnds();
    EXPECT_EQ(con.screen().CursorRow(), 9);
    // Two Rights put the cursor at position 3, column 42, with the shape taken from CursorStart
    // and CursorEnd.
    EXPECT_EQ(con.screen().CursorCol(), 42);
    EXPECT_EQ(con.screen().CursorStart(), 12);
    EXPECT_EQ(con.screen().CursorEnd(), 13);
}

TEST_F(FieldColoursTest, AltF10BlinksTheFieldUntilTheMacroKey) {
    prog.DataF = 7;
    Field(7, 30, "AB  ");
    // The script ends while Alt-F10 waits for a macro key, so the field is caught blinking.
    con.Press(key::AltF10);
    EditUntilScriptEnds();
    // Foreground = data background + 16 (blinking), background DataF: 2 on 7, blinking.
    ExpectFieldAttribute(7, 30, 4, 0xF2);
}

// --- Alternate keys ---------------------------------------------------------------

TEST_F(FieldEditorTest, AltF10StoresTheFieldAndTheKeyTypesItLater) {
    // An empty file already exists, so the store writes into a complete file in place.
    ASSERT_EQ(LoadAltKeys(prog), AltKeysLoad::Initialised);
    Field(5, 10, "SMITH     ");
    con.Press(key::End).Press(key::AltF10).Press(key::Alt('S')).Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "SMITH     ");
    EXPECT_EQ(con.Beeps(), 0);

    const std::string file = ReadBytes(AltKeysFile());
    ASSERT_EQ(file.size(), 3078u);
    const std::string expected = "SMITH<" + std::string(72, ' ') + "*\r\n";
    EXPECT_EQ(file.substr(15 * 81, 81), expected);  // Alt+S is key index 31, record 16
    // The neighbouring record 15 keeps its empty "<" text.
    EXPECT_EQ(file.substr(14 * 81, 81), "<" + std::string(77, ' ') + "*\r\n");
    EXPECT_EQ(prog.AltKeyTable[31], expected.substr(0, 78));

    Field(6, 10, "          ");
    con.Press(key::Alt('S')).Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "SMITH     ");
    EXPECT_EQ(con.screen().Text(6, 10, 10), "SMITH     ");
    // Typing the macro leaves the cursor after its last character: position 6, column 15.
    EXPECT_EQ(prog.FieldColumn, 15);  // after the H
}

TEST_F(FieldEditorTest, AltF10WithAnEmptyFieldStoresTheBlanksBeforeTheCursor) {
    Field(5, 10, "     ");
    // Two Rights put the cursor at position 3, so two blanks come before "<".
    con.Press(key::Right).Press(key::Right).Press(key::AltF10).Press(key::Alt('1')).Press(key::Enter);
    EditField(prog);
    // Alt+1 is key index 26, record 11. No file was loaded: a complete one is written.
    const std::string file = ReadBytes(AltKeysFile());
    ASSERT_EQ(file.size(), 3078u);
    EXPECT_EQ(file.substr(10 * 81, 81), "  <" + std::string(75, ' ') + "*\r\n");

    Field(5, 10, "XXXXX");
    con.Press(key::Alt('1')).Type("Y").Press(key::Enter);
    EditField(prog);
    // Alt+1 types two blanks over "XX" and leaves the cursor at position 3, where Y overwrites X.
    EXPECT_EQ(prog.EditText, "  YXX");
}

TEST_F(FieldEditorTest, AltF10KeepsTheBlanksUpToTheCursorWhenTheTextEndsBefore) {
    Field(5, 10, "SMITH     ");
    // End stands at position 6, and two Rights move it to 8. The macro keeps blanks 6 and 7 before
    // "<". Index 53 is Alt+=.
    con.Press(key::End).Press(key::Right).Press(key::Right).Press(key::AltF10).Press(key::Alt('=')).Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.AltKeyTable[53], "SMITH  <" + std::string(70, ' '));
}

TEST_F(FieldEditorTest, AltF10FollowedByAnotherKeyBeepsAndStoresNothing) {
    Field(5, 10, "SMITH");
    con.Press(key::End).Press(key::AltF10).Type("Q").Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_EQ(prog.EditText, "SMITH");  // the Q was taken by Alt-F10, not typed
    // Because nothing is stored, no file is created and every slot keeps EmptyKey.
    EXPECT_FALSE(std::filesystem::exists(AltKeysFile()));
    for (int index = 16; index <= 53; ++index) EXPECT_EQ(prog.AltKeyTable[index], AltKeyTexts::EmptyKey());
}

TEST_F(FieldEditorTest, MacroTypesOverwritingStopsAtTheFieldEndAndIgnoresInsertMode) {
    prog.AltKeyTable[44] = "JONES<" + std::string(72, ' ');  // Alt+Z
    Field(5, 10, "ABCDEFG");
    // The cursor is at position 5, and insert mode has no effect on macros. "JON" overwrites E, F
    // and G, the remaining "ES" hits the field end with one beep, and the cursor stands past the
    // field at column 17.
    con.Press(key::Right).Press(key::Right).Press(key::Right).Press(key::Right);
    con.Press(key::Ins).Press(key::Alt('Z')).Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "ABCDJON");
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_EQ(prog.FieldColumn, 17);
}

TEST_F(FieldEditorTest, MacroInAOneCharacterFieldDoesNotEndTheEdit) {
    prog.Enter = 0;
    prog.AltKeyTable[16] = "Y<" + std::string(76, ' ');  // Alt+Q
    Field(24, 78, " ");
    // Unlike a typed character, a macro does not end a one-character field under Enter option 0,
    // so F9 ends the edit with 5.
    con.Press(key::Alt('Q')).Press(key::F(9));
    EditField(prog);
    EXPECT_EQ(prog.EditText, "Y");
    EXPECT_EQ(prog.ExitCode, 5);
}

// --- Mouse ------------------------------------------------------------------------

TEST_F(FieldEditorTest, MouseUpOneRowEndsOnlyAtPositionOne) {
    // MouseReset makes the editor follow the mouse. Without it the events are ignored, as a later
    // test shows.
    con.MouseReset();
    Field(5, 10, "ABCDE");
    con.Press(key::Right).Press(key::Right).MouseMove(0, -1).Press(key::F(5));
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 4);

    Field(5, 10, "ABCDE");
    con.MouseMove(0, -1).Press(key::F(5));
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 1);
}

TEST_F(FieldEditorTest, MouseVerticalMovesByPositionAndDistance) {
    struct Case {
        const char* name;
        int rights;  // cursor position - 1
        int rows;    // mouse movement
        int code;    // -1: the movement does nothing (F5 ends with 4)
    };
    // Away from position 1, a vertical move must be at least five rows before it ends the edit. At
    // position 1, one row is enough.
    const std::vector<Case> cases = {
        {"down one at position 1", 0, 1, 2},  {"down one at position 3", 2, 1, -1},
        {"up four at position 3", 2, -4, -1}, {"up five at position 3", 2, -5, 1},
        {"down five at position 3", 2, 5, 2},
    };
    con.MouseReset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field(5, 10, "ABCDE");
        for (int i = 0; i < c.rights; ++i) con.Press(key::Right);
        con.MouseMove(0, c.rows).Press(key::F(5));
        EditField(prog);
        EXPECT_EQ(prog.ExitCode, c.code < 0 ? 4 : c.code);
        // Flushing drops keys a case left unread, so the next case starts with an empty script.
        con.FlushKeys();
    }
}

TEST_F(FieldEditorTest, MouseSidewaysMovesTheCursorLikeArrowKeys) {
    con.MouseReset();
    Field(5, 10, "ABCDE");
    // A three-column move counts as one Right, the same as a one-column move.
    con.MouseMove(3, 0).MouseMove(1, 0).MouseMove(-1, 0).Type("Z").Press(key::Enter);
    EditField(prog);
    // Right, Right (the mouse is put back after each move), Left: position 2.
    EXPECT_EQ(prog.EditText, "AZCDE");
    EXPECT_EQ(prog.FieldColumn, 12);
}

TEST_F(FieldEditorTest, MouseButtonsEndLikeTabAndShiftTab) {
    con.MouseReset();
    Field(5, 10, "ABCDE");
    // The left button ends like Tab with 2, and the right button like Shift-Tab with 1.
    con.MouseDown(1);
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 2);

    // The left button is still held: the next field waits for it to come up and keeps
    // the key typed meanwhile.
    Field(6, 10, "ABCDE");
    con.Type("Z").MouseUp(1).Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 0);
    EXPECT_EQ(prog.EditText, "ZBCDE");

    Field(6, 10, "ABCDE");
    con.MouseDown(2);
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 1);
}

TEST_F(FieldEditorTest, WithoutAMouseResetTheMouseDoesNothing) {
    Field(5, 10, "ABCDE");
    // None of these mouse events moves the cursor or ends the edit, so Enter gives 0 at column 10.
    con.MouseMove(0, -1).MouseMove(3, 0).MouseDown(1).Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 0);
    EXPECT_EQ(prog.FieldColumn, 10);
}

// --- Alt-F2 help ------------------------------------------------------------------

class FieldHelpTest : public EditorTest {
protected:
    FieldHelpTest() {
        // Each cell gets a character and attribute that vary with row and column, so any cell the
        // help window changes or fails to restore is caught.
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                con.screen().Set(r, c, Cell{static_cast<std::uint8_t>('a' + (r + c) % 26), static_cast<std::uint8_t>(0x10 + r % 7)});
    }
    // Every cell except the field's equals the screen before the edit.
    void ExpectScreenAsBefore(const ScreenMemory& before, int row, int column, int length) {
        // The saved memory is rebuilt into a Screen so it can be compared cell by cell. The
        // field's cells are skipped because the edit recolours them.
        Screen expected;
        expected.Restore(before);
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) {
                if (r == row && c >= column && c < column + length) continue;
                ASSERT_EQ(con.screen().Get(r, c), expected.Get(r, c)) << r << "," << c;
            }
    }
};

TEST_F(FieldHelpTest, AltF2ShowsTheWindowInADropShadowAwayFromTheCursor) {
    const ScreenMemory before = con.screen().Save();
    // The cursor is in the left half, so the window opens at the top of the screen with its left
    // edge at column 47.
    Field(20, 10, "ABCDE");
    con.Press(key::AltF2);
    EXPECT_THROW(EditField(prog), ScriptExhausted);
    const Screen& s = con.screen();
    // These are the frame's corner bytes, checked at three corners of a window kFieldHelpWidth
    // wide and kFieldHelpHeight high.
    EXPECT_EQ(s.Get(1, 47).ch, 0xC9);
    EXPECT_EQ(s.Get(1, 47 + kFieldHelpWidth - 1).ch, 0xBB);
    EXPECT_EQ(s.Get(kFieldHelpHeight, 47).ch, 0xC8);
    EXPECT_NE(s.Text(1, 47, kFieldHelpWidth).find("Editing keys"), std::string::npos);
    // Shadow: the two cells right of every row but the first and the row below, shifted
    // two columns; characters kept, attribute 8.
    Screen old;
    old.Restore(before);
    EXPECT_EQ(s.Get(1, 79), old.Get(1, 79));
    for (int r = 2; r <= kFieldHelpHeight; ++r) {
        EXPECT_EQ(s.Get(r, 79), (Cell{old.Get(r, 79).ch, 8}));
        EXPECT_EQ(s.Get(r, 80), (Cell{old.Get(r, 80).ch, 8}));
    }
    // Below the window, the shadow shifted two columns starts at 49, so column 48 keeps its old
    // cell.
    EXPECT_EQ(s.Get(kFieldHelpHeight + 1, 48), old.Get(kFieldHelpHeight + 1, 48));
    for (int c = 49; c <= 80; ++c) EXPECT_EQ(s.Get(kFieldHelpHeight + 1, c), (Cell{old.Get(kFieldHelpHeight + 1, c).ch, 8}));
    EXPECT_EQ(s.Get(kFieldHelpHeight + 2, 60), old.Get(kFieldHelpHeight + 2, 60));
    // Cells left of the window are untouched.
    EXPECT_EQ(s.Get(5, 46), old.Get(5, 46));
}

TEST_F(FieldHelpTest, TheWindowGoesLeftWhenTheCursorIsRightOfColumn40) {
    Field(3, 41, "ABCDE");
    con.Press(key::AltF2);
    EXPECT_THROW(EditField(prog), ScriptExhausted);
    // With the cursor at column 41, the window moves to the left side, starting at column 5, and
    // leaves the field uncovered.
    EXPECT_EQ(con.screen().Get(1, 5).ch, 0xC9);
    EXPECT_EQ(con.screen().Text(3, 41, 5), "ABCDE");  // the field stays visible
}

TEST_F(FieldHelpTest, TheNextKeyRestoresTheScreenAndEnterEscAltF2AreDropped) {
    for (const std::string& closing : {key::Enter, key::Esc, key::AltF2}) {
        const ScreenMemory before = con.screen().Save();
        Field(20, 10, "ABCDE");
        // The closing key is dropped, so only F5 acts and ends the edit with 4, with the text
        // unchanged.
        con.Press(key::AltF2).Press(closing).Press(key::F(5));
        EditField(prog);
        EXPECT_EQ(prog.ExitCode, 4);
        EXPECT_EQ(prog.EditText, "ABCDE");
        ExpectScreenAsBefore(before, 20, 10, 5);
    }
}

TEST_F(FieldHelpTest, AnyOtherKeyRestoresTheScreenAndActs) {
    const ScreenMemory before = con.screen().Save();
    Field(20, 10, "ABCDE");
    // The Z closes the window and is also typed over the A.
    con.Press(key::AltF2).Type("Z").Press(key::Enter);
    EditField(prog);
    EXPECT_EQ(prog.EditText, "ZBCDE");
    ExpectScreenAsBefore(before, 20, 10, 5);
}

TEST_F(FieldHelpTest, AMouseEndingTheEditTakesTheWindowAway) {
    con.MouseReset();
    const ScreenMemory before = con.screen().Save();
    Field(20, 10, "ABCDE");
    // A mouse button ending the edit with the help window open still restores the screen beneath
    // it.
    con.Press(key::AltF2).MouseDown(1);
    EditField(prog);
    EXPECT_EQ(prog.ExitCode, 2);
    ExpectScreenAsBefore(before, 20, 10, 5);
}

}  // namespace
}  // namespace sx
