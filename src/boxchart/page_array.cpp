/*
 * Holds one section as a fixed 59-by-1950 character grid. Every read and write goes through
 * Inside, so positions off the grid read as blanks and writes there are dropped. Put and Text are
 * built on Set and Get, so clipping happens one character at a time.
 */
#include "boxchart/page_array.h"

namespace sx {

namespace {
bool Inside(int line, int col) { return line >= 1 && line <= PageArray::Lines && col >= 1 && col <= PageArray::Cols; }
}  // namespace

void PageArray::Clear() {
    for (auto& line : cells_) line.fill(' ');
}

std::uint8_t PageArray::Get(int line, int col) const {
    return Inside(line, col)
               ? static_cast<std::uint8_t>(cells_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(col - 1)])
               : ' ';
}

void PageArray::Set(int line, int col, std::uint8_t ch) {
    if (Inside(line, col))
        cells_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(col - 1)] = static_cast<char>(ch);
}

void PageArray::Put(int line, int col, std::string_view text) {
    // Characters before column 1 or past 1950 are dropped one by one, so text starting at column
    // -2 loses its first three characters.
    for (std::size_t i = 0; i < text.size(); ++i) Set(line, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]));
}

void PageArray::BlankLine(int line) {
    if (line >= 1 && line <= Lines) cells_[static_cast<std::size_t>(line - 1)].fill(' ');
}

std::string PageArray::Text(int line, int first, int count) const {
    std::string out;
    // A zero or negative count gives an empty string; columns off the page come back as blanks.
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out += static_cast<char>(Get(line, first + i));
    return out;
}

}  // namespace sx
