// The library behind sxprint: a printer byte stream in, pages out.
//
// ReadStream runs the stream through the chosen printer (Epson/IBM or HP; Auto looks for
// HP PCL sequences) into a document. A layout then cuts the document into pages: one page
// per sheet (a form longer than the page length runs over several sheets), or one poster
// page that lays every form beside the one before it, each form whole, so that a chart
// printed as side-by-side pages is seen in one piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "printing/page_model.h"
#include "printing/page_raster.h"

namespace sx::printing {

enum class PrinterKind { Auto, Epson, Hp };

struct RenderOptions {
    PrinterKind printer = PrinterKind::Auto;
    double paperWidth = 8.5;  // inches; Letter unless chosen otherwise
    double paperLength = 11.0;
};

// Whether the bytes look like an HP PCL stream (ESC E at the start, or ESC & / ESC (
// followed by a PCL group letter or digit).
bool LooksLikeHp(std::span<const std::uint8_t> bytes);

Document ReadStream(std::span<const std::uint8_t> bytes, const RenderOptions& options);

// One form placed on a page: its marks are drawn shifted by (dx, dy) inches.
struct Placement {
    std::size_t form = 0;
    double dx = 0;
    double dy = 0;
};

struct PageLayout {
    double width = 0;   // inches
    double height = 0;
    std::vector<Placement> placements;
};

// One page per sheet. A document that prints nothing gives one empty sheet.
std::vector<PageLayout> SheetLayout(const Document& doc);
// One page holding every form side by side.
PageLayout PosterLayout(const Document& doc);

Raster DrawPage(const Document& doc, const PageLayout& page, double dpi);

// Reads and draws a stream without writing anything (for fuzzing and benchmarks); returns
// the number of pages drawn.
int RenderWithoutOutput(const std::uint8_t* data, std::size_t size);

}  // namespace sx::printing
