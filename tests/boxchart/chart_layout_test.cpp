// The layout steps on hand-made slot grids: centring, one child, shifting (and a full
// grid), the junction rules, the grandfather in row 1, the turned connectors, spouse
// capitalisation, and the bounds of the grid and the page array.
#include "boxchart/chart_layout.h"

#include <gtest/gtest.h>

#include "box4_fixture.h"
#include "data/record_layout.h"

namespace sx {
namespace {

// The line-drawing codes as chars, so grid rows can be built as strings.
constexpr char V = static_cast<char>(line::Vert);
constexpr char H = static_cast<char>(line::Horz);

// Grid key fields hold this encoding of a person's number, and lookups compare against it.
std::string Key(std::int32_t n) { return EncodeNumber(n); }

// Tests drive the layout steps on grids filled by hand; generation g's key column is (g-1)*10+1,
// so the columns used are 1, 11 and 21.
class ChartLayoutTest : public testing_box4::Box4Test {
protected:
    // A grandfather (key 7) in row top with one child (key 3) of generation 2, who has
    // children of generation 3 (keys 100 + row) in the given rows.
    void ParentWithChildren(int top, std::vector<int> rows) {
        // Each key is followed by eight horizontal cells: the line from the box toward the next
        // generation.
        chart.Grid.Put(top, 1, Key(7) + std::string(8, H));
        chart.Grid.Put(top, 11, Key(3) + std::string(8, H));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int row = rows[i];
            // From the second child on, columns 18 to 20 hold the child's incoming line. Column 17
            // is vertical from the row after each child down to the next child's row; for rows {5,
            // 8} that is rows 6 to 8.
            chart.Grid.Put(row, 21, Key(100 + row));
            if (i > 0) chart.Grid.Put(row, 18, std::string(3, H));
            if (i + 1 < rows.size())
                for (int r = row + 1; r <= rows[i + 1]; ++r) chart.Grid.Set(r, 17, line::Vert);
        }
        chart.Deepest = 3;
        chart.opt.Generations = 3;
        // RowCount is one past the last child's row.
        chart.RowCount = rows.back() + 1;
    }
    int RowOfKey(int col, std::int32_t n) const {
        for (int row = 1; row <= SlotGrid::Rows; ++row)
            if (chart.Grid.Key(row, col) == Key(n)) return row;
        return 0;
    }
    BoxChart chart;
};

TEST_F(ChartLayoutTest, ParentIsCentredOverItsChildren) {
    // The parent moves to the middle row of its children, rounded down: (5+8)/2=6, (5+9)/2=7,
    // (5+7)/2=6. A single child at row 5 leaves the parent where it is.
    const struct { std::vector<int> rows; int parentRow; } cases[] = {
        {{5, 8}, 6}, {{5, 9}, 7}, {{5, 6, 7}, 6}, {{5}, 5}};
    for (const auto& c : cases) {
        // A fresh chart per case, so no layout from the previous case remains.
        chart = BoxChart{};
        ParentWithChildren(5, c.rows);
        CentreParents(prog, chart);
        EXPECT_EQ(RowOfKey(11, 3), c.parentRow) << c.rows.size() << " children from row 5";
        EXPECT_EQ(RowOfKey(1, 7), c.parentRow) << "the grandfather follows his only child";
        for (const int row : c.rows) EXPECT_EQ(RowOfKey(21, 100 + row), row);
        if (c.parentRow != 5) {
            EXPECT_EQ(chart.Grid.Get(5, 17), line::UpperLeft);  // the old row keeps the line's top
            EXPECT_EQ(chart.Grid.Key(5, 11), std::string(4, ' '));
        }
    }
    EXPECT_TRUE(Shows("-Centering names-"));
}

// The parent's new row gets a cross when a child also sits on that row, as in {1,2,3}, and a right
// tee when no child does, as in {1,3}.
TEST_F(ChartLayoutTest, CentredParentJunctionIsACrossOrARightTee) {
    ParentWithChildren(1, {1, 2, 3});
    CentreParents(prog, chart);
    EXPECT_EQ(RowOfKey(11, 3), 2);
    EXPECT_EQ(chart.Grid.Get(2, 17), line::Cross);  // a child on the parent's new row
    chart = BoxChart{};
    ParentWithChildren(1, {1, 3});
    chart.Grid.Set(2, 17, line::Vert);
    CentreParents(prog, chart);
    EXPECT_EQ(RowOfKey(11, 3), 2);
    EXPECT_EQ(chart.Grid.Get(2, 17), line::RightTee);  // no child on the parent's new row
}

// Grandfathers at rows 1, 3 and 6: the family at row 3 is two rows below the one before it, so a
// blank row goes in above it. That moves 3 to 4 and 6 to 7, and RowCount goes from 8 to 9. Rows 4
// and 7 are then three apart and need nothing more.
TEST_F(ChartLayoutTest, GrandfathersTwoRowsApartGetABlankRowBetween) {
    chart.Grid.Put(1, 1, Key(7));
    chart.Grid.Put(3, 1, Key(9));
    chart.Grid.Put(6, 1, Key(11));
    chart.RowCount = 8;
    SpreadGrandparentFamilies(prog, chart);
    EXPECT_EQ(RowOfKey(1, 7), 1);
    EXPECT_EQ(RowOfKey(1, 9), 4);
    EXPECT_EQ(RowOfKey(1, 11), 7);
    EXPECT_EQ(chart.RowCount, 9);
    EXPECT_TRUE(Shows("shifting array"));

    // A full grid takes no further row: nothing is moved or written beyond it.
    BoxChart full;
    full.Grid.Put(201, 1, Key(7));
    full.Grid.Put(203, 1, Key(9));
    full.RowCount = SlotGrid::Rows;
    SpreadGrandparentFamilies(prog, full);
    EXPECT_EQ(full.RowCount, SlotGrid::Rows);
    EXPECT_EQ(full.Grid.Key(203, 1), Key(9));
}

// Each case sets the cell at row and column 7, its right neighbour at column 8, and the cells
// above and below it. Only the cell itself is checked. In every case DrawJunctions lowers RowCount
// by one, from 6 to 5.
TEST_F(ChartLayoutTest, JunctionRules) {
    const std::uint8_t B = ' ';
    const struct { int row; std::uint8_t cell, above, below, right, result; const char* rule; } cases[] = {
        {3, line::Horz, B, line::Vert, line::Horz, line::TopTee, "1 below vertical"},
        {3, line::Horz, B, line::LowerLeft, line::Horz, line::TopTee, "1 below corner"},
        {3, line::Vert, line::Vert, B, line::Horz, line::LowerLeft, "2"},
        {3, line::Vert, line::Vert, line::Vert, line::Horz, line::LeftTee, "3"},
        {1, line::Vert, B, line::Vert, line::Horz, line::UpperLeft, "4"},
        {3, line::Horz, line::Vert, line::Vert, B, line::RightTee, "5"},
        {1, line::Horz, B, line::Vert, B, line::UpperRight, "6"},
        {3, line::Vert, line::Vert, line::Vert, B, line::Vert, "7 unchanged"},
        {1, line::Vert, B, B, line::Horz, line::Vert, "2 needs a row above 1"},
    };
    for (const auto& c : cases) {
        chart = BoxChart{};
        chart.opt.Generations = 2;
        chart.RowCount = 6;
        chart.Grid.Set(c.row, 7, c.cell);
        chart.Grid.Set(c.row, 8, c.right);
        chart.Grid.Set(c.row - 1, 7, c.above);
        chart.Grid.Set(c.row + 1, 7, c.below);
        DrawJunctions(prog, chart);
        EXPECT_EQ(chart.Grid.Get(c.row, 7), c.result) << "rule " << c.rule;
        EXPECT_EQ(chart.RowCount, 5);
    }
}

// The grandfather in row 1 has no row above him, so his wife goes below on row 2. The grandfather
// at row 5 moves up to row 4, his wife goes to row 6, and row 5 keeps only a left tee where the
// line to the child joins.
TEST_F(ChartLayoutTest, GrandfatherInRowOneGetsHisWifeBelowAndTheLineOnPageLineEight) {
    testing_box4::FamilyBuilder f;
    testing_box4::BuildFourFamilies(f);
    f.Write(prog);
    chart.Grandparents = {7, 8, 9, 10, 11, 12, 13, 14};
    chart.Grid.Put(1, 1, Key(7) + std::string(8, H));
    chart.Grid.Put(5, 1, Key(9) + std::string(8, H));
    chart.RowCount = 8;
    chart.Deepest = 1;
    chart.opt.Generations = 4;
    PlaceGrandparentCouples(prog, chart);
    EXPECT_EQ(chart.Grid.Text(1, 1, 6), Key(7) + H + static_cast<char>(line::TopTee));
    EXPECT_EQ(chart.Grid.Text(2, 1, 6), Key(8) + H + static_cast<char>(line::LowerRight));
    EXPECT_EQ(chart.Grid.Text(4, 1, 6), Key(9) + H + static_cast<char>(line::UpperRight));
    EXPECT_EQ(chart.Grid.Text(5, 1, 6), std::string(5, ' ') + static_cast<char>(line::LeftTee));
    EXPECT_EQ(chart.Grid.Text(6, 1, 6), Key(10) + H + static_cast<char>(line::LowerRight));
    EXPECT_EQ(chart.SlotCount, 8);
    DrawSection(prog, chart, 1);
    // Grid row r becomes slot r across the page, and with boxes 18 wide slot s is centred at
    // column 18*s - 9. Row 1's join runs from column 9 (slot 1) to 27 (slot 2). Row 4's join runs
    // from 63 (slot 4) through 81 (slot 5, the tee over the child) to 99 (slot 6).
    const int w = 18;
    // Row 1: 195 at the grandfather's centre, to 217 at the grandmother's.
    EXPECT_EQ(chart.Page.Text(8, w / 2, w + 1),
              std::string(1, static_cast<char>(line::LeftTee)) + std::string(w - 1, H) +
                  static_cast<char>(line::LowerRight));
    // Row 4: 192 at the grandfather's centre, 194 over the child, 217 at the grandmother's.
    EXPECT_EQ(chart.Page.Text(8, 4 * w - w / 2, 2 * w + 1),
              std::string(1, static_cast<char>(line::LowerLeft)) + std::string(w - 1, H) +
                  static_cast<char>(line::TopTee) + std::string(w - 1, H) + static_cast<char>(line::LowerRight));
    EXPECT_EQ(chart.Page.Get(1, w / 2), line::Horz);  // no stub above a grandparent's box
}

TEST(ChartTurnedConnectors, TableAndUnknownCells) {
    const std::string h3(3, H);
    const struct { std::uint8_t cell; std::string turned; } cases[] = {
        {line::Vert, std::string(4, H)},
        {line::LeftTee, static_cast<char>(line::TopTee) + h3},
        {line::Cross, static_cast<char>(line::Cross) + h3},
        {line::LowerLeft, std::string(1, static_cast<char>(line::UpperRight))},
        {line::UpperLeft, static_cast<char>(line::UpperLeft) + h3},
        {line::RightTee, static_cast<char>(line::BottomTee) + h3},
        {line::BottomTee, std::string(1, static_cast<char>(line::RightTee))},
        {line::Horz, std::string(1, V)},
        {line::TopTee, static_cast<char>(line::LeftTee) + h3},
        {'x', "?"},
        {line::LowerRight, "?"},
    };
    // The connector at a grid cell becomes its turned form for the page at width 4; cells with no
    // turned form, including a lower right corner, come out as "?".
    for (const auto& c : cases) EXPECT_EQ(TurnedConnector(c.cell, 4), c.turned) << int(c.cell);
}

// Words are capitalised one by one: "Mc" inside a name also capitalises the next letter, roman
// numerals II, III and IV become all capitals, and a word after "(" is capitalised.
TEST(ChartSpouseNames, CapitalisedWordByWord) {
    const struct { const char* in; const char* out; } cases[] = {
        {"JOHN MCKAY", "John McKay"},
        {"MCKAY JOHN", "Mckay John"},  // "Mc" at the very start stays
        {"henry smith iii", "Henry Smith III"},
        {"john smith ii", "John Smith II"},
        {"louis iv of france", "Louis IV Of France"},
        {"ann (nan) lee", "Ann (Nan) Lee"},
        {"x", "X"},
    };
    for (const auto& c : cases) EXPECT_EQ(CapitaliseSpouseName(c.in), c.out) << c.in;
}

TEST(ChartBounds, WritesOutsideTheGridAndPageArrayAreClipped) {
    PageArray page;
    page.Put(59, 1945, "ABCDEFGHIJ");
    EXPECT_EQ(page.Text(59, 1945, 6), "ABCDEF");
    EXPECT_EQ(page.Get(59, 1951), ' ');
    page.Put(60, 1, "X");
    page.Put(0, 1, "X");
    page.Set(1, 0, 'X');
    EXPECT_EQ(page.Text(1, 1, 3), "   ");
    SlotGrid grid;
    grid.Put(204, 62, "ABCDEF");
    EXPECT_EQ(grid.Text(204, 62, 5), "ABCD ");
    grid.Put(205, 1, "X");
    EXPECT_EQ(grid.Get(205, 1), ' ');
    EXPECT_FALSE(grid.InsertBlankRow(205, 210));
}

}  // namespace
}  // namespace sx
