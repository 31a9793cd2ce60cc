/*
 * Rearranges the loaded slot grid into its drawn layout. Each step reads and rewrites the line
 * cells of chart.Grid in place, mostly at the connector columns 7, 17, 27 and so on, four columns
 * left of the key column of the level they feed (7 before 11). LayOutChart runs the steps in a
 * fixed order: parents are centred over their children first, then line ends, tops and junctions
 * are settled. The extra rows between grandparent families are inserted before the couples are
 * written into them. DrawJunctions lowers RowCount by one, and PlaceGrandparentCouples then scans
 * up to that value and derives SlotCount from it.
 */
#include "boxchart/chart_layout.h"

#include <algorithm>

#include "data/record_layout.h"

namespace sx {

namespace {

constexpr std::uint8_t V = line::Vert;
constexpr std::uint8_t H = line::Horz;

void Say(Box4Program& prog, const char* text) { prog.con.screen().Print(text); }

// One centring pass over connector column x; span is the width of the parent cell
// (10 columns, or 7 at the grandparent level); fillParentLine draws the parent's own
// incoming line down to its new row.
void CentreColumn(BoxChart& chart, int x, int span, bool fillParentLine) {
    SlotGrid& g = chart.Grid;
    for (int row = chart.RowCount - 1; row >= 2; --row) {
        if (g.Get(row, x) != V) continue;
        const int low = row;
        int top = low;
        // Walks up the vertical run that ends at low. p stops on the first cell above that is not
        // vertical, the row holding the parent's text and line. top becomes the highest row in the
        // walk whose right neighbour is a horizontal, normally p itself.
        int p = low;
        do {
            --p;
            if (g.Get(p, x + 1) == H) top = p;
        } while (g.Get(p, x) == V && p > 0);
        if (p < 1) p = 1;
        // Example: parent row top = 3 and last child row low = 9 give mid = 6, so the parent's
        // cell moves down three rows.
        const int mid = top + (low - top) / 2;
        if (mid != p) {
            const int first = x - span + 1;
            // Copies the parent's span-wide cell that ends at column x to mid and blanks it at p.
            // Where p kept a branch to its first child, the corner set at x turns that branch down
            // into the run.
            g.Put(mid, first, g.Text(p, first, span));
            const bool lineRight = g.Get(p, x + 1) == H;
            g.Put(p, first, std::string(static_cast<std::size_t>(span), ' '));
            if (lineRight) g.Set(p, x, line::UpperLeft);
            // Mid becomes a crossing when lines run above, below and to the right, or a right tee
            // when only the cells above and below carry lines.
            const bool aboveBelow = !g.Blank(mid - 1, x) && !g.Blank(mid + 1, x);
            if (aboveBelow && !g.Blank(mid, x + 1)) g.Set(mid, x, line::Cross);
            else if (aboveBelow) g.Set(mid, x, line::RightTee);
            // The parent's own incoming line runs ten columns to the left, in its level's
            // connector column, and is extended down to the new row.
            if (fillParentLine)
                for (int r = p + 1; r <= mid; ++r) g.Set(r, x - 10, V);
        }
        row = p;  // the loop's decrement continues the scan above p
    }
}

// Connector columns are scanned from 7 up to this limit in steps of ten; 4 generations give 7, 17,
// 27 and 37.
int ConnectorLimit(const BoxChart& chart) { return 10 * chart.opt.Generations; }

}  // namespace

// With the even widths AskChartOptions produces, each box string is exactly w characters and ends
// in a blank gap: w = 18 gives 1 + 7 + 1 + 7 + 1 + 1 for the top and 1 + 15 + 1 + 1 for a side.
std::string BoxTop(int w) {
    const auto half = static_cast<std::size_t>(std::max(w / 2 - 2, 0));
    return std::string(1, static_cast<char>(line::UpperLeft)) + std::string(half, static_cast<char>(H)) +
           static_cast<char>(line::BottomTee) + std::string(half, static_cast<char>(H)) +
           static_cast<char>(line::UpperRight) + ' ';
}

std::string BoxSide(int w) {
    return std::string(1, static_cast<char>(V)) + std::string(static_cast<std::size_t>(std::max(w - 3, 0)), ' ') +
           static_cast<char>(V) + ' ';
}

std::string BoxBottom(int w) {
    return std::string(1, static_cast<char>(line::LowerLeft)) +
           std::string(static_cast<std::size_t>(std::max(w - 3, 0)), static_cast<char>(H)) +
           static_cast<char>(line::LowerRight) + ' ';
}

void CentreParents(Box4Program& prog, BoxChart& chart) {
    Say(prog, "-Centering names-");
    // Deepest level first, so each parent is centred over children already at their final rows.
    // For example, Deepest = 4 gives columns 27 and 17, then the grandparent column 7 with its
    // narrower 7-column cell.
    for (int x = (chart.Deepest - 1) * 10 - 3; x > 8; x -= 10) CentreColumn(chart, x, 10, true);
    CentreColumn(chart, 7, 7, false);
}

void EndSiblingGroups(BoxChart& chart) {
    SlotGrid& g = chart.Grid;
    for (int x = 7; x <= ConnectorLimit(chart); x += 10) {
        int row = chart.RowCount - 1;
        while (row >= 1) {
            if (g.Get(row, x) != V) {
                --row;
                continue;
            }
            // Only the lowest vertical of each run is looked at; with a branch to its right it
            // becomes the lower left corner ending that sibling group. The skip upward then stops
            // at a blank, a horizontal or an upper left corner, where the run above can begin.
            if (!g.Blank(row, x + 1)) g.Set(row, x, line::LowerLeft);
            --row;
            while (row >= 1 && !g.Blank(row, x) && g.Get(row, x) != H && g.Get(row, x) != line::UpperLeft) --row;
        }
    }
}

void SpreadGrandparentFamilies(Box4Program& prog, BoxChart& chart) {
    SlotGrid& g = chart.Grid;
    const std::string blank4(4, ' ');
    const int end = chart.RowCount - 2;
    for (int i = 1; i <= end; ++i) {
        // PlaceGrandparentCouples writes each couple over three rows, from the row above the key
        // to the row below. Keys two rows apart would therefore overlap: rows 4 and 6 would give
        // 3-5 and 5-7. Inserting a blank row gives 3-5 and 6-8.
        if (g.Text(i, 1, 4) == blank4 || g.Text(i + 2, 1, 4) == blank4) continue;
        if (chart.RowCount >= SlotGrid::Rows) continue;  // the grid is full: no insertion
        Say(prog, "shifting array");
        g.InsertBlankRow(i + 2, chart.RowCount);
        ++chart.RowCount;
    }
}

void TrimLooseLineTops(BoxChart& chart) {
    SlotGrid& g = chart.Grid;
    for (int x = (chart.Deepest - 1) * 10 - 3; x >= 7; x -= 10) {
        int row = 1;
        while (row <= chart.RowCount - 1) {
            if (g.Blank(row, x)) {
                ++row;
                continue;
            }
            // Only the top of each run is trimmed: vertical cells with nothing on either side are
            // cleared up to the first cell that joins something, and the rest of the run is then
            // skipped.
            while (row <= chart.RowCount - 1 && g.Blank(row, x - 1) && g.Get(row, x) == V && g.Blank(row, x + 1)) {
                g.Set(row, x, ' ');
                ++row;
            }
            while (row <= chart.RowCount - 1 && !g.Blank(row, x)) ++row;
        }
    }
}

void TurnTopCrossings(BoxChart& chart) {
    SlotGrid& g = chart.Grid;
    for (int x = (chart.Deepest - 1) * 10 - 3; x >= 7; x -= 10) {
        for (int row = 1; row <= chart.RowCount - 1; ++row) {
            if (g.Blank(row, x)) continue;
            // Only the first non-blank cell from the top of each column is checked; a crossing
            // there has nothing above it, so it becomes a top tee.
            if (g.Get(row, x) == line::Cross) g.Set(row, x, line::TopTee);
            break;
        }
    }
}

void DrawJunctions(Box4Program& prog, BoxChart& chart) {
    Say(prog, "-Drawing lines-");
    SlotGrid& g = chart.Grid;
    for (int i = 1; i <= chart.RowCount - 1; ++i) {
        for (int x = 7; x <= ConnectorLimit(chart); x += 10) {
            const std::uint8_t cell = g.Get(i, x);
            if (cell == ' ') continue;
            const std::uint8_t above = g.Get(i - 1, x);
            const std::uint8_t below = g.Get(i + 1, x);
            const std::uint8_t right = g.Get(i, x + 1);
            // The first matching rule wins, so the order decides each glyph. The i > 1 tests keep
            // row 1, which has nothing above it, out of the shapes that join upward.
            if (cell == H && right == H && (below == V || below == line::LowerLeft)) g.Set(i, x, line::TopTee);
            else if (cell == V && below == ' ' && right == H && i > 1) g.Set(i, x, line::LowerLeft);
            else if (cell == V && right == H && above != ' ' && i > 1) g.Set(i, x, line::LeftTee);
            else if (cell == V && right == H && below != ' ') g.Set(i, x, line::UpperLeft);
            else if (cell == H && below == V && above != ' ' && i > 1) g.Set(i, x, line::RightTee);
            else if (cell == H && below == V) g.Set(i, x, line::UpperRight);
        }
    }
    // Until here rows 1 to RowCount - 1 are scanned; from here on RowCount itself is that last
    // row, read as last by PlaceGrandparentCouples.
    chart.RowCount -= 1;  // R'
}

void PlaceGrandparentCouples(Box4Program& prog, BoxChart& chart) {
    SlotGrid& g = chart.Grid;
    const std::string blank4(4, ' ');
    const std::string emptyKey(4, '\0');
    const int last = chart.RowCount;  // R'
    for (int row = 1; row <= last;) {
        const std::string key = g.Key(row, 1);
        if (key == blank4) {
            ++row;
            continue;
        }
        std::string grandmother = emptyKey;
        // A row holding emptyKey keeps emptyKey as its partner; a known key that is not among the
        // husbands at the even indices of Grandparents leaves its row unchanged.
        if (key != emptyKey) {
            const std::int32_t n = DecodeNumber(key);
            bool found = false;
            for (std::size_t k = 0; k < 8 && !found; k += 2) {
                if (chart.Grandparents[k] == n) {
                    grandmother = EncodeNumber(chart.Grandparents[k + 1]);
                    found = true;
                }
            }
            if (!found) {
                ++row;
                continue;
            }
        }
        const std::string first5 = g.Text(row, 1, 5);
        const char horz = static_cast<char>(H);
        // The first five columns (key and start of its line) move up one row, and a bracket at
        // column 6 joins husband above and wife below. A left tee on the old row meets the line to
        // the children. row += 2 skips the wife's row so it is not read as a key.
        if (row > 1) {
            g.Put(row - 1, 1, first5 + static_cast<char>(line::UpperRight));
            g.Put(row, 1, std::string(5, ' ') + static_cast<char>(line::LeftTee));
            g.Put(row + 1, 1, grandmother + horz + static_cast<char>(line::LowerRight));
            row += 2;
        } else {
            g.Put(1, 1, first5 + static_cast<char>(line::TopTee));
            g.Put(2, 1, grandmother + horz + static_cast<char>(line::LowerRight));
            row = 3;
        }
    }
    Say(prog, "-Drawing boxes and loading information-");
    // Example: SlotLimit 201 and last 201 give SlotCount 200; any other last is used as it stands.
    chart.SlotCount = last == chart.opt.SlotLimit ? chart.opt.SlotLimit - 1 : last;
}

void LayOutChart(Box4Program& prog, BoxChart& chart) {
    CentreParents(prog, chart);
    EndSiblingGroups(chart);
    SpreadGrandparentFamilies(prog, chart);
    TrimLooseLineTops(chart);
    TurnTopCrossings(chart);
    DrawJunctions(prog, chart);
    PlaceGrandparentCouples(prog, chart);
}

}  // namespace sx
