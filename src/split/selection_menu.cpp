// The selection menu and its prompts.
#include "split/selection_menu.h"
#include "platform/ascii_case.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "common/field_editor.h"
#include "common/person_search.h"
#include "common/text_utils.h"
#include "data/record_layout.h"
#include "split/selection.h"

namespace sx {

namespace {

constexpr int kMenuColumn = 21;
constexpr int kPromptRow = 18;
// The person field is 40 blanks wide starting at column 40, so a typed answer can reach column 79.
constexpr int kPromptField = 40;
constexpr int kPromptWidth = 40;
// The range prompts are 25 characters long from column 1, so their 6-character fields start right
// after them at column 26.
constexpr int kRangeField = 26;
constexpr int kRangeWidth = 6;


void DrawMenu(SplitProgram& prog) {
    Screen& s = prog.con.screen();
    s.Clear();
    const char* lines[] = {
        "A - select ANCESTORS of a person",
        "B - select ancestors plus family of ancestors",
        "D - select DESCENDANTS of a person (including spouses)",
        "E - select descendants of person, plus parents of spouses",
        "R - select a RANGE of numbers ",
        "F - Family (a person plus spouses and children)",
        "C - Copy the selected people",
        "Q - Quit without copying",
    };
    // The eight menu lines fill rows 4 to 11, which leaves row 13 free for "Choose a letter".
    int row = 4;
    for (const char* line : lines) s.Put(row++, kMenuColumn, line);
    s.Put(15, 20, "FIRST select the people to be copied.");
    s.Put(16, 26, "(you may combine selections)");
    s.Put(17, 20, "THEN choose C to copy them to the new location.");
    // The counts come from the two maps, so after each selection they show the running totals of
    // all selections combined.
    s.Put(20, 15, "Number of people selected so far is" + SignedNumber(prog.Maps.Persons.Count()) + "   Marriages=" +
                      SignedNumber(prog.Maps.Marriages.Count()));
    s.Put(22, 32, "Read from: " + AsciiUpper(prog.CurrentFiles));
    s.Put(23, 32, "Write to:  " + AsciiUpper(prog.NewFiles));
    s.Put(13, kMenuColumn, "Choose a letter ");
}

// Reads a field of the given width at (row, column) starting from text; returns the
// edited text.
std::string ReadField(SplitProgram& prog, int row, int column, const std::string& text) {
    // EditField works on the shared EditText, FieldRow and FieldColumn, so all three must be set
    // before the call, and the result is read back from EditText.
    prog.EditText = text;
    prog.FieldRow = row;
    prog.FieldColumn = column;
    EditField(prog);
    return prog.EditText;
}

// The starting person of A, B, D, E and F: 0 when the menu is to be shown again.
// leadingCharacters: how much of the answer counts for its number value.
std::int32_t AskStartingPerson(SplitProgram& prog, std::string_view prompt, std::size_t leadingCharacters,
                               bool descendants) {
    Screen& s = prog.con.screen();
    s.ClearRow(22);
    s.ClearRow(23);
    s.Locate(kPromptRow, 1);
    s.Print(prompt, false);
    // The field starts as blanks and trailing blanks are trimmed, so an untouched field gives an
    // empty answer and the menu is shown again.
    const std::string answer =
        TrimBlanksRight(ReadField(prog, kPromptRow, kPromptField, std::string(kPromptWidth, ' ')));
    if (answer.empty()) return 0;
    // A, B and F pass 6, so only the first six characters count: "12 SMITH" becomes "12 SMI",
    // which gives 12. D and E pass 40, the whole field.
    std::int32_t number = NumberValue(std::string_view(answer).substr(0, leadingCharacters));
    // An answer longer than two characters with no number value is taken as a name and searched in
    // the CURRENT set. "AB" is too short for a search, so it reaches the bounds check as 0 and
    // beeps.
    if (answer.size() > 2 && number == 0) {
        number = PickPerson(prog, answer, prog.ExitCode, PersonSet::Read);
        if (number == 0) {
            // Only the descendant prompt clears its row and beeps when the search yields nobody.
            // The others return quietly.
            if (descendants) {
                s.ClearRow(kPromptRow);
                prog.con.Beep();
            }
            return 0;
        }
    }
    // The number must lie in the range the maps cover: with HighestPerson 500, both "501" and "-3"
    // beep and select nothing.
    if (number < 1 || number > prog.HighestPerson) {
        prog.con.Beep();
        return 0;
    }
    return number;
}

void SelectRangeOfNumbers(SplitProgram& prog) {
    Screen& s = prog.con.screen();
    const std::string heading = "The family of each person will be included";
    // The heading is padded to the full screen width so that row 21 is overwritten completely.
    s.Put(21, 1, heading + std::string(Screen::Cols - heading.size(), ' '));
    s.Put(23, 1, "Start with person number ");
    s.Put(24, 1, "Stop with person number ");
    const std::int32_t first = NumberValue(ReadField(prog, 23, kRangeField, FitText("1", kRangeWidth)));
    // A bad first number returns to the menu without asking for the last one.
    if (first < 1 || first > prog.HighestPerson) {
        prog.con.Beep();
        return;
    }
    const std::int32_t last =
        NumberValue(ReadField(prog, 24, kRangeField, FitText(std::to_string(prog.HighestPerson), kRangeWidth)));
    // The last number is prefilled with HighestPerson. A last number below the first, such as 50
    // then 40, beeps and selects nothing.
    if (last < 1 || last > prog.HighestPerson || last < first) {
        prog.con.Beep();
        return;
    }
    SelectRange(prog, first, last);
}

}  // namespace

std::int32_t NumberValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // A sign counts only directly after the leading blanks. Blanks after it are skipped by the
    // loop, so "- 5" gives -5.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0;
    double scale = 0;  // 0 before the decimal point, then the place of the next digit
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') continue;
        // Only the first point starts the decimal part. A second point ends the number, so "1.2.3"
        // gives 1.2, which rounds to 1.
        if (c == '.' && scale == 0) {
            scale = 0.1;
            continue;
        }
        if (c < '0' || c > '9') break;
        digits = true;
        if (scale == 0) {
            value = value * 10 + (c - '0');
        } else {
            value += (c - '0') * scale;
            scale /= 10;
        }
        // Reading stops once the value passes the int32 maximum, and the clamp below turns the
        // result into that maximum.
        if (value > std::numeric_limits<std::int32_t>::max()) break;
    }
    if (!digits) return 0;
    // std::round rounds halves away from zero: "2.5" gives 3 and "-2.5" gives -3.
    const double rounded = std::round(negative ? -value : value);
    if (rounded > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (rounded < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

MenuChoice RunSelectionMenu(SplitProgram& prog) {
    Screen& s = prog.con.screen();
    for (;;) {
        // The menu is redrawn on every pass, so the counts stay current after each selection.
        DrawMenu(prog);
        const std::string answer = AsciiUpper(ReadField(prog, 13, 42, " "));
        // Rows 14 to 20, columns 2 to 79, are blanked, removing the help text and counts before
        // any prompt appears.
        for (int row = 14; row <= 20; ++row) s.Put(row, 2, std::string(78, ' '));
        const char letter = answer.empty() ? ' ' : answer[0];
        std::int32_t person = 0;
        switch (letter) {
            case 'A':
                person = AskStartingPerson(prog, " Select ANCESTORS of     ", 6, false);
                if (person != 0) SelectAncestors(prog, person, false);
                break;
            case 'B':
                person = AskStartingPerson(prog, " Select ANCESTORS+families of     ", 6, false);
                if (person != 0) SelectAncestors(prog, person, true);
                break;
            case 'D':
            case 'E':
                person = AskStartingPerson(prog, " Select DESCENDANTS of     ", kPromptWidth, true);
                // E differs from D only in also marking the spouses' parents. A false result (no
                // spouse) just leads back to the menu.
                if (person != 0) SelectDescendants(prog, person, letter == 'E');
                break;
            case 'R':
                SelectRangeOfNumbers(prog);
                break;
            case 'F':
                person = AskStartingPerson(prog, " Select FAMILY of     ", 6, false);
                if (person != 0) SelectFamily(prog, person);
                break;
            case 'C':
                // C needs at least one selected person. Otherwise the warning is shown and the
                // menu is redrawn after 5 seconds.
                if (prog.Maps.Persons.Count() >= 1) return MenuChoice::Copy;
                prog.con.Wait(1);
                s.Put(14, 21, "YOU NEED TO SELECT SOME PEOPLE FIRST");
                prog.con.Wait(5);
                break;
            case 'Q':
                s.Print("");
                s.Print("");
                s.Print(" Program stopped ");
                prog.con.Wait(3);
                return MenuChoice::Quit;
            default:
                prog.con.Beep();
                break;
        }
    }
}

}  // namespace sx
