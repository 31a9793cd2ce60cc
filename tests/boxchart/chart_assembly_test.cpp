// The chart's prompts and the loading of the four families: option rounding, the couple
// (number, name, spouse list, a woman chosen), missing parents, the loading rules and
// its ends (slot limit, Esc, a person who is his own descendant).
#include "boxchart/chart_assembly.h"

#include <gtest/gtest.h>

#include "box4_fixture.h"
#include "data/record_layout.h"

namespace sx {
namespace {

using testing_box4::BuildFourFamilies;
using testing_box4::ChartAnswers;
using testing_box4::FamilyBuilder;

// The rows whose key at the generation's key column is person n.
std::vector<int> RowsOf(const BoxChart& chart, int generation, std::int32_t n) {
    std::vector<int> rows;
    for (int row = 1; row <= SlotGrid::Rows; ++row)
        if (chart.Grid.Key(row, (generation - 1) * 10 + 1) == EncodeNumber(n)) rows.push_back(row);
    return rows;
}

class ChartAssemblyTest : public testing_box4::Box4Test {
protected:
    // Runs the couple, parents, options and loading steps.
    bool Assemble(const ChartAnswers& a, BoxChart& chart) {
        QueueChart(a);
        return ChooseCouple(prog, chart) && FindParents(prog, chart) && AskChartOptions(prog, chart) &&
               LoadFamilies(prog, chart);
    }
    BoxChart chart;
};

TEST(ChartOptionAnswers, WidthCaseAndGenerationsAreRounded) {
    const struct { const char* answer; int width; int announced; } widths[] = {
        {"19", 18, 200}, {"18", 18, 200}, {"7", 30, 130}, {"61", 60, 64}, {"8", 8, 200},
        {"30", 30, 130}, {"40", 40, 96}, {"60", 60, 64}, {"", 30, 130}, {"27.6", 28, 138}};
    for (const auto& c : widths) {
        ChartOptions opt;
        SetBoxWidth(opt, BoxWidthFromAnswer(c.answer));
        EXPECT_EQ(opt.BoxWidth, c.width) << c.answer;
        EXPECT_EQ(opt.SlotLimit - 1, c.announced) << c.answer;
    }
    ChartOptions narrow, wide;
    SetBoxWidth(narrow, 18);
    SetBoxWidth(wide, 20);
    EXPECT_EQ(narrow.DeathPrefix, " d. ");
    EXPECT_EQ(wide.DeathPrefix, "   d. ");
    EXPECT_EQ(narrow.PageWidths, (std::array<int, 3>{72, 126, 198}));
    const struct { const char* answer; int mode; } cases[] = {
        {"Y", 1}, {"5", 5}, {"x", 1}, {"n", 0}, {"N", 0}, {"3", 3}, {"4", 4}, {"2", 1}};
    for (const auto& c : cases) EXPECT_EQ(CaseModeFromAnswer(c.answer), c.mode) << c.answer;
    const struct { const char* answer; int g; } gens[] = {{"2", 6}, {"9", 6}, {"3", 3}, {"5", 5}, {"", 6}};
    for (const auto& c : gens) EXPECT_EQ(GenerationsFromAnswer(c.answer), c.g) << c.answer;
}

TEST_F(ChartAssemblyTest, FourFamiliesLoadDepthFirstWithTheMothersChildrenElsewhere) {
    FamilyBuilder f;
    BuildFourFamilies(f);
    f.Write(prog);
    ASSERT_TRUE(Assemble({}, chart));
    EXPECT_EQ(chart.Husband, 1);
    EXPECT_EQ(chart.Wife, 2);
    EXPECT_EQ(chart.Parents, (std::array<std::int32_t, 4>{3, 4, 5, 6}));
    EXPECT_EQ(chart.Grandparents, (std::array<std::int32_t, 8>{7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(chart.opt.Generations, 4);
    EXPECT_TRUE(chart.Completed);
    EXPECT_EQ(chart.Deepest, 4);
    // Family 1: 7; 3 with 1 (children 19, 20) and 18; 15.
    EXPECT_EQ(RowsOf(chart, 1, 7), std::vector<int>{1});
    EXPECT_EQ(RowsOf(chart, 2, 3), std::vector<int>{1});
    EXPECT_EQ(RowsOf(chart, 3, 1), std::vector<int>{1});   // the husband once: not under his mother
    EXPECT_EQ(RowsOf(chart, 4, 19), std::vector<int>{1});
    EXPECT_EQ(RowsOf(chart, 4, 20), std::vector<int>{2});
    EXPECT_EQ(RowsOf(chart, 3, 18), std::vector<int>{3});
    EXPECT_EQ(RowsOf(chart, 2, 15), std::vector<int>{4});
    // Family 2: 9 with the husband's mother alone, and two extra slots.
    EXPECT_EQ(RowsOf(chart, 1, 9), std::vector<int>{5});
    EXPECT_EQ(RowsOf(chart, 2, 4), std::vector<int>{5});
    // Family 3: 11 with 16, 5 (whose daughter, the wife, has no children shown), 17.
    EXPECT_EQ(RowsOf(chart, 1, 11), std::vector<int>{8});
    EXPECT_EQ(RowsOf(chart, 2, 16), std::vector<int>{8});
    EXPECT_EQ(RowsOf(chart, 2, 5), std::vector<int>{9});
    EXPECT_EQ(RowsOf(chart, 3, 2), std::vector<int>{9});
    EXPECT_EQ(RowsOf(chart, 2, 17), std::vector<int>{10});
    EXPECT_TRUE(RowsOf(chart, 4, 19).size() == 1);
    // Family 4 and its two extra slots.
    EXPECT_EQ(RowsOf(chart, 1, 13), std::vector<int>{11});
    EXPECT_EQ(chart.RowCount, 14);
    // Lines: the line to the first child, the sibling connector, a sibling's incoming line.
    EXPECT_EQ(chart.Grid.Get(1, 5), line::Horz);
    EXPECT_EQ(chart.Grid.Get(2, 17), line::Vert);          // 20 follows 19
    EXPECT_EQ(chart.Grid.Get(2, 28), line::Horz);          // 20's incoming line
    EXPECT_EQ(chart.Grid.Get(3, 7), line::Vert);           // 15 follows 3
}

TEST_F(ChartAssemblyTest, AWomanChosenBecomesTheWifeAndThreeSpousesAreListed) {
    FamilyBuilder f;
    f.Person(1, "Ann [Lee]", 'F');
    for (int n = 2; n <= 4; ++n) f.Person(n, "Husband" + std::to_string(n) + " [Lee]", 'M');
    for (int n = 2; n <= 4; ++n) f.Marry(n, 1);
    f.Write(prog);
    ChartAnswers a;
    a.spouse = "3";
    QueueChart(a);
    ASSERT_TRUE(ChooseCouple(prog, chart));
    EXPECT_TRUE(Shows(" 1            Husband2 [Lee]"));
    EXPECT_TRUE(Shows(" 3            Husband4 [Lee]"));
    EXPECT_TRUE(Shows("Person has  3 spouses"));
    EXPECT_EQ(chart.Husband, 4);
    EXPECT_EQ(chart.Wife, 1);
    EXPECT_TRUE(Shows("husband 4    wife 1"));
}

TEST_F(ChartAssemblyTest, RefusalsEndTheChart) {
    FamilyBuilder f;
    f.Person(1, "John [Lee]");
    f.Person(2, "Ann [Lee]", 'F');
    f.Person(3, "Single [Lee]");
    f.Marry(1, 2);
    f.Write(prog);
    // Only the file name and the person are typed: no options are queued.
    {
        con.Press(key::Enter).Type("99").Press(key::Enter);
        EXPECT_FALSE(ChooseCouple(prog, chart));
        EXPECT_TRUE(Shows("INVALID NUMBER"));
    }
    {
        con.Press(key::Enter).Type("3").Press(key::Enter);
        EXPECT_FALSE(ChooseCouple(prog, chart));
        EXPECT_TRUE(Shows("This person has no spouse - pick someone with a spouse"));
    }
    {
        con.Press(key::Enter).Type("1").Press(key::Enter);
        EXPECT_TRUE(ChooseCouple(prog, chart));
        EXPECT_FALSE(FindParents(prog, chart));
        EXPECT_TRUE(Shows("The husband must have known parents in the file for this report."));
    }
    {
        // F7 at a prompt.
        con.Press(key::Enter).Type("1").Press(key::Enter);
        con.When("Width of each box", {key::F(7)});
        EXPECT_TRUE(ChooseCouple(prog, chart));
        EXPECT_FALSE(AskChartOptions(prog, chart));
        EXPECT_FALSE(Shows("Show code numbers?"));
    }
}

TEST_F(ChartAssemblyTest, UnknownGrandfatherGivesAnEmptyCellAboveTheParent) {
    FamilyBuilder f;
    BuildFourFamilies(f);
    SetNumber(f.PersonRecord(5), person::ParentsMarriage, 0);  // the wife's father's parents unknown
    f.Write(prog);
    ASSERT_TRUE(Assemble({}, chart));
    EXPECT_EQ(chart.Grandparents[4], 0);
    EXPECT_EQ(chart.Grandparents[5], 0);
    // Family 3 starts at row 8: an empty key, the parent alone on its row, two extra slots.
    EXPECT_EQ(chart.Grid.Key(8, 1), std::string(4, '\0'));
    EXPECT_EQ(RowsOf(chart, 2, 5), std::vector<int>{8});
    EXPECT_EQ(RowsOf(chart, 3, 2), std::vector<int>{8});
    EXPECT_EQ(RowsOf(chart, 1, 13), std::vector<int>{11});
}

TEST_F(ChartAssemblyTest, ChildrenOfTwoMarriagesAndOfOneMarriageTwice) {
    FamilyBuilder f;
    BuildFourFamilies(f);
    f.Person(21, "Second [Wife]", 'F');
    f.Person(22, "Half [Smith]");
    f.Person(23, "Twice [Smith]");
    // The husband's father 3 has a second marriage that lists the husband again and 22;
    // his first marriage (5) lists 23 twice.
    const std::int32_t second = f.Marry(3, 21);
    f.Child(second, 1);
    f.Child(second, 22);
    f.Child(5, 23);
    SetNumber(f.MarriageRecord(5), marriage::Child(3), 23);
    SetNumber(f.PersonRecord(1), person::ParentsMarriage, 5);
    f.Write(prog);
    ChartAnswers a;
    a.whichSpouse = "Y";
    ASSERT_TRUE(Assemble(a, chart));
    EXPECT_EQ(RowsOf(chart, 3, 1).size(), 1u);   // in both marriages, loaded once
    EXPECT_EQ(RowsOf(chart, 3, 23).size(), 2u);  // twice in one marriage, loaded twice
    EXPECT_EQ(RowsOf(chart, 3, 22).size(), 1u);
    EXPECT_EQ(chart.WhichSpouseTable, (std::vector<std::pair<std::int32_t, int>>{{22, 2}}));
}

TEST_F(ChartAssemblyTest, OwnDescendantEndsAtTheGenerationLimit) {
    FamilyBuilder f;
    BuildFourFamilies(f);
    // Grandfather 7 is also listed as a child of the couple (marriage 7).
    SetNumber(f.MarriageRecord(7), marriage::Child(2), 7);
    f.Write(prog);
    ChartAnswers a;
    a.generations = "6";
    ASSERT_TRUE(Assemble(a, chart));
    EXPECT_TRUE(chart.Completed);
    EXPECT_EQ(chart.Deepest, 6);
    EXPECT_EQ(RowsOf(chart, 4, 7).size(), 1u);  // 7 again as the couple's child
    EXPECT_EQ(RowsOf(chart, 5, 3).size(), 1u);  // his son below him
    EXPECT_EQ(RowsOf(chart, 6, 1).size(), 1u);  // the husband again, and there the walk ends
}

TEST_F(ChartAssemblyTest, EscWhileLoadingInterrupts) {
    FamilyBuilder f;
    BuildFourFamilies(f);
    f.Write(prog);
    QueueChart({});
    con.When("Loading print array", {key::Esc});
    EXPECT_TRUE(ChooseCouple(prog, chart) && FindParents(prog, chart) && AskChartOptions(prog, chart));
    EXPECT_FALSE(LoadFamilies(prog, chart));
    EXPECT_TRUE(Shows(" - INTERRUPTED - "));
}

}  // namespace
}  // namespace sx

namespace sx {
namespace {

TEST_F(ChartAssemblyTest, MissingMothersAreAnnouncedOncePerSection) {
    FamilyBuilder f;
    BuildFourFamilies(f);
    // Both mothers unknown: the joins of the husband's and of the wife's parents cannot be
    // drawn.
    SetNumber(f.MarriageRecord(5), marriage::Wife, 0);
    SetNumber(f.MarriageRecord(6), marriage::Wife, 0);
    f.Write(prog);
    const auto prepared = Prepare({});
    ASSERT_TRUE(this->prepared);
    const std::string screen = testing_family::ScreenText(con.screen());
    const std::string message = "You have more people than what will fit on the chart";
    const auto first = screen.find(message);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(screen.find(message, first + 1), std::string::npos);
    // The couple's join is still drawn (line 28 ends at the wife with 217).
    bool couple = false;
    for (int col = 1; col <= prepared->SectionWidth; ++col) couple = couple || prepared->Page.Get(28, col) == line::LowerRight;
    EXPECT_TRUE(couple);
}

}  // namespace
}  // namespace sx
