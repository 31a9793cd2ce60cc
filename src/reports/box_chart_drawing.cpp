/*
 * Draws into a grid of fixed-width lines with 1-based positions, clipping anything outside, builds
 * the text of box edges from the box_char characters, and turns graphic characters into ASCII for
 * output without them.
 */
#include "reports/box_chart_drawing.h"

namespace sx {

using namespace box_char;

void ChartDrawing::Put(int line, int column, std::string_view text) {
    // A line outside the drawing is ignored; columns before 1 are skipped and text past kWidth is
    // dropped.
    if (line < 1 || line > Lines()) return;
    std::string& target = lines_[static_cast<std::size_t>(line - 1)];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long long col = static_cast<long long>(column) + static_cast<long long>(i);
        if (col < 1) continue;
        if (col > kWidth) break;
        target[static_cast<std::size_t>(col - 1)] = text[i];
    }
}

char ChartDrawing::At(int line, int column) const {
    if (line < 1 || line > Lines() || column < 1 || column > kWidth) return ' ';
    return lines_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)];
}

std::string BoxPieceText(BoxPiece piece, int width, bool shadows) {
    // Each piece is width characters long: for width 20, inner is 17, so corner, 17, corner and a
    // trailing blank or the two shadow characters make 20.
    const auto inner = static_cast<std::size_t>(width - 3);
    switch (piece) {
        case BoxPiece::Top:
            return kTopLeft + std::string(inner, kHorizontal) + kTopRight + ' ';
        case BoxPiece::Side:
            return kVertical + std::string(inner, ' ') + (shadows ? std::string{kShadowSide, kBlock} : std::string{kVertical, ' '});
        case BoxPiece::Bottom:
            if (shadows) {
                // The shadowed bottom keeps the left corner and one horizontal, then inner - 1
                // plus one shadow-bottom characters and a block, again width characters.
                return std::string{kBottomLeft, kHorizontal} + std::string(inner - 1, kShadowBottom) + kShadowBottom + kBlock;
            }
            return kBottomLeft + std::string(inner, kHorizontal) + kBottomRight + ' ';
    }
    return {};
}

std::string DoubleBoxPiece(BoxPiece piece) {
    // 58 inside gives a double box of 61 characters with its trailing blank.
    constexpr std::size_t kInner = 58;
    switch (piece) {
        case BoxPiece::Top:
            return kDoubleTopLeft + std::string(kInner, kDoubleHorizontal) + kDoubleTopRight + ' ';
        case BoxPiece::Side:
            return kDoubleVertical + std::string(kInner, ' ') + kDoubleVertical + ' ';
        case BoxPiece::Bottom:
            return kDoubleBottomLeft + std::string(kInner, kDoubleHorizontal) + kDoubleBottomRight + ' ';
    }
    return {};
}

std::string SecondSectionPiece(BoxPiece piece, bool shadows) {
    constexpr int kWidth41 = 41;
    constexpr std::size_t kInner = 38;
    // The top is never shadowed and is 41 characters; shadowed sides and bottoms are 40, with the
    // shadow in place of the right edge and no trailing blank.
    if (!shadows || piece == BoxPiece::Top) return BoxPieceText(piece, kWidth41, false);
    if (piece == BoxPiece::Side) return kVertical + std::string(kInner, ' ') + kShadowSide;
    return kBottomLeft + std::string(kInner, kShadowBottom) + kShadowBottom;
}

// Corners and tees all become '+' and the block a blank; every character not listed stays as it
// is.
std::string NonGraphic(std::string line) {
    for (char& c : line) {
        switch (c) {
            case kHorizontal: c = '-'; break;
            case kVertical: c = '|'; break;
            case kBottomLeft: case kTeeRight: case kTeeDown: case kTopLeft:
            case kTopRight: case kBottomRight: case kTeeLeft: case kTeeUp:
                c = '+';
                break;
            case kBlock: c = ' '; break;
            default: break;
        }
    }
    return line;
}

}  // namespace sx
