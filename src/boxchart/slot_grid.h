// The slot grid of the four-family chart: the chart built lying on its side, one row per
// slot (a horizontal box position of the finished chart), one band of 10 columns per
// generation. Generation L keeps its person keys (4 bytes, the stored number form) at
// columns (L-1)*10+1 to +4 and its children's vertical connector in column (L-1)*10-3;
// the other cells hold blanks or the CP437 line characters 179, 196, 191, 192, 194, 195,
// 197, 180, 217 and 218.
//
// Invariants: 204 rows of 65 cells, 1-based. A read outside the grid gives a blank; a
// write outside it is dropped (never written elsewhere).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sx {

namespace line {
inline constexpr std::uint8_t Vert = 179, Horz = 196, RightTee = 180, UpperRight = 191, LowerLeft = 192,
                              BottomTee = 193, TopTee = 194, LeftTee = 195, Cross = 197, LowerRight = 217,
                              UpperLeft = 218, Marker = 249;
}

class SlotGrid {
public:
    static constexpr int Rows = 204;
    static constexpr int Cols = 65;

    SlotGrid();

    std::uint8_t Get(int row, int col) const;
    bool Blank(int row, int col) const { return Get(row, col) == ' '; }
    void Set(int row, int col, std::uint8_t ch);
    // Writes text from (row, col), clipped at the grid's edges.
    void Put(int row, int col, std::string_view text);
    // count cells of (row, col) on, as text (blanks beyond the edges).
    std::string Text(int row, int col, int count) const;
    // The 4-byte person key at (row, col).
    std::string Key(int row, int col) const { return Text(row, col, 4); }
    // Sets row to width blanks (the rest of the row blank too).
    void BlankRow(int row);
    // Moves rows at..last one row down (the last of them dropped when it would leave the
    // grid) and blanks row at. False when nothing could move (at outside the grid).
    bool InsertBlankRow(int at, int last);

private:
    std::array<std::array<std::uint8_t, Cols>, Rows> cells_;
};

}  // namespace sx
