// What a printer put on paper: forms of placed glyphs and bit-image dot columns, in inches
// from the top left corner of the paper.
//
// A form is the paper between two form feeds (an Epson printer feeds continuous paper, so
// a form may run over several sheets of the page length; an HP printer ejects each sheet,
// so there a form is one sheet). Every mark keeps the glyph or dots as the printer fired
// them; drawing them (page_raster.h) is separate, so the same forms make sheets or one
// poster.
//
// Invariants: every GlyphMark::glyph indexes Document::glyphs; coordinates are finite and
// not negative.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printing/printer_font.h"

namespace sx::printing {

// Style bits of a glyph mark.
inline constexpr std::uint8_t kEmphasized = 1;    // every dot again 1/120 inch to the right
inline constexpr std::uint8_t kDoubleStrike = 2;  // every dot again 1/216 inch lower
inline constexpr std::uint8_t kUnderline = 4;     // a line on the ninth pin across the cell

struct GlyphMark {
    float x = 0;           // left edge of the character cell
    float y = 0;           // where the top pin of the print head was
    float colPitch = 0;    // distance between half-columns
    float rowPitch = 0;    // distance between pins
    float dot = 0;         // dot diameter
    float cellWidth = 0;   // the advance of the character
    float bandTop = 0;     // cell-filling characters fill bandTop .. bandTop + bandHeight
    float bandHeight = 0;
    std::uint32_t glyph = 0;
    std::uint8_t code = 0;
    std::uint8_t style = 0;
};

// Eight pins of one bit-image column, bit 7 the top pin at y, pins 1/72 inch apart.
struct DotColumn {
    float x = 0;
    float y = 0;
    std::uint8_t pins = 0;
};

struct Form {
    std::vector<GlyphMark> glyphs;
    std::vector<DotColumn> dots;
    double paperWidth = 8.5;
    double sheetHeight = 11.0;  // the page length of the paper
    double usedRight = 0;       // right edge of the last cell or dot column printed
    double usedBottom = 0;      // lowest print-head position reached

    bool Empty() const { return glyphs.empty() && dots.empty(); }
    // Sheets the form fills: at least one.
    int Sheets() const;
};

struct Document {
    std::vector<PrinterGlyph> glyphs;  // the 256 built-in glyphs, then downloaded ones
    std::vector<Form> forms;
    long unknownCodes = 0;
    std::vector<std::string> notes;    // what was skipped or cut short, first ones only
    double dotDiameter = 1.0 / 50;  // a worn ribbon spreads a pin's dot a little

    Document();
    void Note(std::string text);
};

}  // namespace sx::printing
