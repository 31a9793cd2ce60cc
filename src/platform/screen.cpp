/*
 * Keeps the 25x80 cells in one row-major array, reached from 1-based positions, and bumps version_
 * on visible changes. Set is the clipped write that Put, Fill and Print go through, while Clear,
 * ScrollUp and Restore write the array directly. Print moves the cursor and wraps and scrolls
 * through LineFeed.
 */
#include "platform/screen.h"

#include <algorithm>

namespace sx {

namespace {
bool Inside(int row, int col) { return row >= 1 && row <= Screen::Rows && col >= 1 && col <= Screen::Cols; }
// Row-major order: (2, 1) is 80 and (25, 80) is 1999, so each index is half of that cell's offset
// in video memory.
std::size_t Index(int row, int col) { return static_cast<std::size_t>((row - 1) * Screen::Cols + (col - 1)); }
}  // namespace

// Foreground 20 on background 1 becomes 4 on 9, which is 9*16+4 = 0x94 with bit 7 set; & 0xFF
// drops the bits of backgrounds above 15.
std::uint8_t MakeAttribute(int foreground, int background) {
    if (foreground > 15) {
        foreground -= 16;
        background += 8;
    }
    return static_cast<std::uint8_t>((background * 16 + foreground) & 0xFF);
}

Screen::Screen() { cells_.fill(Cell{}); }

Cell Screen::Get(int row, int col) const { return Inside(row, col) ? cells_[Index(row, col)] : Cell{}; }

void Screen::Set(int row, int col, Cell cell) {
    if (!Inside(row, col)) return;
    Cell& target = cells_[Index(row, col)];
    // Only a real change bumps version_, so rewriting the same text leaves renderers idle.
    if (target != cell) {
        target = cell;
        ++version_;
    }
}

void Screen::Put(int row, int col, std::string_view text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        int c = col + static_cast<int>(i);
        // Stops at column 80; cells left of column 1 are dropped one by one by Set.
        if (c > Cols) break;
        Set(row, c, Cell{static_cast<std::uint8_t>(text[i]), attr});
    }
}

void Screen::Put(int row, int col, std::string_view text) { Put(row, col, text, attr_); }

void Screen::Fill(int row, int col, int count, std::uint8_t ch, std::uint8_t attr) {
    for (int i = 0; i < count; ++i) Set(row, col + i, Cell{ch, attr});
}

// Clamps rather than ignores: Locate(30, 0) puts the cursor at 25, 1.
void Screen::Locate(int row, int col) {
    cursorRow_ = std::clamp(row, 1, Rows);
    cursorCol_ = std::clamp(col, 1, Cols);
    ++version_;
}

void Screen::SetCursorShape(int start, int end) {
    cursorStart_ = start;
    cursorEnd_ = end;
    ++version_;
}

void Screen::Colour(int foreground, int background) { attr_ = MakeAttribute(foreground, background); }

void Screen::LineFeed() {
    cursorCol_ = 1;
    // On row 24 the rows 1-24 scroll and the cursor stays on 24; on row 25 the else branch keeps
    // 25, and the cap below then moves the cursor to 24 without scrolling.
    if (cursorRow_ >= 24) {
        if (cursorRow_ == 24) ScrollUp(1, 24);
        else cursorRow_ = 25;  // row 25 never scrolls: output there stays on it
        if (cursorRow_ > 24) cursorRow_ = 24;
    } else {
        ++cursorRow_;
    }
}

void Screen::Print(std::string_view text, bool newline) {
    for (char raw : text) {
        auto ch = static_cast<std::uint8_t>(raw);
        // CR and LF each end a line, so "\r\n" moves down two rows.
        if (ch == 13 || ch == 10) {
            LineFeed();
            continue;
        }
        if (ch == 7) {
            ++beeps_;
            continue;
        }
        if (ch == 8) {
            if (cursorCol_ > 1) --cursorCol_;
            continue;
        }
        // Wrapping waits for the next character, so writing column 80 leaves cursorCol_ at 81
        // until then; the check after the loop also wraps it.
        if (cursorCol_ > Cols) LineFeed();
        Set(cursorRow_, cursorCol_, Cell{ch, attr_});
        ++cursorCol_;
    }
    if (newline) LineFeed();
    else if (cursorCol_ > Cols) LineFeed();
    ++version_;
}

void Screen::Clear() {
    for (auto& cell : cells_) cell = Cell{' ', attr_};
    cursorRow_ = 1;
    cursorCol_ = 1;
    ++version_;
}

void Screen::ClearRow(int row) { Fill(row, 1, Cols, ' ', attr_); }

// Both bounds are clamped to 1..25; a top below bottom changes no cell but still bumps version_.
void Screen::ScrollUp(int top, int bottom) {
    top = std::max(top, 1);
    bottom = std::min(bottom, Rows);
    for (int r = top; r < bottom; ++r)
        for (int c = 1; c <= Cols; ++c) cells_[Index(r, c)] = cells_[Index(r + 1, c)];
    if (bottom >= top)
        for (int c = 1; c <= Cols; ++c) cells_[Index(bottom, c)] = Cell{' ', attr_};
    ++version_;
}

std::string Screen::Text(int row) const { return Text(row, 1, Cols); }

std::string Screen::Text(int row, int col, int length) const {
    std::string out;
    for (int i = 0; i < length; ++i) out.push_back(static_cast<char>(Get(row, col + i).ch));
    return out;
}

// Cell i goes to bytes 2i and 2i+1; (1, 2) is cell 1, at bytes 2 and 3.
ScreenMemory Screen::Save() const {
    ScreenMemory memory{};
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        memory[i * 2] = cells_[i].ch;
        memory[i * 2 + 1] = cells_[i].attr;
    }
    return memory;
}

// Bumps version_ even when the image equals the screen; the cursor and the colours are not part of
// the image.
void Screen::Restore(const ScreenMemory& memory) {
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i] = Cell{memory[i * 2], memory[i * 2 + 1]};
    ++version_;
}

}  // namespace sx
