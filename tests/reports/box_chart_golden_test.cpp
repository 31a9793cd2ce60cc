// The ancestor box chart of a family of nine generations pinned byte for byte: Epson with
// graphic boxes and shadows, Epson without graphic boxes, HP with the double box.
#include <gtest/gtest.h>

#include "box_chart_fixture.h"

namespace sx {
namespace {

using testing_reports::ChartAnswers;

class BoxChartGoldenTest : public testing_reports::BoxChartTest {
protected:
    void SetUp() override {
        BoxChartTest::SetUp();
        testing_family::FamilyBuilder f;
        person = testing_charts::FiveGenerationFamily(f);
        f.Write(prog);
        con.screen().Clear();
    }
    std::int32_t person = 0;
};

TEST_F(BoxChartGoldenTest, EpsonGraphicBoxesWithShadows) {
    QueueChart(std::to_string(person), ChartAnswers{});
    Run(BoxChartReport);
    ExpectGolden("box_chart_epson_shadows.txt", ReportText());
}

TEST_F(BoxChartGoldenTest, EpsonWithoutGraphicBoxesWithCodeNumbers) {
    ChartAnswers a;
    a.numbers = "C";
    a.graphic = "N";
    QueueChart(std::to_string(person), a);
    Run(BoxChartReport);
    ExpectGolden("box_chart_epson_plain.txt", ReportText());
}

TEST_F(BoxChartGoldenTest, HpDoubleBoxWithoutShadows) {
    ChartAnswers a;
    a.printer = "H";
    a.shadows = "N";
    QueueChart(std::to_string(person), a);
    Run(BoxChartReport);
    ExpectGolden("box_chart_hp.txt", ReportText());
}

}  // namespace
}  // namespace sx
