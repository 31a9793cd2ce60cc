// Streams the suite writes, drawn and compared with reference pictures that were looked at
// by eye when they were made (set SX_UPDATE_GOLDEN=1 to draw them anew, then look at them
// before keeping them). The comparison tolerates small differences of the drawing.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/language_file.h"
#include "common/options_file.h"
#include "common/printer_test_page.h"
#include "common/program.h"
#include "platform/scripted_console.h"
#include "printing/cairo_output.h"
#include "render_fixture.h"
#include "support/test_files.h"

namespace sx::printing {
namespace {

namespace fs = std::filesystem;
using namespace test;

constexpr double kReferenceDpi = 75;

const fs::path kReferences = fs::path(SX_FIXTURES_DIR) / "printing";

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// Share of pixels whose grey differs by more than a third of the scale; 1 when the sizes
// differ or the reference cannot be read.
double DifferentShare(const Raster& drawn, const fs::path& reference) {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> png(cairo_image_surface_create_from_png(reference.c_str()));
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return 1;
    if (cairo_image_surface_get_width(png.get()) != drawn.width ||
        cairo_image_surface_get_height(png.get()) != drawn.height)
        return 1;
    const unsigned char* data = cairo_image_surface_get_data(png.get());
    const int stride = cairo_image_surface_get_stride(png.get());
    long different = 0;
    for (int y = 0; y < drawn.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < drawn.width; ++x) {
            const int grey = static_cast<int>(row[x] & 0xFF);
            if (std::abs((255 - grey) - drawn.At(x, y)) > 85) ++different;
        }
    }
    return double(different) / (double(drawn.width) * drawn.height);
}

void ExpectLooksLike(const Document& doc, const PageLayout& page, const std::string& name) {
    const Raster drawn = DrawPage(doc, page, kReferenceDpi);
    const fs::path reference = kReferences / name;
    if (std::getenv("SX_UPDATE_GOLDEN") != nullptr) {
        std::string error;
        ASSERT_TRUE(WritePng(drawn, reference, error)) << error;
    }
    EXPECT_LT(DifferentShare(drawn, reference), 0.002) << name;
}

TEST(ReferencePictures, PrinterTestPage) {
    const test_support::TempDir dir("sx-print");
    fs::copy_file(fs::path(SX_SOURCE_DIR) / "assets" / "LANGUAGE.SXR", dir.path() / "LANGUAGE.SXR");
    ScriptedConsole con;
    Program prog(con, dir.path(), ProgramKind::Sxaa5);
    ASSERT_TRUE(LoadLanguageFile(prog));
    SetDefaultOptions(prog, true, prog.Texts);
    const Document doc = Read(PrinterTestPage(prog));
    EXPECT_EQ(doc.unknownCodes, 0);
    EXPECT_TRUE(doc.notes.empty());
    const auto pages = SheetLayout(doc);
    ASSERT_EQ(pages.size(), 1u);
    ExpectLooksLike(doc, pages[0], "printer_test_page.png");
}

TEST(ReferencePictures, AhnentafelReportWithIndex) {
    // The report of the ahnentafel golden test: three pages of paragraphs, then the index.
    const Document doc = Read(test_support::ReadBytes(fs::path(SX_FIXTURES_DIR) / "golden" / "ahnentafel_a.txt"));
    EXPECT_EQ(doc.unknownCodes, 0);
    EXPECT_TRUE(doc.notes.empty());
    const auto pages = SheetLayout(doc);
    ASSERT_EQ(pages.size(), 4u);
    ExpectLooksLike(doc, pages[0], "ahnentafel_page1.png");
    ExpectLooksLike(doc, pages[3], "ahnentafel_index.png");
}

}  // namespace
}  // namespace sx::printing
