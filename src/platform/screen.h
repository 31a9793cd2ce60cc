// The text screen of the emulated PC: 25 rows x 80 columns of (CP437 character,
// attribute) cells, the video memory every routine writes into.
//
// Owns: the cell grid, the cursor (position, shape, visibility), the current colours
// used by PRINT-style output and the border colour.
// Invariants: rows and columns are 1-based (1..25, 1..80); positions outside the grid
// are clipped, never written. The memory image (Save/Restore) is the 4000-byte layout of
// PC text video memory: cell (r, c) at offset ((r-1)*80 + (c-1))*2, character then
// attribute. An attribute is background*16 + foreground; bit 7 blinks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sx {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

using ScreenMemory = std::array<std::uint8_t, 4000>;

class Screen {
public:
    static constexpr int Rows = 25;
    static constexpr int Cols = 80;

    Screen();

    // Cells, 1-based. Out-of-range reads give a blank cell; writes are ignored.
    Cell Get(int row, int col) const;
    void Set(int row, int col, Cell cell);

    // Positioned output: writes text at (row, col) in attribute attr, clipped at column
    // 80. Does not move the cursor.
    void Put(int row, int col, std::string_view text, std::uint8_t attr);
    // Same with the current colours.
    void Put(int row, int col, std::string_view text);
    // Fills count cells from (row, col) with ch in attr.
    void Fill(int row, int col, int count, std::uint8_t ch, std::uint8_t attr);

    // Cursor.
    void Locate(int row, int col);
    int CursorRow() const { return cursorRow_; }
    int CursorCol() const { return cursorCol_; }
    void ShowCursor(bool visible) { cursorVisible_ = visible; ++version_; }
    bool CursorVisible() const { return cursorVisible_; }
    void SetCursorShape(int start, int end);
    int CursorStart() const { return cursorStart_; }
    int CursorEnd() const { return cursorEnd_; }

    // Current colours of PRINT-style output (0-15 foreground, 0-15 background; a
    // foreground above 15 blinks) and the border.
    void Colour(int foreground, int background);
    std::uint8_t CurrentAttribute() const { return attr_; }
    void SetBorder(int colour) { border_ = colour; ++version_; }
    int Border() const { return border_; }

    // PRINT-style output at the cursor in the current colours. Text that reaches column
    // 80 continues on the next row; a line end (newline == true) moves to column 1 of
    // the next row. Below row 24 the rows 1-24 scroll up one row; row 25 never scrolls.
    // Characters 13 (carriage return) and 10 (line feed) in text act as line ends,
    // 7 beeps (counted, see BeepsRequested), 8 steps back one column.
    void Print(std::string_view text, bool newline = true);
    // Clears the whole screen with the current colours and puts the cursor at 1, 1.
    void Clear();
    // Clears one row with the current colours.
    void ClearRow(int row);
    // Scrolls rows top..bottom up by one, the bottom row blanked in the current colours.
    void ScrollUp(int top, int bottom);

    // Text of a row (80 characters), or of a part of it.
    std::string Text(int row) const;
    std::string Text(int row, int col, int length) const;
    std::uint8_t AttrAt(int row, int col) const { return Get(row, col).attr; }

    // Video memory image.
    ScreenMemory Save() const;
    void Restore(const ScreenMemory& memory);

    // Grows with every change; renderers compare it to skip unchanged frames.
    std::uint64_t Version() const { return version_; }
    // Beeps requested through character 7 in Print since construction.
    int BeepsRequested() const { return beeps_; }

private:
    void LineFeed();
    std::array<Cell, Rows * Cols> cells_{};
    int cursorRow_ = 1;
    int cursorCol_ = 1;
    bool cursorVisible_ = true;
    int cursorStart_ = 6;
    int cursorEnd_ = 7;
    std::uint8_t attr_ = 7;
    int border_ = 0;
    std::uint64_t version_ = 0;
    int beeps_ = 0;
};

// Text attribute from foreground and background: a foreground above 15 blinks
// (foreground - 16, background + 8).
std::uint8_t MakeAttribute(int foreground, int background);

}  // namespace sx
