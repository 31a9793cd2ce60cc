// The split program's selection menu: letters A, B, D, E, R and F add people to the
// selection, C goes on to the copy once someone is selected, Q quits without copying.
// Each selection asks for its starting person (a number, or a name of three or more
// characters searched in the CURRENT files) or, for R, the first and last number.
//
// Screen: the menu on rows 4-23 with the counts on row 20 and the two directories in
// upper case on rows 22 and 23; the answer is one character at row 13, column 42 (taken
// in upper case); the person prompt is at row 18 with its 40-character field at column 40;
// the range prompts at rows 23 and 24, column 26.
#pragma once

#include <cstdint>
#include <string_view>

#include "split/split_program.h"

namespace sx {

enum class MenuChoice {
    Copy,  // C with at least one person selected
    Quit,  // Q: " Program stopped " was shown
};

MenuChoice RunSelectionMenu(SplitProgram& prog);

// The number value of a typed answer, taken to the nearest whole number: leading blanks
// skipped, an optional sign, digits (blanks between them skipped), an optional decimal
// part; the first other character ends it. No digits give 0. "12" -> 12, " 7.6" -> 8,
// "3x" -> 3, "SMITH" -> 0.
std::int32_t NumberValue(std::string_view text);

}  // namespace sx
