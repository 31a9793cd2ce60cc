// The ancestor box chart's drawing in memory and its line characters.
//
// A drawing is a number of lines of 140 characters (CP437 bytes), all blank at the start;
// the first 132 characters of a line are printed. Text is written by line and column, both
// counted from 1, overwriting what stands there. Whatever would fall outside the drawing
// (a line outside it, a column before 1 or past 140) is clipped: it is never written, and
// never into another line.
//
// Box pieces, each exactly w characters (w = the box width):
//   top            218, (w - 3) x 196, 191, blank
//   side           179, (w - 3) blanks, 179, blank        with shadows: ..., 222, 219
//   bottom         192, (w - 3) x 196, 217, blank         with shadows: 192, 196, (w - 4) x 220, 220, 219
//   double box     201 / 186 / 200 corners and sides, 205 across (w = 61)
// The 41-wide box of the second section has its own shadow pieces, 40 characters long:
//   side 179, 38 blanks, 222;  bottom 192, 38 x 220, 220.
// Without graphic boxes the printed lines take the non-graphic substitutions: 196 "-",
// 179 "|", the corners and junctions 192 195 194 218 191 217 180 193 "+", 219 a blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sx {

namespace box_char {
inline constexpr char kHorizontal = '\xC4';    // 196
inline constexpr char kVertical = '\xB3';      // 179
inline constexpr char kTopLeft = '\xDA';       // 218
inline constexpr char kTopRight = '\xBF';      // 191
inline constexpr char kBottomLeft = '\xC0';    // 192
inline constexpr char kBottomRight = '\xD9';   // 217
inline constexpr char kTeeRight = '\xC3';      // 195, a line leaving to the right
inline constexpr char kTeeDown = '\xC2';       // 194, a line leaving downwards
inline constexpr char kTeeUp = '\xC1';         // 193, a line leaving upwards
inline constexpr char kTeeLeft = '\xB4';       // 180, a line leaving to the left
inline constexpr char kShadowBottom = '\xDC';  // 220
inline constexpr char kShadowSide = '\xDE';    // 222
inline constexpr char kBlock = '\xDB';         // 219
inline constexpr char kDoubleTopLeft = '\xC9';      // 201
inline constexpr char kDoubleHorizontal = '\xCD';   // 205
inline constexpr char kDoubleTopRight = '\xBB';     // 187
inline constexpr char kDoubleVertical = '\xBA';     // 186
inline constexpr char kDoubleBottomLeft = '\xC8';   // 200
inline constexpr char kDoubleBottomRight = '\xBC';  // 188
inline constexpr char kDoubleTeeUp = '\xCF';        // 207, a single line up from a double one
inline constexpr char kDoubleTeeDown = '\xD1';      // 209, a single line down from a double one
}  // namespace box_char

class ChartDrawing {
public:
    static constexpr int kWidth = 140;
    static constexpr int kPrintedWidth = 132;

    explicit ChartDrawing(int lines) : lines_(static_cast<std::size_t>(lines), std::string(kWidth, ' ')) {}

    int Lines() const { return static_cast<int>(lines_.size()); }
    // Writes text from line, column on; the part outside the drawing is dropped.
    void Put(int line, int column, std::string_view text);
    void Set(int line, int column, char c) { Put(line, column, std::string_view(&c, 1)); }
    // The character at line, column; a blank outside the drawing.
    char At(int line, int column) const;
    // Line 1..Lines(), 140 characters.
    const std::string& Line(int line) const { return lines_.at(static_cast<std::size_t>(line - 1)); }

private:
    std::vector<std::string> lines_;
};

enum class BoxPiece { Top, Side, Bottom };

// A piece of a box of width w (at least 4), plain or with its shadow.
std::string BoxPieceText(BoxPiece piece, int width, bool shadows);
// A piece of the 61-wide double box.
std::string DoubleBoxPiece(BoxPiece piece);
// A piece of the 41-wide box of the second section.
std::string SecondSectionPiece(BoxPiece piece, bool shadows);

// Draws a frame: top at line top, bottom at line bottom, sides between, from column on.
template <class PieceOf>
void DrawFrame(ChartDrawing& drawing, int top, int bottom, int column, PieceOf pieceOf) {
    drawing.Put(top, column, pieceOf(BoxPiece::Top));
    const std::string side = pieceOf(BoxPiece::Side);
    for (int line = top + 1; line < bottom; ++line) drawing.Put(line, column, side);
    drawing.Put(bottom, column, pieceOf(BoxPiece::Bottom));
}

// The line with the non-graphic substitutions.
std::string NonGraphic(std::string line);

}  // namespace sx
