/*
 * Connects the printer interpreters to the raster. ReadStream picks the HP or Epson interpreter,
 * either from the option or, under Auto, by LooksLikeHp, and fills a document. SheetLayout and
 * PosterLayout turn its forms into page layouts of shifted placements, leaving out trailing empty
 * forms. DrawPage rasterises one layout, lowering the resolution to stay within an area and side
 * limit.
 */
#include "printing/print_render.h"

#include <algorithm>
#include <cmath>

#include "printing/epson_printer.h"
#include "printing/hp_printer.h"

namespace sx::printing {

namespace {

constexpr double kRightMargin = 0.25;
constexpr double kLeftEdge = 0.25;

// A lower-case letter or a digit.
bool IsPclGroup(std::uint8_t b) { return (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9'); }

// The forms that carry something, and the last one even when empty only when it is the
// only one (a stream ending in a form feed has no empty sheet after it).
std::size_t FormsToShow(const Document& doc) {
    std::size_t n = doc.forms.size();
    while (n > 1 && doc.forms[n - 1].Empty()) --n;
    return n;
}

double SheetWidth(const Form& f) { return std::max(f.paperWidth, f.usedRight + kRightMargin); }

}  // namespace

bool LooksLikeHp(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 2 && bytes[0] == 27 && bytes[1] == 'E') return true;
    // The scan stops two bytes before the end, so bytes[i + 2] always exists; the first match
    // decides.
    for (std::size_t i = 0; i + 2 < bytes.size(); ++i) {
        if (bytes[i] == 27 && (bytes[i + 1] == '&' || bytes[i + 1] == '(') && IsPclGroup(bytes[i + 2])) return true;
    }
    return false;
}

Document ReadStream(std::span<const std::uint8_t> bytes, const RenderOptions& options) {
    Document doc;
    const bool hp = options.printer == PrinterKind::Hp ||
                    (options.printer == PrinterKind::Auto && LooksLikeHp(bytes));
    if (hp) {
        RunHp(bytes, HpPaper{options.paperWidth, options.paperLength}, doc);
    } else {
        RunEpson(bytes, EpsonPaper{options.paperWidth, options.paperLength}, doc);
    }
    return doc;
}

// Each form gives Sheets() pages, and page s shifts the form up by s sheet heights to show its own
// slice. A used bottom of 25 inches on 11 inch sheets gives ceil(2.27) = 3 pages with dy 0, -11
// and -22.
std::vector<PageLayout> SheetLayout(const Document& doc) {
    std::vector<PageLayout> pages;
    const std::size_t forms = FormsToShow(doc);
    for (std::size_t i = 0; i < forms; ++i) {
        const Form& f = doc.forms[i];
        for (int s = 0; s < f.Sheets(); ++s) {
            PageLayout page;
            page.width = SheetWidth(f);
            page.height = f.sheetHeight;
            page.placements.push_back(Placement{i, 0, -s * f.sheetHeight});
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

PageLayout PosterLayout(const Document& doc) {
    PageLayout poster;
    const std::size_t forms = FormsToShow(doc);
    double x = 0;
    for (std::size_t i = 0; i < forms; ++i) {
        const Form& f = doc.forms[i];
        poster.placements.push_back(Placement{i, x, 0});
        poster.height = std::max(poster.height, f.usedBottom);
        // The next form's first column goes right after this form's last one.
        x += std::max(f.usedRight, kLeftEdge) - kLeftEdge;
    }
    poster.width = x + kLeftEdge + kRightMargin;
    poster.height = std::max(poster.height + 0.25, 1.0);
    return poster;
}

Raster DrawPage(const Document& doc, const PageLayout& page, double dpi) {
    // A very large page (a long poster) is drawn at a lower resolution rather than not at all.
    constexpr double kMaxArea = 300e6;
    constexpr double kMaxSide = 32000;
    const double area = page.width * page.height;
    // A 200 x 11 inch poster at 300 dpi passes the area test (198e6 pixels) but would be 60000 px
    // wide, so the side limit lowers dpi to 32000 / 200 = 160.
    if (area * dpi * dpi > kMaxArea) dpi = std::sqrt(kMaxArea / area);
    dpi = std::min({dpi, kMaxSide / std::max(page.width, 1e-3), kMaxSide / std::max(page.height, 1e-3)});
    Raster r = MakeRaster(page.width, page.height, dpi);
    for (const Placement& p : page.placements) DrawForm(r, doc, doc.forms[p.form], p.dx, p.dy);
    return r;
}

int RenderWithoutOutput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    int pages = 0;
    // Both interpreters run on the same bytes whatever they look like. The returned count covers
    // sheet pages only; the poster is drawn but not counted.
    for (PrinterKind kind : {PrinterKind::Epson, PrinterKind::Hp}) {
        RenderOptions options;
        options.printer = kind;
        const Document doc = ReadStream(bytes, options);
        for (const PageLayout& page : SheetLayout(doc)) {
            DrawPage(doc, page, 20);
            ++pages;
        }
        DrawPage(doc, PosterLayout(doc), 10);
    }
    return pages;
}

}  // namespace sx::printing
