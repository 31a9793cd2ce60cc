// The sxprint command: arguments, files written, messages and exit statuses.
#include "tools/sxprint/sxprint_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/printer_port.h"
#include "render_fixture.h"
#include "support/test_files.h"

namespace sx {
namespace {

namespace fs = std::filesystem;

// Everything one in-process run leaves behind: the exit status and the full text written to the
// output and error streams.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Serves `input` as standard input and captures both output streams in memory, so each run is
// independent of the real console; the empty default means reading "-" sees no bytes.
Result Sxprint(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunSxprint(args, in, out, err);
    return {status, out.str(), err.str()};
}

// Counts every match, overlapping ones included, because each search restarts one past the
// previous match start: "aaa" holds "aa" twice.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Each test gets a fresh temporary directory, and Path names files inside it so runs never touch
// each other's output.
class SxprintCommand : public testing::Test {
protected:
    test_support::TempDir dir{"sx-sxprint"};
    fs::path Path(const std::string& name) const { return dir.path() / name; }
};

TEST_F(SxprintCommand, HelpAndArgumentErrors) {
    const Result help = Sxprint({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: sxprint FILE|-"), std::string::npos);
    // Each argument list here must be rejected as a usage error, with status 2 and the usage text
    // on the error stream.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"-"}, {"a.prn", "--printer", "dot"}, {"a.prn", "-o", "x.jpg"},
                                               {"a.prn", "--bogus"}, {"a.prn", "--dpi", "5"}, {"a.prn", "b.prn"}}) {
        const Result r = Sxprint(args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    // A missing input file is a run failure (status 1), not a usage error.
    const Result missing = Sxprint({Path("none.prn").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

TEST_F(SxprintCommand, PngPagesFromStandardInput) {
    // Two forms ended by form feeds give two numbered files derived from the -o name; the ESC ~
    // pair is counted as one unknown printer code.
    const Result r = Sxprint({"-", "-o", Path("out.png").string(), "--dpi", "30"}, "A\r\n\x0c" "B\x1b~\r\n\x0c");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(Path("out-1.png")));
    EXPECT_TRUE(fs::exists(Path("out-2.png")));
    EXPECT_FALSE(fs::exists(Path("out-3.png")));
    EXPECT_EQ(test_support::ReadBytes(Path("out-1.png")).substr(1, 3), "PNG");
    EXPECT_NE(r.err.find("2 pages written"), std::string::npos);
    EXPECT_NE(r.err.find("unknown printer codes: 1"), std::string::npos);
    // Exactly two entries in the directory means the run left no stray or temporary files beside
    // the pages.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST_F(SxprintCommand, PdfBesideTheInputByDefault) {
    test_support::WriteBytes(Path("report.prn"), "one\x0c" "two\x0c" "three\x0c");
    // Without -o the PDF is named by appending ".pdf" to the input path, and -q leaves the error
    // stream empty.
    const Result r = Sxprint({Path("report.prn").string(), "--dpi", "30", "-q"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string pdf = test_support::ReadBytes(Path("report.prn.pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // "/Type /Page" also matches inside "/Type /Pages", so the page-tree count is subtracted to
    // get the three page objects of the three forms.
    EXPECT_EQ(Count(pdf, "/Type /Page") - Count(pdf, "/Type /Pages"), 3);
}

TEST_F(SxprintCommand, PosterIsOnePage) {
    // With --poster the three forms share one page, so only the first numbered file appears.
    const Result r = Sxprint({"-", "-o", Path("chart.png").string(), "--poster", "--dpi", "20"}, "AB\x0c" "CD\x0c" "EF\x0c");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(Path("chart-1.png")));
    EXPECT_FALSE(fs::exists(Path("chart-2.png")));
}

TEST_F(SxprintCommand, UnwritableOutputFailsAndLeavesNothing) {
    // The parent folder does not exist, so both the PDF and the PNG writer must fail with status
    // 1.
    for (const char* name : {"missing/out.pdf", "missing/out.png"}) {
        const Result r = Sxprint({"-", "-o", Path(name).string()}, "A");
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find("could not"), std::string::npos) << r.err;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0);
}

TEST(PosterLayout, FormsLieSideBySideWithoutGap) {
    const printing::Document doc = printing::test::Read("ABC\r\n\x0c" "DE\r\n\x0c");
    const printing::PageLayout poster = printing::PosterLayout(doc);
    ASSERT_EQ(poster.placements.size(), 2u);
    // The second form's first column follows the first form's last (three characters).
    EXPECT_NEAR(poster.placements[1].dx, 0.3, 1e-6);
    // Three characters gave 0.3 inch, so each column is 0.1 inch: the width is the five columns of
    // both forms plus 0.25 inch on each side.
    EXPECT_NEAR(poster.width, 0.25 + 0.5 + 0.25, 1e-6);
}

}  // namespace
}  // namespace sx

namespace sx {
namespace {

// The README's recipe: a printer port piped to sxprint writes the PDF when the port closes.
TEST(SxprintRecipe, PrinterPortPipedToSxprintWritesThePdf) {
    const test_support::TempDir dir("sx-recipe");
    PrinterConfig config;
    config.currentDir = dir.path();
    // The command runs in this process's directory: the output is named in full.
    config.lpt1 = "|" + (fs::path(SX_BINARY_DIR) / "sxprint").string() + " - -o " + (dir.path() / "out.pdf").string() + " -q";
    std::string error;
    // Opens printer port 1 with the configuration whose lpt1 entry starts with "|", sending the
    // written bytes to the sxprint command line.
    auto port = PrinterPort::Open(config, 1, error);
    ASSERT_TRUE(port) << error;
    ASSERT_TRUE(port->Write("\x12 A report line\r\n\x0c"));
    // The PDF is checked only after Close, because sxprint writes it when its standard input ends.
    ASSERT_TRUE(port->Close(error)) << error;
    EXPECT_EQ(test_support::ReadBytes(dir.path() / "out.pdf").substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace sx
