// Screen output shared by the data-file operations: the signed-number form of numbers
// and whole lines printed at the cursor, as the operations' status messages need them.
// Internal to the data layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_state.h"

namespace sx::data_messages {

// A number as the screen shows it: a leading blank when not negative, one trailing blank.
inline std::string Num(std::int64_t value) { return (value >= 0 ? " " : "") + std::to_string(value) + " "; }

// Prints text at the cursor and ends the line.
inline void Line(DataState& prog, std::string_view text) { prog.con.screen().Print(text, true); }

// Prints text at the cursor without ending the line.
inline void Text(DataState& prog, std::string_view text) { prog.con.screen().Print(text, false); }

// The last words of a program that ends because a set holds no data files.
inline void KeepNotFound(DataState& prog, const std::string& directory) {
    prog.con.KeepLastWords(prog.Texts.Text(38) + directory);
    prog.con.KeepLastWords(prog.Texts.Text(40));
}

}  // namespace sx::data_messages
