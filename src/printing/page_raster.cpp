/*
 * Rasterises forms into an 8-bit ink buffer whose size and cairo A8 stride come from MakeRaster.
 * DrawForm walks a form's glyph marks and bit-image dot columns, skips those whose position lies
 * wholly above or below the raster, and hands the rest to a Painter bound to the raster. The
 * Painter draws round dots from cached anti-aliased stamps and solid bars with pixel-rounded
 * edges. Both keep the larger of the old and new ink value in each pixel, so overlapping marks
 * never pass 255 and drawing order does not change the result. Characters for which FillsCell is
 * true are drawn as bars and all others as dots.
 */
#include "printing/page_raster.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <cairo.h>

namespace sx::printing {

namespace {

// Largest raster side: what a cairo image surface takes.
constexpr double kMaxPixels = 32000;

// Round dots of one diameter, with anti-aliased edges (4 x 4 samples a pixel).
struct Stamp {
    int size = 0;
    std::vector<std::uint8_t> cover;
};

// Each pixel of the size x size grid is sampled at 16 points, and coverage is hits * 255 / 16 (16
// hits give 255, 8 give 127). The side is ceil(diameter) + 1, so the disc centred at size / 2 fits
// with a margin. For a 6 px diameter the side is 7, the centre 3.5 and the squared radius 9.
Stamp MakeStamp(double diameter) {
    Stamp s;
    s.size = std::max(1, static_cast<int>(std::ceil(diameter)) + 1);
    s.cover.resize(static_cast<std::size_t>(s.size * s.size));
    const double c = s.size / 2.0;
    const double r2 = diameter * diameter / 4;
    for (int y = 0; y < s.size; ++y) {
        for (int x = 0; x < s.size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = x + (sx + 0.5) / 4 - c;
                    const double py = y + (sy + 0.5) / 4 - c;
                    if (px * px + py * py <= r2) ++hits;
                }
            }
            s.cover[static_cast<std::size_t>(y * s.size + x)] = static_cast<std::uint8_t>(hits * 255 / 16);
        }
    }
    return s;
}

class Painter {
public:
    explicit Painter(Raster& r) : r_(r) {}

    // The pixel diameter is rounded to a quarter pixel to key the stamp cache. At 300 dpi a 1/50
    // inch dot is 6 px, which gives key 24 and a 7 x 7 stamp built once and reused. The stamp's
    // corner is placed so its centre lands on the dot position; a stamp wholly outside returns
    // early, and the loops clip a partial one.
    void Dot(double xIn, double yIn, double diameterIn) {
        const double d = diameterIn * r_.dpi;
        const int key = static_cast<int>(std::lround(d * 4));
        auto it = stamps_.find(key);
        if (it == stamps_.end()) it = stamps_.emplace(key, MakeStamp(key / 4.0)).first;
        const Stamp& s = it->second;
        const int x0 = static_cast<int>(std::lround(xIn * r_.dpi - s.size / 2.0));
        const int y0 = static_cast<int>(std::lround(yIn * r_.dpi - s.size / 2.0));
        if (x0 >= r_.width || y0 >= r_.height || x0 + s.size <= 0 || y0 + s.size <= 0) return;
        for (int y = std::max(0, -y0); y < s.size && y0 + y < r_.height; ++y) {
            std::uint8_t* row = &r_.ink[static_cast<std::size_t>(y0 + y) * r_.stride];
            const std::uint8_t* cov = &s.cover[static_cast<std::size_t>(y * s.size)];
            for (int x = std::max(0, -x0); x < s.size && x0 + x < r_.width; ++x) {
                row[x0 + x] = std::max(row[x0 + x], cov[x]);
            }
        }
    }

    // Fills the pixels between the rounded edges of an inch rectangle. A rectangle thinner
    // than a pixel whose edges round to the same pixel edge still fills the one pixel row or
    // column its middle falls in, so thin lines do not vanish at low resolution.
    void Bar(double left, double top, double right, double bottom) {
        const auto [xa, xb] = Span(left, right);
        const auto [ya, yb] = Span(top, bottom);
        const int x0 = std::max(0, xa);
        const int x1 = std::min(r_.width, xb);
        const int y0 = std::max(0, ya);
        const int y1 = std::min(r_.height, yb);
        for (int y = y0; y < y1; ++y) {
            // When the rectangle lies wholly left or right of the raster, x1 falls below x0 and
            // the count becomes 0.
            std::fill_n(&r_.ink[static_cast<std::size_t>(y) * r_.stride + x0], std::max(0, x1 - x0), 255);
        }
    }

private:
    // When both edges round to the same pixel edge but the rectangle has width, a one-pixel span
    // at the floor of the midpoint is used. At 10 dpi, 0.31 to 0.33 inch both round to 3, so the
    // midpoint 3.2 gives pixels 3 to 4.
    std::pair<int, int> Span(double from, double to) const {
        int a = Px(from);
        int b = Px(to);
        if (b <= a && to > from) {
            a = static_cast<int>(std::floor(std::clamp((from + to) / 2 * r_.dpi, -1.0, kMaxPixels)));
            b = a + 1;
        }
        return {a, b};
    }

    // Clamping to -1 .. kMaxPixels keeps far-off or huge inch values inside int range before
    // rounding; -1 still lies left of or above the raster, so clipping drops it.
    int Px(double inches) const {
        const double p = std::clamp(inches * r_.dpi, -1.0, kMaxPixels);
        return static_cast<int>(std::lround(p));
    }

    Raster& r_;
    std::map<int, Stamp> stamps_;
};

// The cell is split into 11 half-columns and the band into 8 pin rows, and each set bit becomes a
// bar over its row. For example, column 5 spans from left + 4.5 to left + 6.5 column widths,
// overlapping its neighbours so adjacent dots join.
void DrawCellFilling(Painter& p, const GlyphMark& m, const PrinterGlyph& g, double dx, double dy) {
    const double left = m.x + dx;
    const double right = left + m.cellWidth;
    const double top = m.bandTop + dy;
    const double column = m.cellWidth / 11.0;
    const double row = m.bandHeight / 8.0;
    for (int c = 0; c < 11; ++c) {
        const std::uint8_t bits = g.columns[static_cast<std::size_t>(c)];
        if (bits == 0) continue;
        // A dot covers its half-column and the empty one after it, as the printer's
        // alternate-column dots do; one in the first or last two reaches the cell's edge.
        const double l = c <= 1 ? left : left + (c - 0.5) * column;
        const double r = c >= 9 ? right : left + (c + 1.5) * column;
        for (int pin = 0; pin < 8; ++pin) {
            if (bits & (0x80 >> pin)) p.Bar(l, top + pin * row, r, top + (pin + 1) * row);
        }
    }
}

// Dot centres lie (c + 0.5) colPitch right of the mark and (pin + first + 0.5) rowPitch below y;
// first is 1 unless g.UpperPins() is true, which moves every dot down one pin. Emphasized repeats
// the pass one colPitch to the right and double strike 1/216 inch lower, so a mark with both
// styles gets three passes.
void DrawDots(Painter& p, const GlyphMark& m, const PrinterGlyph& g, double dx, double dy) {
    const int first = g.UpperPins() ? 0 : 1;
    const auto pass = [&](double ox, double oy) {
        for (int c = 0; c < 11; ++c) {
            const std::uint8_t bits = g.columns[static_cast<std::size_t>(c)];
            if (bits == 0) continue;
            const double x = m.x + dx + ox + (c + 0.5) * m.colPitch;
            for (int pin = 0; pin < 8; ++pin) {
                if (bits & (0x80 >> pin)) p.Dot(x, m.y + dy + oy + (pin + first + 0.5) * m.rowPitch, m.dot);
            }
        }
    };
    pass(0, 0);
    if (m.style & kEmphasized) pass(m.colPitch, 0);
    if (m.style & kDoubleStrike) pass(0, 1.0 / 216);
}

}  // namespace

// The negated comparisons also reject NaN. The raster then has width 0, which DrawForm takes as
// nothing to draw. Each side is capped at kMaxPixels and rounded up, and the buffer starts all 0
// (bare paper).
Raster MakeRaster(double widthInches, double heightInches, double dpi) {
    Raster r;
    if (!(widthInches > 0) || !(heightInches > 0) || !(dpi > 0)) return r;
    r.dpi = dpi;
    r.width = static_cast<int>(std::ceil(std::min(widthInches * dpi, kMaxPixels)));
    r.height = static_cast<int>(std::ceil(std::min(heightInches * dpi, kMaxPixels)));
    r.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, r.width);
    r.ink.assign(static_cast<std::size_t>(r.stride) * r.height, 0);
    return r;
}

// heightIn converts the raster height back to inches for the vertical cut. Horizontal clipping is
// left to the Painter. The underline is a bar one dot thick from the cell's left to its right
// edge, centred at the ninth pin position, 8.5 row pitches below y.
void DrawForm(Raster& raster, const Document& doc, const Form& form, double dx, double dy) {
    if (raster.width == 0) return;
    Painter p(raster);
    const double heightIn = raster.height / raster.dpi;
    constexpr double kReach = 0.5;  // the tallest mark reaches this far below its position
    for (const GlyphMark& m : form.glyphs) {
        if (m.y + dy > heightIn || m.y + dy + kReach < 0) continue;
        const PrinterGlyph& g = doc.glyphs[m.glyph];
        if (FillsCell(m.code)) {
            DrawCellFilling(p, m, g, dx, dy);
        } else {
            DrawDots(p, m, g, dx, dy);
        }
        if (m.style & kUnderline) {
            const double y = m.y + dy + 8.5 * m.rowPitch;
            p.Bar(m.x + dx, y - m.dot / 2, m.x + dx + m.cellWidth, y + m.dot / 2);
        }
    }
    // Bit-image pins are 1/72 inch apart, with centres (k + 0.5) / 72 below the column's y. They
    // use the document's dot diameter, not one stored per mark.
    const double pin = 1.0 / 72;
    for (const DotColumn& d : form.dots) {
        if (d.y + dy > heightIn || d.y + dy + kReach < 0) continue;
        for (int k = 0; k < 8; ++k) {
            if (d.pins & (0x80 >> k)) p.Dot(d.x + dx, d.y + dy + (k + 0.5) * pin, doc.dotDiameter);
        }
    }
}

}  // namespace sx::printing
