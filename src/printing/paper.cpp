/*
 * Treats the document's last form as the current one. The constructor adds the first form, NewForm
 * appends another that copies the paper size, and each placement appends to the current form while
 * widening usedRight and lowering usedBottom.
 */
#include "printing/paper.h"

#include <algorithm>

namespace sx::printing {

namespace {
constexpr float kPinSpan = 8.0f / 72;  // eight pins 1/72 inch apart
}

Paper::Paper(Document& doc, double width, double sheetHeight) : doc_(doc) {
    doc_.forms.emplace_back();
    SetPaper(width, sheetHeight);
}

void Paper::NewForm() {
    const Form& last = Current();
    Form next;
    next.paperWidth = last.paperWidth;
    next.sheetHeight = last.sheetHeight;
    doc_.forms.push_back(std::move(next));
}

void Paper::SetPaper(double width, double sheetHeight) {
    Current().paperWidth = width;
    Current().sheetHeight = sheetHeight;
}

void Paper::Place(const GlyphMark& mark) {
    Form& form = Current();
    form.glyphs.push_back(mark);
    Reach(mark.x + mark.cellWidth);
    // A glyph counts nine row pitches below its top pin, so the ninth pin's underline is inside
    // the used area.
    form.usedBottom = std::max<double>(form.usedBottom, mark.y + 9 * mark.rowPitch);
}

void Paper::PlaceDots(float x, float y, std::uint8_t pins, float width) {
    Form& form = Current();
    // An all-blank column stores nothing but still advances usedRight.
    if (pins != 0) {
        form.dots.push_back(DotColumn{x, y, pins});
        form.usedBottom = std::max<double>(form.usedBottom, y + kPinSpan);
    }
    Reach(x + width);
}

void Paper::Reach(double x) {
    Form& form = Current();
    form.usedRight = std::max(form.usedRight, x);
}

}  // namespace sx::printing
