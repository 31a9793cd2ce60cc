/*
 * Builds the Epson FX download byte stream from the built-in glyph table: a fixed header, then one
 * 17-byte definition for each code of EpsonDownloadCodes, then a fixed trailer.
 */
#include "printing/epson_download.h"

#include "printing/printer_font.h"

namespace sx::printing {

std::vector<std::uint8_t> EpsonDownloadCodes() {
    std::vector<std::uint8_t> codes = {1, 2, 3, 4, 5, 6, 16, 17, 21, 22, 23, 25, 28, 29, 30, 31, 95};
    for (int c = 128; c <= 254; ++c) codes.push_back(static_cast<std::uint8_t>(c));
    return codes;
}

std::string EpsonFxDownloadStream() {
    // The length is given explicitly because the header holds NUL bytes that would end a plain
    // string literal.
    std::string s("\x1b@\x1b:\0\0\0\x1b%\x01\0\x1b\x36\x1bI\x01", 16);
    for (std::uint8_t code : EpsonDownloadCodes()) {
        const PrinterGlyph& g = kBuiltInGlyphs[code];
        s += "\x1b&";
        s.push_back('\0');
        s.push_back(static_cast<char>(code));
        s.push_back(static_cast<char>(code));
        s.push_back(static_cast<char>(g.attribute));
        for (std::uint8_t b : g.columns) s.push_back(static_cast<char>(b));
    }
    s.append("\x1bI\x01\x1a\0\0\0", 7);
    return s;
}

}  // namespace sx::printing
