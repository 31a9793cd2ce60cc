/*
 * Stores the grid as a fixed 204 by 65 byte array addressed 1-based. Every access goes through
 * Inside: Get answers a blank outside the grid, and Set drops such writes, so Put and Text clip at
 * the edges. InsertBlankRow shifts rows downward and then blanks the row it opened.
 */
#include "boxchart/slot_grid.h"

#include <algorithm>

namespace sx {

namespace {
bool Inside(int row, int col) { return row >= 1 && row <= SlotGrid::Rows && col >= 1 && col <= SlotGrid::Cols; }
}  // namespace

SlotGrid::SlotGrid() {
    for (auto& row : cells_) row.fill(' ');
}

std::uint8_t SlotGrid::Get(int row, int col) const {
    return Inside(row, col) ? cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] : ' ';
}

void SlotGrid::Set(int row, int col, std::uint8_t ch) {
    if (Inside(row, col)) cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = ch;
}

void SlotGrid::Put(int row, int col, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) Set(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]));
}

std::string SlotGrid::Text(int row, int col, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(Get(row, col + i));
    return out;
}

void SlotGrid::BlankRow(int row) {
    if (row >= 1 && row <= Rows) cells_[static_cast<std::size_t>(row - 1)].fill(' ');
}

bool SlotGrid::InsertBlankRow(int at, int last) {
    if (at < 1 || at > Rows) return false;
    last = std::min(last, Rows - 1);
    // Copies from the bottom up so each row moves before it is overwritten. A 0-based index r is
    // row r+1, so at 3, last 5 copies rows 5, 4, 3 into 6, 5, 4. With last capped at Rows-1, the
    // old row Rows is dropped. When last is below at, nothing moves but row at is still blanked.
    for (int r = last; r >= at; --r) cells_[static_cast<std::size_t>(r)] = cells_[static_cast<std::size_t>(r - 1)];
    BlankRow(at);
    return true;
}

}  // namespace sx
