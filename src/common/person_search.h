// Choosing a person by number or by name: the candidate dialogue `PickPerson` on screen
// rows 22-24 and the rule every person prompt uses to tell a number from a name.
//
// The dialogue shows the people `FindPerson` finds for a typed name one at a time, each
// with a date that helps to tell them apart (birth, else christening, else death), and
// waits in a one-character field at row 24, column 78:
//   F1 / F10                  accept the person shown
//   Tab, Shift-Tab, arrows,   the next candidate when one was announced; after the last
//   mouse buttons or moves    one the last-match prompt is shown again
//   F7                        give up (0), even after candidates were shown
//   any other key             nothing; the dialogue waits again
// A name without a match shows "No match found" for 3 seconds (a key ends the wait).
// Rows 22 and 24 are blank when the dialogue ends.
//
// Owns no state between calls; the position of the next candidate is kept by
// `FindPerson` in the file set's search state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sx {

struct Program;

// The file set a search reads: the primary set, or the read set of the copying programs.
enum class PersonSet { Primary, Read };

// Runs the dialogue for the search text (a typed name or "/" and a reference). exitCode is
// the field editor's exit code of the caller's prompt: F8 skips the exact-name step, as
// does option Srch 0. Returns the chosen person number, 0 when nothing was found or the
// user gave up.
std::int32_t PickPerson(Program& prog, std::string_view text, int exitCode, PersonSet set = PersonSet::Primary);

// How a person prompt's answer was taken.
enum class PersonAnswerKind {
    Empty,     // nothing typed: the caller goes back to its menu
    Person,    // a person number: typed, or chosen in the dialogue
    NotFound,  // a name without a chosen person: the caller asks again
};

struct PersonAnswer {
    PersonAnswerKind kind = PersonAnswerKind::Empty;
    std::int32_t number = 0;  // the person number (Person), else 0
};

// The caller convention of every person prompt. The answer is taken without trailing
// blanks. An answer shorter than 3 characters, or whose first leadingCharacters characters
// (5 or 6, as each prompt says) have a numeric value other than 0, is a person number (its
// value, which may be out of range: the caller checks). Any other answer is a name and
// runs PickPerson with the prompt's exit code.
PersonAnswer ResolvePersonAnswer(Program& prog, std::string_view answer, int leadingCharacters, int exitCode,
                                 PersonSet set = PersonSet::Primary);

}  // namespace sx
