// Values the ancestor reports take from the options and the data files in the same way:
// the character in front of person numbers and the name of a place.
// Own no state; PlaceName reads through the location buffer.
#pragma once

#include <cstdint>
#include <string>

namespace sx {

struct Program;

// The character in front of person numbers (option NUMBR, "#" by default).
std::string NumberMark(const Program& prog);

// The name of place number (trimmed), blank when the number is 0 or has no record.
std::string PlaceName(Program& prog, std::int32_t number);

}  // namespace sx
