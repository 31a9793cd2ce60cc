// The page array of the four-family chart: one section of the finished chart as 59
// lines of 1950 CP437 characters. Generation L takes lines 10(L-1)+1 to 10L: the box
// (top border, five text lines, bottom border), the stub under a parent, the connector
// joining its children and the stub above each child.
//
// Invariants: lines and columns are 1-based; a read outside gives a blank, a write
// outside is clipped (text that runs past column 1950 is cut there).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sx {

class PageArray {
public:
    static constexpr int Lines = 59;
    static constexpr int Cols = 1950;

    PageArray() { Clear(); }

    void Clear();
    std::uint8_t Get(int line, int col) const;
    void Set(int line, int col, std::uint8_t ch);
    void Put(int line, int col, std::string_view text);
    void BlankLine(int line);
    // Characters first..first+count-1 of a line (blanks beyond the edges).
    std::string Text(int line, int first, int count) const;

private:
    std::array<std::array<char, Cols>, Lines> cells_;
};

}  // namespace sx
