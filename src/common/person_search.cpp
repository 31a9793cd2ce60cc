/*
 * Lets the user choose a person by name in the bottom rows of the screen, searching either the
 * read set or the primary set. PickPerson asks Find for the first match and shows it on row 22
 * with its first known date. It then waits for a one-character answer on row 24, and either moves
 * on to the next match or returns the chosen number. ResolvePersonAnswer first decides whether a
 * typed answer is taken as a number or searched as a name.
 */
#include "common/person_search.h"

#include <string>

#include "common/field_editor.h"
#include "common/program.h"
#include "common/text_utils.h"
#include "data/read_set.h"
#include "data/record_access.h"
#include "data/record_layout.h"

namespace sx {

namespace {

constexpr int kFirstRow = 22;
constexpr int kPromptRow = 24;
constexpr int kAnswerColumn = 78;
constexpr int kDateColumn = 49;
constexpr int kRowWidth = 78;
constexpr double kNoMatchSeconds = 3.0;

constexpr int kTextAnotherMatch = 8;
constexpr int kTextNoMatch = 9;
constexpr int kTextLastMatch = 10;
constexpr int kTextBorn = 23;
constexpr int kTextDied = 24;


// Each helper picks the set this way, so one PersonSet value keeps the search, the read and the
// display on the same file set.
FileSet& SetOf(Program& prog, PersonSet set) { return set == PersonSet::Read ? prog.ReadSet : prog.Primary; }

void ReadPerson(Program& prog, PersonSet set, std::int32_t number) {
    // The number goes through prog.XCODE, since both readers take only the program.
    prog.XCODE = number;
    if (set == PersonSet::Read) {
        readset::GetPerson(prog);
    } else {
        GetPerson(prog);
    }
}

PersonMatch Find(Program& prog, PersonSet set, int mode, std::string& text, bool exactAllowed) {
    return set == PersonSet::Read ? readset::FindPerson(prog, mode, text, exactAllowed)
                                  : FindPerson(prog, mode, text, exactAllowed);
}

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The candidate's line from the cursor (row 22, column 1): number, name and 30 blanks,
// then at column 49 the first date the record holds, with its label.
void ShowPerson(Program& prog, PersonSet set, std::int32_t number) {
    Screen& screen = prog.con.screen();
    const std::string& record = SetOf(prog, set).Person;
    // The 30 blanks after the name cover what a longer earlier line left before the date column.
    screen.Print(SignedNumber(number) + GetField(record, person::Name) + std::string(30, ' '), false);
    screen.Locate(kFirstRow, kDateColumn);
    const std::string birth = GetField(record, person::BirthDate);
    const std::string christening = GetField(record, person::ChristeningDate);
    const std::string death = GetField(record, person::DeathDate);
    std::string date;
    // The first non-blank date wins, in the order birth, christening, death; the christening is
    // labelled with Othr1, and with no date an empty string is printed.
    if (!Blank(birth)) {
        date = prog.Texts.Text(kTextBorn) + " " + birth;
    } else if (!Blank(christening)) {
        date = TrimBlanks(prog.Othr1) + " " + christening;
    } else if (!Blank(death)) {
        date = prog.Texts.Text(kTextDied) + " " + death;
    }
    screen.Print(date, true);
}

// Rows 22 and 24 blank again; the cursor is left at the end of row 24.
void Finish(Program& prog) {
    Screen& screen = prog.con.screen();
    const std::string blanks(kRowWidth, ' ');
    screen.Locate(kFirstRow, 1);
    screen.Print(blanks, true);
    screen.Print("", true);
    screen.Print(blanks, false);
}

void ShowNoMatch(Program& prog) {
    prog.con.screen().Put(kFirstRow, 1, prog.Texts.Text(kTextNoMatch));
    // A key cuts the wait short; it is taken, so that it does not answer the next prompt.
    if (prog.con.Wait(kNoMatchSeconds)) prog.con.ReadKey();
}

}  // namespace

std::int32_t PickPerson(Program& prog, std::string_view text, int exitCode, PersonSet set) {
    Screen& screen = prog.con.screen();
    const std::string blanks(kRowWidth, ' ');
    for (int row = kFirstRow; row <= kPromptRow; ++row) screen.Put(row, 1, blanks);

    std::string searchText(text);
    // The exact search is allowed only when Srch is non-zero and the caller did not end with F8.
    const bool exactAllowed = exitCode != kExitF8 && prog.Srch != 0;
    PersonMatch match = Find(prog, set, 1, searchText, exactAllowed);
    screen.Locate(kFirstRow, 1);

    for (;;) {
        // MatchState 0 means no match, 1 the last match and 2 a match with more to follow; mode 1
        // starts the search, and mode 2 below continues it with searchText, which Find may change
        // between calls.
        if (match.MatchState == 0) {
            ShowNoMatch(prog);
            Finish(prog);
            return 0;
        }
        ReadPerson(prog, set, match.FoundNumber);
        if (match.MatchState == 1 && prog.Status != 0) screen.Print("error on name read", true);
        ShowPerson(prog, set, match.FoundNumber);
        screen.Put(kPromptRow, 1, prog.Texts.Text(match.MatchState == 2 ? kTextAnotherMatch : kTextLastMatch));

        bool next = false;
        while (!next) {
            // The one-character answer field starts blank at column 78 of row 24 each time it is
            // edited.
            prog.EditText = " ";
            prog.FieldRow = kPromptRow;
            prog.FieldColumn = kAnswerColumn;
            EditField(prog);
            if (prog.ExitCode == kExitPrevious || prog.ExitCode == kExitNext) {
                // The previous-field and next-field endings move on only while more matches
                // follow; at the last match the prompt is shown again and the same person stays.
                if (match.MatchState == 2) {
                    next = true;
                } else {
                    screen.Put(kPromptRow, 1, prog.Texts.Text(kTextLastMatch));
                }
            } else if (prog.ExitCode == kExitF1) {
                // F1 picks the shown person and F7 gives up with 0; any other ending leaves next
                // false, so the answer is edited again.
                Finish(prog);
                return match.FoundNumber;
            } else if (prog.ExitCode == kExitF7) {
                Finish(prog);
                return 0;
            }
        }
        match = Find(prog, set, 2, searchText, exactAllowed);
        screen.Locate(kFirstRow, 1);
    }
}

PersonAnswer ResolvePersonAnswer(Program& prog, std::string_view answer, int leadingCharacters, int exitCode,
                                 PersonSet set) {
    const std::string trimmed = TrimBlanksRight(answer);
    // A blank answer gives the value-initialised PersonAnswer without any search.
    if (trimmed.empty()) return {};
    const std::int32_t value =
        ParseInteger(std::string_view(trimmed).substr(0, static_cast<std::size_t>(leadingCharacters)));
    // Only the first leadingCharacters characters are parsed. An answer shorter than three
    // characters is never searched, whatever it reads as; a longer one whose number reads as 0
    // goes to the name search.
    if (trimmed.size() < 3 || value != 0) return {PersonAnswerKind::Person, value};
    const std::int32_t chosen = PickPerson(prog, trimmed, exitCode, set);
    if (chosen == 0) return {PersonAnswerKind::NotFound, 0};
    return {PersonAnswerKind::Person, chosen};
}

}  // namespace sx
