// Renders small printer streams to rasters for pixel tests.
#pragma once

#include <string>

#include "printing/print_render.h"

namespace sx::printing::test {

inline constexpr double kDpi = 300;

inline Document Read(const std::string& bytes, PrinterKind kind = PrinterKind::Epson) {
    RenderOptions o;
    o.printer = kind;
    return ReadStream({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, o);
}

// The first sheet of an Epson stream.
inline Raster FirstSheet(const Document& doc, double dpi = kDpi) {
    return DrawPage(doc, SheetLayout(doc).front(), dpi);
}

inline int Px(double inches, double dpi = kDpi) { return static_cast<int>(inches * dpi + 0.5); }

inline bool Inked(const Raster& r, int x, int y) { return r.At(x, y) >= 128; }

// Inked pixels in a rectangle of pixels [x0, x1) x [y0, y1).
inline int InkCount(const Raster& r, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += Inked(r, x, y);
    return n;
}

// Rows [first, last] that hold ink between x0 and x1, as a pair; (-1, -1) when none.
inline std::pair<int, int> InkRows(const Raster& r, int x0, int x1) {
    int first = -1, last = -1;
    for (int y = 0; y < r.height; ++y) {
        if (InkCount(r, x0, y, x1, y + 1) > 0) {
            if (first < 0) first = y;
            last = y;
        }
    }
    return {first, last};
}

}  // namespace sx::printing::test
