// Latin letters with diacritics: how a letter is composed of a base letter and one
// combining mark, and the plain spelling of letters and signs that have no such
// decomposition (for example "ł" is written "l", "œ" is written "oe").
//
// Owns: the table of canonical pairs (composed letter, base letter, combining mark) of
// the Latin-1 Supplement, Latin Extended-A/B and Latin Extended Additional blocks, and
// the table of plain spellings. Both are constant; lookups never allocate.
#pragma once

#include <string_view>

namespace sx {

// True for a combining diacritical mark (U+0300-036F, U+1AB0-1AFF, U+1DC0-1DFF,
// U+20D0-20FF, U+FE20-FE2F).
bool IsCombiningMark(char32_t ch);

// The letter that `base` followed by `mark` composes to, or 0 when there is none.
char32_t ComposeLetter(char32_t base, char32_t mark);

// One step of decomposition: the base letter of a composed letter (é -> e, ǻ -> å), or
// 0 when `ch` is not composed.
char32_t BaseLetter(char32_t ch);

// The plain ASCII spelling of a letter or sign without a decomposition (ł -> "l",
// œ -> "oe", "—" -> "-"), or an empty view when there is none.
std::string_view PlainSpelling(char32_t ch);

}  // namespace sx
