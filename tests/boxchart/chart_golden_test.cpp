// Golden files of the four-family chart on a small built family of four grandparent
// families: the page array of section 1 (as UTF-8 text) and the bytes printed to a text
// file, at box widths 18, 27 (which gives 26), 28 and 40, three to six generations, with graphic and
// plain lines; and a chart wider than one section with its second section.
#include <gtest/gtest.h>

#include "box4_fixture.h"
#include "boxchart/chart_output.h"

namespace sx {
namespace {

using testing_box4::BuildFourFamilies;
using testing_box4::ChartAnswers;
using testing_box4::FamilyBuilder;

class ChartGoldenTest : public testing_box4::Box4Test {
protected:
    // Prints the prepared chart to CHART.TXT and returns the bytes.
    std::string Print(BoxChart& chart, const ChartAnswers& a) {
        QueueRegularOutput(a);
        prog.con.screen().Clear();
        EXPECT_TRUE(OutputChart(prog, chart));
        EXPECT_TRUE(CloseReportChannel(prog, prog.ChartChannel));
        return ChartText();
    }
};

struct GoldenCase {
    const char* name;
    const char* width;
    const char* generations;
    const char* graphic;
    const char* caseMode;
    const char* codes;
};

TEST_F(ChartGoldenTest, PageArrayAndPrintedBytes) {
    FamilyBuilder f;
    BuildFourFamilies(f);
    f.Write(prog);
    const GoldenCase cases[] = {
        {"w18_g4_graphic", "18", "4", "Y", "Y", "N"},
        {"w27_gives26_g3_plain", "27", "3", "n", "4", "N"},
        {"w28_g6_graphic", "28", "6", "", "0", "N"},
        {"w40_g4_plain_codes", "40", "4", "N", "5", "Y"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ChartPath());
        ChartAnswers a;
        a.width = c.width;
        a.generations = c.generations;
        a.graphic = c.graphic;
        a.caseMode = c.caseMode;
        a.codes = c.codes;
        const auto chart = Prepare(a);
        ASSERT_TRUE(prepared);
        ExpectGolden(std::string(c.name) + "_page.txt", PageText(*chart));
        ExpectGolden(std::string(c.name) + "_printed.prn", Print(*chart, a));
    }
}

TEST_F(ChartGoldenTest, ChartWiderThanOneSectionPrintsItsSecondSection) {
    FamilyBuilder f;
    testing_box4::BuildWideFamilies(f);
    f.Write(prog);
    ChartAnswers a;
    a.width = "60";
    a.generations = "3";
    a.graphic = "Y";
    a.size = "W";
    const auto chart = Prepare(a);
    ASSERT_TRUE(prepared);
    ASSERT_EQ(chart->Sections(), 2);
    EXPECT_EQ(chart->LastSlot, 32);
    ExpectGolden("w60_g3_section1_page.txt", PageText(*chart));
    const std::string printed = Print(*chart, a);
    EXPECT_TRUE(Shows("IN SECONDHALF"));
    EXPECT_EQ(chart->Section, 2);
    EXPECT_EQ(chart->FirstSlot, 33);
    ExpectGolden("w60_g3_section2_page.txt", PageText(*chart));
    ExpectGolden("w60_g3_wide_printed.prn", printed);
}

}  // namespace
}  // namespace sx
