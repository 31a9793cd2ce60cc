// The person prompt of the ancestor reports: a prompt text and a 40-character field on
// one row, answered by a person number or a name (the candidate dialogue), asked again
// while a name finds nobody.
//
// Owns nothing; the answer passes through the field editor's variables of the program.
#pragma once

#include <cstdint>
#include <string>

namespace sx {

struct Aa5Program;

struct PersonPrompt {
    int row = 5;
    int promptColumn = 1;
    std::string text;       // shown with 40 blanks after it
    int fieldColumn = 21;
    int numberCharacters = 6;  // the leading characters read as a person number
    int blankFirstRow = 0;     // rows blanked after each answer (none when 0)
    int blankLastRow = 0;
};

// The chosen person number, or 0: an empty answer, or (after a beep) a number below 1 or
// above the highest person number.
std::int32_t AskReportPerson(Aa5Program& prog, const PersonPrompt& prompt);

}  // namespace sx
