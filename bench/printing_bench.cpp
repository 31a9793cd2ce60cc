// sxprint's drawing speed on the two largest streams the suite writes:
//   - one section of the sideways four-family chart, 1950 page columns of 59 page lines
//     (ESC L graphics, 14 bytes a page line), drawn as PNG sheets at 150 dpi, against
//     cairo's own time to write PNGs of the same pixels (goal: ratio at most 3);
//   - a text report of 200 pages (66 lines of 80 characters, line characters among them),
//     drawn to PDF and to PNG: pages per second.
//
// Usage: printing_bench [trials]   (default 3; the best trial of each kind counts)
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "printing/cairo_output.h"
#include "printing/print_render.h"

namespace {

namespace fs = std::filesystem;
using namespace sx::printing;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::string SidewaysSection(int columns, int lines) {
    // A fixed seed makes every trial and every run draw the same glyph sequence, so all of them
    // time the same stream.
    std::mt19937 random(7);
    // The font table falls back to 1628 zero bytes when the file cannot be opened, and a short
    // read shrinks it to the bytes actually read. At 11 bytes a glyph, 1628 bytes hold glyphs 0 to
    // 147.
    const std::string font = [] {
        std::FILE* f = std::fopen(SX_SOURCE_DIR "/assets/SIDEWAYS.DTA", "rb");
        std::string data(1628, '\0');
        if (f != nullptr) {
            data.resize(std::fread(data.data(), 1, data.size(), f));
            std::fclose(f);
        }
        return data;
    }();
    // Each page line adds 11 glyph bytes and 3 tail bytes, so the graphics count is 14 bytes a
    // line: 826 for 59 lines.
    const int n = 14 * lines;
    std::string s = "\x1b\x33\x12";
    for (int c = 0; c < columns; ++c) {
        s += "   \x1bL";
        // The count goes out low byte first, so 826 gives 58 and then 3.
        s.push_back(static_cast<char>(n % 256));
        s.push_back(static_cast<char>(n / 256));
        // Page lines are emitted from the last one down to the first.
        for (int line = lines; line >= 1; --line) {
            // Boxes of text with line characters around them, as a chart has.
            const int glyph = (line % 10 == 1 || c % 20 == 0) ? 137 + static_cast<int>(random() % 11)
                                                              : static_cast<int>(random() % 95);
            // A glyph's 11 bytes come from the font table. The index wraps by the table size, so a
            // glyph past the table's end still yields bytes.
            for (int k = 0; k < 11; ++k) s.push_back(font[static_cast<std::size_t>(glyph * 11 + k) % font.size()]);
            // Glyphs from 137 up repeat their last byte three times as the tail; all other glyphs
            // get three zero bytes.
            const char tail = glyph >= 137 ? font[static_cast<std::size_t>(glyph * 11 + 10) % font.size()] : '\0';
            s.append(3, tail);
        }
        s += "\x1b\x33\x12\r\n";
    }
    s += "\x1b\x32\r\x0c";
    return s;
}

std::string TextReport(int pages) {
    std::string s = "\x12";
    for (int p = 0; p < pages; ++p) {
        for (int line = 0; line < 66; ++line) {
            std::string text = "  " + std::to_string(p * 66 + line) + ". John Smith #12 b. 3 MAR 1801, Boston, m. 1825 ";
            // Cutting or padding to 70 and then adding the 10 line-character bytes makes every
            // line exactly 80 characters, whatever the width of the number.
            text.resize(70, ' ');
            text += "\xDA\xC4\xC4\xC4\xC2\xC4\xC4\xBF\xB3\xB3";
            s += text + "\r\n";
        }
        // Each page of 66 lines ends with a form feed byte.
        s += "\x0c";
    }
    return s;
}

struct Run {
    // Both times start at 1e9, so the first trial's times replace them through std::min.
    double ours = 1e9;
    double cairo = 1e9;
};

void Sideways(int trials, const fs::path& dir) {
    const std::string stream = SidewaysSection(1950, 59);
    Run best;
    std::size_t sheets = 0;
    // Each trial reads, lays out, draws and writes every sheet again, and only the fastest trial
    // counts.
    for (int t = 0; t < trials; ++t) {
        auto start = Clock::now();
        RenderOptions o;
        o.printer = PrinterKind::Epson;
        const Document doc = ReadStream({reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()}, o);
        const auto layout = SheetLayout(doc);
        std::vector<Raster> rasters;
        std::string error;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            rasters.push_back(DrawPage(doc, layout[i], 150));
            // The rasters are kept so the cairo comparison below encodes the very pixels just
            // drawn. The error text from WritePng is not inspected.
            WritePng(rasters.back(), dir / ("side-" + std::to_string(i + 1) + ".png"), error);
        }
        best.ours = std::min(best.ours, Seconds(start));
        sheets = layout.size();
        // cairo alone: the same pixels, already in image surfaces, written as PNG files.
        std::vector<cairo_surface_t*> images;
        // Converting the rasters into cairo surfaces falls outside both timed spans, so cairo's
        // time covers only PNG encoding and file writing.
        for (const Raster& r : rasters) {
            cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.width, r.height);
            unsigned char* data = cairo_image_surface_get_data(img);
            const int stride = cairo_image_surface_get_stride(img);
            for (int y = 0; y < r.height; ++y) {
                // Rows are addressed by cairo's stride, which may be larger than the width times
                // 4.
                auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
                for (int x = 0; x < r.width; ++x) {
                    // Each raster value v becomes 255 - v and is copied into the red, green and
                    // blue bytes of the 32-bit RGB24 pixel, so a value of 0 gives 0xFFFFFF.
                    const std::uint32_t v = 255u - r.At(x, y);
                    row[x] = (v << 16) | (v << 8) | v;
                }
            }
            // cairo must be told that the pixel memory was written directly before it reads the
            // surface.
            cairo_surface_mark_dirty(img);
            images.push_back(img);
        }
        // The clock restarts here so the cairo time covers only the PNG writes.
        start = Clock::now();
        for (std::size_t i = 0; i < images.size(); ++i) {
            cairo_surface_write_to_png(images[i], (dir / ("cairo-" + std::to_string(i + 1) + ".png")).c_str());
        }
        best.cairo = std::min(best.cairo, Seconds(start));
        for (cairo_surface_t* img : images) cairo_surface_destroy(img);
    }
    std::printf("sideways section: %zu bytes, 1950 columns x 59 lines, %zu sheets at 150 dpi\n", stream.size(), sheets);
    // The ratio is compared against the goal of 3; for example, 2.4 s against 1.0 s prints 2.40.
    std::printf("  sxprint (read, draw, write PNG) %.3f s; cairo writing the same PNGs %.3f s; ratio %.2f (goal <= 3)\n",
                best.ours, best.cairo, best.ours / best.cairo);
}

void Report(int trials, const fs::path& dir) {
    const int pages = 200;
    const std::string stream = TextReport(pages);
    double pdf = 1e9, png = 1e9;
    for (int t = 0; t < trials; ++t) {
        RenderOptions o;
        // The PDF time covers reading the stream, the layout, drawing at 200 dpi and writing the
        // PDF.
        auto start = Clock::now();
        const Document doc = ReadStream({reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()}, o);
        const auto layout = SheetLayout(doc);
        std::string error;
        PdfWriter writer(dir / "report.pdf");
        for (const PageLayout& page : layout) writer.AddPage(DrawPage(doc, page, 200), page.width, page.height, error);
        writer.Finish(error);
        pdf = std::min(pdf, Seconds(start));
        // The PNG time reuses the document and layout, so it covers only drawing at 150 dpi and
        // writing the files.
        start = Clock::now();
        for (std::size_t i = 0; i < layout.size(); ++i) {
            WritePng(DrawPage(doc, layout[i], 150), dir / ("report-" + std::to_string(i + 1) + ".png"), error);
        }
        png = std::min(png, Seconds(start));
        // The rates below always divide by 200, so this line notes when the layout produced a
        // different page count.
        if (layout.size() != static_cast<std::size_t>(pages)) std::printf("  (%zu pages, not %d)\n", layout.size(), pages);
    }
    std::printf("text report: %d pages, %zu bytes\n", pages, stream.size());
    std::printf("  PDF at 200 dpi: %.2f s, %.1f pages per second (%.1f MB)\n", pdf, pages / pdf,
                fs::file_size(dir / "report.pdf") / 1e6);
    std::printf("  PNG at 150 dpi: %.2f s, %.1f pages per second\n", png, pages / png);
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric or negative argument gives atoi 0 or less, which is raised to one trial.
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const fs::path dir = fs::temp_directory_path() / "sx-printing-bench";
    fs::create_directories(dir);
    Sideways(trials, dir);
    Report(trials, dir);
    std::error_code ec;
    // The error_code form keeps a failed clean-up from throwing at exit.
    fs::remove_all(dir, ec);
    return 0;
}
