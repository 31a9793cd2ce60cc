// An Epson/IBM 9-pin dot-matrix printer: reads its byte stream and puts what it prints
// into a document.
//
// Emulated: CR, LF (also returns the carriage), FF (a new form), VT (as LF), HT (stops
// every 8 characters), BS, SO/DC4 (one-line expanded), SI and ESC SI / DC2 (compressed),
// CAN, DEL; ESC @, ESC 0/1/2, ESC 3 n, ESC A n, ESC J n, ESC C n and ESC C 0 n (page
// length), ESC E/F, ESC G/H, ESC - n, ESC W n, ESC M/P/g (elite, pica, 15 cpi), ESC S n /
// ESC T (half-height superscript and subscript), ESC l n (left margin), ESC $ and ESC backslash
// (positions), ESC K/L/Y/Z and ESC * m (bit images, 8 pins), ESC & (download definition,
// 9-pin form: attribute and 11 columns per character), ESC : (copy the built-in set),
// ESC % n m (select the download set), ESC I n (control codes printable when a download
// glyph exists for them), ESC 6/7 (upper control range printable or not; printable is the
// IBM default). Other documented codes are skipped by their length without effect; codes
// of no known length are skipped alone and counted as unknown. The carriage is as wide
// as the paper needs: nothing wraps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "printing/page_model.h"

namespace sx::printing {

// Paper of an Epson run: width and page length in inches.
struct EpsonPaper {
    double width = 8.5;
    double length = 11.0;
};

void RunEpson(std::span<const std::uint8_t> bytes, const EpsonPaper& paper, Document& doc);

}  // namespace sx::printing
