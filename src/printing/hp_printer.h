// An HP DeskJet/LaserJet printer (PCL): reads its byte stream and puts what it prints
// into a document, in the same glyphs as the dot-matrix printer.
//
// Emulated: CR, LF (feed only), FF and a full page (a new sheet), BS, HT; ESC E (reset),
// ESC = (half line feed), ESC 9; the parameterised sequences ESC &l#O (orientation), &l#D
// (lines per inch), &l#C (line spacing in 1/48 inch), &l#A (paper: 1 executive, 2 letter,
// 3 legal, 26 A4), &l#L (perforation skip), &l#E (top margin in lines), &k#W (text scale
// mode on with 6), &k#H (character spacing in 1/120 inch), ESC (s#H (pitch), ESC (s#V
// (height in points; 6 prints half-height letters), &a#C / &a#R (column, row); the
// others are read by their syntax (ESC, a parameter character, an optional group
// character, then values each ended by a letter, upper case ending the sequence; data
// that follows a W is skipped by its count) and have no effect. Sequences outside that
// syntax are counted as unknown.
#pragma once

#include <cstdint>
#include <span>

#include "printing/page_model.h"

namespace sx::printing {

struct HpPaper {
    double width = 8.5;
    double length = 11.0;
};

void RunHp(std::span<const std::uint8_t> bytes, const HpPaper& paper, Document& doc);

}  // namespace sx::printing
