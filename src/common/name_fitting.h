// Name fitting: shortens a person's 40-character name so that it fits a given width (a
// chart box, a column of a list) while keeping the surname whole, and takes the surname
// marks out.
//
// The name is taken as 40 characters (blank-padded or cut), given names first, surname
// last; the surname may stand between the surname marks (Last1 / Last2, "[" and "]" by
// default) anywhere in the name. The surname is found as the name key finds it (the last
// word, skipping suffix words and words ending in ".", with one prefix word before it).
// Given names that do not fit shrink to an initial, then to nothing; the surname stays
// whole unless it alone is wider than the width, when it is cut.
//
// Invariant of the result: its visible part (up to its last non-blank character) is at
// most `width` characters whenever the surname alone fits; it may carry trailing blanks
// beyond the width (two are added when surname marks were taken out), so callers print
// or cut it to their field width. Pure function; no state.
#pragma once

#include <string>
#include <string_view>

#include "data/name_key.h"

namespace sx {

struct Program;

// Fits name into width characters, with the prefix and suffix words and surname marks of
// words. A width below 1 gives an empty text.
std::string FitName(std::string_view name, int width, const NameKeyWords& words);

// The same with the words and marks of one program run (language texts 11-22 and 25-33,
// options Last1 and Last2).
std::string FitName(const Program& prog, std::string_view name, int width);

}  // namespace sx
