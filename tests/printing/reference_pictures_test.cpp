// Streams the suite writes, drawn and compared with reference pictures that were looked at
// by eye when they were made (set SX_UPDATE_GOLDEN=1 to draw them anew, then look at them
// before keeping them). The comparison tolerates small differences of the drawing.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
const fs::path kGolden = fs::path(SX_FIXTURES_DIR) / "golden";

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

Document ReadGolden(const std::string& name) {
    return Read(test_support::ReadBytes(kGolden / name), PrinterKind::Auto);
}

TEST(ReferencePictures, Charts) {
    struct Case {
        const char* golden;
        std::size_t sheets;
        std::size_t page;  // from 0
        const char* picture;
    };
    const Case cases[] = {
        // The first box-chart section in compressed print, shadows overprinted under the boxes.
        {"box_chart_epson_shadows.txt", 12, 0, "box_chart_epson_shadows_page1.png"},
        // The second section at 10 pitch on sheets widened to its 132 columns: half-height
        // letters at half line feeds.
        {"box_chart_hp.txt", 12, 6, "box_chart_hp_page7.png"},
        // The multi-page chart's first page with its see-page notes.
        {"pedigree_a.txt", 4, 0, "pedigree_page1.png"},
        // The four-family chart printed regular: boxes, sibling lines and the family joins.
        {"box4/w18_g4_graphic_printed.prn", 4, 0, "box4_w18_page1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const Document doc = ReadGolden(c.golden);
        EXPECT_EQ(doc.unknownCodes, 0);
        EXPECT_TRUE(doc.notes.empty());
        const auto pages = SheetLayout(doc);
        ASSERT_EQ(pages.size(), c.sheets);
        ExpectLooksLike(doc, pages[c.page], c.picture);
    }
}

TEST(ReferencePictures, BoxChartSectionsHaveOneHeight) {
    // The two sections are the first two forms of an Epson stream: the second, in half-height
    // letters at twice the line density, takes the paper as far as the first.
    for (const char* golden : {"box_chart_epson_shadows.txt", "box_chart_epson_plain.txt", "demo_box_chart.txt"}) {
        SCOPED_TRACE(golden);
        const Document doc = ReadGolden(golden);
        ASSERT_GE(doc.forms.size(), 2u);
        EXPECT_GT(doc.forms[0].usedBottom, 50.0);
        EXPECT_NEAR(doc.forms[1].usedBottom, doc.forms[0].usedBottom, 1.0 / 6);
    }
}

TEST(ReferencePictures, EveryGoldenStreamUsesKnownCodesOnly) {
    // Every report and chart output kept as a golden file, Epson or HP as sxprint would
    // choose; new golden files are checked as they are added.
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(kGolden)) {
        const fs::path& path = e.path();
        // Printed streams; the four-family chart's page arrays (*_page.txt) are no streams.
        const bool printed = path.extension() == ".prn" ||
                             (path.extension() == ".txt" && path.parent_path() == kGolden);
        if (printed) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 9u);
    for (const fs::path& file : files) {
        const std::string name = fs::relative(file, kGolden).string();
        SCOPED_TRACE(name);
        const Document doc = ReadGolden(name);
        EXPECT_EQ(doc.unknownCodes, 0);
        EXPECT_TRUE(doc.notes.empty()) << doc.notes.front();
        EXPECT_FALSE(SheetLayout(doc).empty());
    }
}

}  // namespace
}  // namespace sx::printing
