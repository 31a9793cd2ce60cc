// One question of the ancestor reports' settings screens: the prompt printed at column 1
// of a row, then the default answer edited in a field at a column of that row (the field
// is as wide as the default). Owns nothing.
#pragma once

#include <string>

namespace sx {

struct Program;

// The edited answer (as wide as the default).
std::string AskField(Program& prog, int row, const std::string& prompt, int column, const std::string& answer);

}  // namespace sx
