// The one-line field editor and the variables it shares with its callers.
//
// A caller puts the field's text (blank-padded to the field's width) into EditText, the
// screen position into FieldRow / FieldColumn and calls EditField. The editor returns the
// edited text (same length, trailing blanks kept), the column the cursor stood in, and
// ExitCode: which key ended the edit (the kExit* values below).
//
// Owns: nothing beyond one call. Insert mode, the text saved by Esc and the saved screen
// of the Alt-F2 help belong to the call and are gone when it returns. AltKeyTable (the
// 38 macro texts) lives for the whole run; EditField changes it only through Alt-F10,
// which also writes ALTKEYS.DT5 at once (alt_keys.h).
//
// Invariants: 1 <= cursor position <= FieldLength + 1 and FieldColumn = first column of
// the field + position - 1; EditText keeps its length through the call; every macro text
// is exactly 78 characters and holds no control byte (code below 31).
#pragma once

#include <array>
#include <string>

namespace sx {

struct Program;

// ExitCode values.
inline constexpr int kExitEnter = 0;     // Enter; a one-character field answered (Enter option 0)
inline constexpr int kExitPrevious = 1;  // Up, Shift-Tab, right mouse button, mouse moved up
inline constexpr int kExitNext = 2;      // Down, Tab, left mouse button, mouse moved down
inline constexpr int kExitF1 = 3;        // F1, Ctrl-F1, F10
inline constexpr int kExitF5 = 4;        // F5
inline constexpr int kExitF9 = 5;        // F9, PgDn
inline constexpr int kExitF7 = 6;        // F7
inline constexpr int kExitF8 = 7;        // F8
inline constexpr int kExitCtrlA = 8;     // Ctrl-A (character 1)
inline constexpr int kExitCtrlB = 9;     // Ctrl-B (character 2)
inline constexpr int kExitF6 = 10;       // F6

// The 38 macro texts of the alternate keys, indexed by key index 16-53 (the scan code of
// Alt+Q ... Alt+M, and the mapped codes of Alt+0 ... Alt+9, Alt+minus, Alt+equals; see
// AltKeyIndex in alt_keys.h). Key index i is record i - 15 of ALTKEYS.DT5:
//   16-25 Alt+Q..P (records 1-10)   26-29 Alt+1..4 (11-14)   30-38 Alt+A..L (15-23)
//   39-43 Alt+5..9 (24-28)          44-50 Alt+Z..M (29-35)   51-53 Alt+0, -, = (36-38)
// Each text is 78 characters: the macro, "<", blanks. An empty key is "<" and 77 blanks.
class AltKeyTexts {
public:
    static constexpr int kFirstIndex = 16;
    static constexpr int kLastIndex = 53;
    static constexpr int kCount = 38;
    static constexpr int kTextLength = 78;

    AltKeyTexts();

    // The text of key index 16-53 (any other index throws std::out_of_range).
    std::string& operator[](int keyIndex) { return texts_.at(Slot(keyIndex)); }
    const std::string& operator[](int keyIndex) const { return texts_.at(Slot(keyIndex)); }

    // "<" followed by 77 blanks.
    static std::string EmptyKey();

private:
    static std::size_t Slot(int keyIndex) { return static_cast<std::size_t>(keyIndex - kFirstIndex); }
    std::array<std::string, kCount> texts_;
};

struct FieldEditorState {
    // On entry the initial content, its length the field's width; on return the edited
    // content of the same length.
    std::string EditText;
    // Screen row of the field, 1-25.
    int FieldRow = 1;
    // On entry the field's first column; on return the column of the cursor.
    int FieldColumn = 1;
    // Set by EditField to the length of EditText.
    int FieldLength = 0;
    // How the edit ended (kExit* values).
    int ExitCode = 0;
    // Scan lines of the normal cursor and of the insert-mode cursor; each program's
    // start-up sets them for its screen (colour 6-7 / 1-7, monochrome 12-13 / 1-13).
    int CursorStart = 6;
    int CursorEnd = 7;
    int InsertCursorStart = 1;
    int InsertCursorEnd = 7;
    // The macro texts of the alternate keys (LoadAltKeys fills them from ALTKEYS.DT5;
    // programs that do not load the file start with every key empty).
    AltKeyTexts AltKeyTable;
};

// Edits EditText at FieldRow, FieldColumn until a key ends the edit; sets EditText,
// FieldColumn, FieldLength and ExitCode. Reads the colour options FormF, FormB, DataF,
// DataB and the Enter option.
// The cursor shapes of a program's start-up: lines 12-13 on a monochrome display, 6-7 on a
// colour one; the insert-mode cursor runs from insertStart to the same last line.
void SetCursorShapes(FieldEditorState& state, bool monochrome, int insertStart);

void EditField(Program& prog);

}  // namespace sx
