// Drawing forms into an ink raster: one byte a pixel, 0 paper, 255 full ink.
//
// Glyph dots are round dots of the mark's diameter at the pin positions. Characters that
// fill their cell (line characters, blocks) are drawn as bars over the cell's full width
// and band height instead, so they meet the next cell on every side at any pitch and line
// spacing. Pixel edges are rounded from inch positions once, so neighbouring cells share
// their edge and never leave a gap between them.
#pragma once

#include <cstdint>
#include <vector>

#include "printing/page_model.h"

namespace sx::printing {

struct Raster {
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes a row (cairo's stride for an A8 image of this width)
    double dpi = 0;
    std::vector<std::uint8_t> ink;

    std::uint8_t At(int x, int y) const { return ink[static_cast<std::size_t>(y) * stride + x]; }
};

// A raster of the given size in inches; empty when either size is not above 0.
Raster MakeRaster(double widthInches, double heightInches, double dpi);

// Draws the form's marks shifted by (dx, dy) inches; marks outside the raster are cut.
void DrawForm(Raster& raster, const Document& doc, const Form& form, double dx, double dy);

}  // namespace sx::printing
