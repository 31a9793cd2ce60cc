// The sheet under the print head: places glyphs and dot columns on the current form of a
// document and starts new forms. Shared by the Epson/IBM and the HP interpreters.
#pragma once

#include <cstdint>

#include "printing/page_model.h"

namespace sx::printing {

class Paper {
public:
    // Starts the document's first form with the given paper size.
    Paper(Document& doc, double width, double sheetHeight);

    Form& Current() { return doc_.forms.back(); }
    // Ends the current form and starts an empty one of the same paper.
    void NewForm();
    void SetPaper(double width, double sheetHeight);

    void Place(const GlyphMark& mark);
    void PlaceDots(float x, float y, std::uint8_t pins, float width);
    // Records that the print position reached x (blanks count: a line of blanks widens a
    // poster strip as the printed characters would).
    void Reach(double x);

    Document& doc() { return doc_; }

private:
    Document& doc_;
};

}  // namespace sx::printing
