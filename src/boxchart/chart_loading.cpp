/*
 * Walks the descendants of the four grandfathers depth first, up to the chosen number of
 * generations. It writes each person's key into the slot grid, one row per line of descent, with
 * the horizontal stubs and vertical sibling lines that the layout steps later reshape. Each level
 * of the walk keeps its entry list, a current index and a more-siblings flag. A person's children
 * from all marriages are gathered into the next level before the walk descends. The walk is a
 * state machine of next entry, going up, done and grid full, and it leaves RowCount, Deepest,
 * Completed and the which-spouse table in the chart.
 */
#include "boxchart/chart_assembly.h"

#include <algorithm>

#include "boxchart/chart_output.h"
#include "common/report_pauses.h"
#include "data/record_layout.h"
#include "platform/ascii_case.h"

namespace sx {

namespace {

constexpr int kLevels = 21;
constexpr int kEntries = 30;
const std::string kEmptyKey(4, '\0');

struct LevelEntry {
    std::string key = kEmptyKey;
    int marriage = 0;
};

// One level of the walk: its entries (1-30, with 0 and 31 as guards), the current
// index and whether further siblings follow the current one.
struct Level {
    std::array<LevelEntry, kEntries + 2> entries{};
    int index = 0;
    bool moreSiblings = false;
    void Empty() { entries.fill(LevelEntry{}); }
    // Indices are clamped to 0-31, so any index past either end lands on a guard entry.
    LevelEntry& At(int i) { return entries[static_cast<std::size_t>(std::clamp(i, 0, kEntries + 1))]; }
};

// Level 2 gives 7 and level 3 gives 17: four columns left of that level's key column, where its
// sibling line runs.
int ConnectorColumn(int level) { return (level - 1) * 10 - 3; }

// The children of the person in rec, from all marriages, into list (at most 30; a
// child already taken from an earlier marriage is skipped).
void CollectChildren(Box4Program& prog, const std::string& rec, Level& list) {
    for (int m = 1; m <= person::kMarriageCount; ++m) {
        const std::int32_t number = GetNumber(rec, person::Marriage(m - 1));
        if (number == 0) continue;
        const std::string mar = ReadMarriageRecord(prog, number);
        int f = 1;
        while (f <= kEntries && list.At(f).key != kEmptyKey) ++f;
        int t = 1;
        for (int slot = 0; slot < marriage::kChildCount; ++slot) {
            const std::string key = GetField(mar, marriage::Child(slot));
            // f is the first free index; breaking when f + t >= 32 keeps the last write, at f + t
            // - 1, at index 30 or below.
            if (key == kEmptyKey || f + t >= kEntries + 2) break;
            // Children of second and later marriages are checked only against entries of earlier
            // marriages (indices below f); a known child is skipped without using up a slot.
            if (m >= 2) {
                bool known = false;
                for (int i = 1; i < f; ++i) known = known || list.At(i).key == key;
                if (known) continue;
            }
            list.At(f + t - 1) = {key, m};
            ++t;
        }
    }
}

}  // namespace

bool LoadFamilies(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    const ChartOptions& opt = chart.opt;
    const int G = opt.Generations;
    const int S = opt.SlotLimit;
    SlotGrid& grid = chart.Grid;
    // 1.
    for (int row = 1; row <= S + 3; ++row) grid.BlankRow(row);
    s.Put(18, 1, "Loading print array  (Push Esc to cancel) ");
    s.Locate(1, 1);
    std::array<Level, kLevels + 2> levels{};
    auto level = [&](int l) -> Level& { return levels[static_cast<std::size_t>(std::clamp(l, 0, kLevels + 1))]; };
    // Level 1 holds the four husbands from the even indices of Grandparents. Entry 5 is cleared,
    // and reaching index 5 ends the walk.
    for (int k = 0; k < 4; ++k) level(1).At(k + 1) = {EncodeNumber(chart.Grandparents[static_cast<std::size_t>(2 * k)]), 0};
    level(1).At(5) = {};
    level(2).Empty();
    int L = 1;
    int r = 1;
    int familyFirstRow = 1;
    chart.Deepest = 0;
    chart.Completed = false;
    chart.WhichSpouseTable.clear();

    enum class Step { Next, GoUp, Done, Full };
    Step step = Step::Next;
    while (step != Step::Done && step != Step::Full) {
        if (step == Step::GoUp) {
            // 7.
            --L;
            // Back at level 1 after a family, a family that used fewer than three rows gets two
            // more; for example, a family starting at row 1 that left r = 2 moves r to 4.
            if (L == 1 && r < familyFirstRow + 3) r += 2;
            if (L > 0) {
                step = Step::Next;
            } else {
                chart.Completed = true;
                step = Step::Done;
            }
            continue;
        }
        // 2. The next entry of level L.
        Level& here = level(L);
        ++here.index;
        if (here.index >= kEntries + 1) { step = Step::GoUp; continue; }
        if (L == 1) familyFirstRow = r;
        const LevelEntry entry = here.At(here.index);
        if ((entry.key == kEmptyKey && L >= 2) || (L == 1 && here.index == 5)) { step = Step::GoUp; continue; }
        std::string name;
        if (L == 1 && entry.key == kEmptyKey) {
            // 3. An unknown grandfather: his family holds the parent alone.
            level(2).Empty();
            // The parent at the same family index, 0 to 3, becomes the family's only child entry.
            level(2).At(1) = {EncodeNumber(chart.Parents[static_cast<std::size_t>(here.index - 1)]), 0};
        } else {
            // 4. The person and (below the last generation) the children.
            const std::int32_t number = DecodeNumber(entry.key);
            const std::string rec = ReadPersonRecord(prog, number);
            name = GetField(rec, person::Name);
            Level& next = level(L + 1);
            next.Empty();
            const bool female = GetField(rec, person::Sex) == "F";
            // These women get no children collected, so their branch ends with them.
            const bool childrenElsewhere =
                (L == 2 && female && (number == chart.Parents[1] || number == chart.Parents[3])) ||
                (L == 3 && female && number == chart.Wife);
            if (L < G && !childrenElsewhere) CollectChildren(prog, rec, next);
        }
        // 5. Place the person.
        if (EscapePressed(prog)) {
            InterruptChart(prog);
            return false;
        }
        // Key column of level L: 1, 11, 21 and so on. The stub at c - 3 to c - 1 is only for later
        // siblings, since a first child sits on its parent's row at the end of the parent's
        // eight-column line.
        const int c = (L - 1) * 10 + 1;
        chart.Deepest = std::max(chart.Deepest, L);
        grid.Put(r, c, entry.key);
        if (L >= 2 && here.index > 1) grid.Put(r, c - 3, std::string(3, static_cast<char>(line::Horz)));
        if (L >= 2 && opt.WhichSpouse && entry.marriage > 1 &&
            chart.WhichSpouseTable.size() < static_cast<std::size_t>(kWhichSpouseLimit))
            chart.WhichSpouseTable.emplace_back(DecodeNumber(entry.key), entry.marriage);
        s.Print(opt.CaseMode == 1 ? AsciiUpper(name) : name);
        // index < 30 keeps the look-ahead inside the entries; the flag decides below whether this
        // level's sibling line continues on new rows.
        here.moreSiblings = here.index < kEntries && here.At(here.index + 1).key != kEmptyKey;
        // A person with children keeps the row, and the first child is placed on it next.
        // Otherwise r moves to a new row, where each open sibling line from level 2 to L gets a
        // vertical.
        if (L != G && level(L + 1).At(1).key != kEmptyKey) {
            grid.Put(r, c + 4, std::string(8, static_cast<char>(line::Horz)));
        } else {
            ++r;
            // break leaves the walk with Completed still false.
            if (r > S) { step = Step::Full; break; }
            for (int m = 2; m <= L; ++m)
                if (level(m).moreSiblings) grid.Set(r, ConnectorColumn(m), line::Vert);
        }
        // 6. Down a level.
        if (EscapePressed(prog)) {
            s.Print("");
            s.Print("- INTERRUPTED -");
            ChartPause(prog, 2);
            return false;
        }
        ++L;
        // Past the last generation the step goes up at once, taking L back to G.
        if (L > G) { step = Step::GoUp; continue; }
        level(L).index = 0;
        step = Step::Next;
    }
    // 8.
    s.ClearRow(18);
    s.ClearRow(19);
    // r == S is raised to S + 1, so after DrawJunctions lowers RowCount it equals SlotLimit when
    // the grid cap does not apply. PlaceGrandparentCouples turns that case into SlotLimit - 1.
    if (r == S) ++r;
    chart.RowCount = std::min(r, SlotGrid::Rows);
    return true;
}

}  // namespace sx
