// The field tables of the three option screens: where each option is edited, how wide its
// field is, which values it accepts, and how a value is shown next to its label.
//
// Owns nothing: a field points at the variable it edits (an option of the Program, or one
// of the edited colour copies of screen 1), so a table lives no longer than both.
// Invariants: a field edits either a number (number != nullptr, width 1-3) or a text
// (text != nullptr); the edit field starts at `column`, a number is shown with its leading
// blank one column to the left of it, a text at the field's own column. Fields are listed
// in the order the screen visits them (row by row, left to right).
#pragma once

#include <climits>
#include <string>
#include <vector>

namespace sx {

struct Program;

// The colour options while the screens are open: the edits go here and are put back into
// FormF, DataF, FormB (and the data background colour) when the screens are left.
struct EditedColours {
    int FormF = 7;
    int DataF = 7;
    int FormB = 0;  // also the data background colour
};

enum class FieldCheck {
    None,        // any number is accepted
    Range,       // low..high, else beep and edit again
    ResetToOne,  // low..high, else the value becomes 1 and is edited again without a beep
};

struct OptionField {
    int row = 0;
    int column = 0;  // first column of the edit field
    int* number = nullptr;
    int width = 0;  // number fields: the field's width
    std::string* text = nullptr;
    int textWidth = 0;  // text fields: the width of the option's stored value (a minimum)
    FieldCheck check = FieldCheck::None;
    int low = 0;
    int high = INT_MAX;
    bool showAgain = false;  // a valid number is shown again next to its label

    bool IsNumber() const { return number != nullptr; }
};

// Screen 1: colours (edited copies), date and month formats, the fact labels, Menu, Efcts,
// Outpt, Enter, NUMBR and the data path; 17 fields.
std::vector<OptionField> ScreenOneFields(Program& prog, EditedColours& colours);
// Screen 2: line characters (1-255, or 32-255 in the box chart program), printer switches,
// the four printer code groups and the three printer strings; 45 fields.
std::vector<OptionField> ScreenTwoFields(Program& prog);
// Screen 3: surname marks, label settings, audit, date mode, message mark, vertical bar,
// search mode and the superscript codes; 28 fields.
std::vector<OptionField> ScreenThreeFields(Program& prog);

// Whether a number passes the field's check (a field without a check takes any number).
bool Accepts(const OptionField& field, int value);

// The text a field is edited with: for a number its decimal digits left-aligned in the
// field's width ("3 " for 3 in a width-2 field, "15 " in a width-3 field); for a text the
// current value, blank-padded to the option's stored width when it is shorter.
std::string InitialFieldText(const OptionField& field);

// A number as the screens show it: a leading blank (or the minus sign) and a trailing
// blank, " 3 ", " 179 ", "-7 ".
std::string ShownNumber(int value);

}  // namespace sx
