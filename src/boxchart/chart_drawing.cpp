/*
 * Draws one section of the loaded slot grid into chart.Page: boxes with names, dates and
 * marriages, then stubs and connectors carried from the grid's lines to page lines, then the joins
 * between the parent pairs and the couple. DrawSection sets FirstSlot, LastSlot and SectionWidth,
 * which DrawStubs and DrawJoin use to map a slot to page column w*j - w/2, the middle of box j.
 * Person reads go through ReadPersonRecord, so drawing replaces prog.Primary. A join whose people
 * cannot be found in the grid raises one message per section.
 */
#include "boxchart/chart_layout.h"

#include <algorithm>

#include "boxchart/chart_assembly.h"
#include "common/name_fitting.h"
#include "common/text_utils.h"
#include "data/record_layout.h"
#include "platform/ascii_case.h"

namespace sx {

namespace {

const std::string kBlankDate(15, ' ');

std::string Horizontals(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(line::Horz)); }

// The first column of a text of len characters centred in box j.
int CentredColumn(int w, int j, int len) { return w * j + (w - len - 3) / 2 - w + 2; }

std::string Last4(const std::string& text) { return text.size() <= 4 ? text : text.substr(text.size() - 4); }

// The dates line of a person record for box width w.
std::string DatesText(const ChartOptions& opt, const std::string& rec) {
    const std::string birth = GetField(rec, person::EventDate(0));
    const std::string death = GetField(rec, person::EventDate(2));
    const int w = opt.BoxWidth;
    // Wide boxes show the trimmed birth date, " - " and the death field, cut to w-3 and trimmed.
    // Narrower boxes with both dates show only the last four characters of each, joined by the
    // option's death prefix, so "12 MAR 1850" gives "1850".
    if (w > 27) {
        std::string text = TrimBlanksRight(birth) + " - " + death;
        text = text.substr(0, static_cast<std::size_t>(w - 3));
        return TrimBlanksRight(text);
    }
    // A date counts as absent only when it is exactly 15 blanks.
    const bool born = birth != kBlankDate;
    const bool died = death != kBlankDate;
    if (born && died) return "b. " + Last4(TrimBlanksRight(birth)) + opt.DeathPrefix + Last4(TrimBlanksRight(death));
    if (died) return "d. " + TrimBlanksRight(death);
    if (born) return "b. " + TrimBlanksRight(birth);
    return "";
}

std::string Fitted(Box4Program& prog, const std::string& name, int width) {
    std::string fitted = TrimBlanksRight(FitName(prog, name, width));
    // The result of FitName is cut to the width when it comes back longer; a negative width gives
    // an empty name.
    if (static_cast<int>(fitted.size()) > width) fitted.resize(static_cast<std::size_t>(std::max(width, 0)));
    return fitted;
}

void FillBox(Box4Program& prog, BoxChart& chart, int t, int j, const std::string& key) {
    const ChartOptions& opt = chart.opt;
    PageArray& page = chart.Page;
    const int w = opt.BoxWidth;
    const std::int32_t n = DecodeNumber(key);
    // A key that decodes to 0 or less is an empty slot: the box outline stays, with no text.
    if (n < 1) return;
    // The code number starts 6 columns before box j's right edge at w*j.
    if (opt.CodeNumbers) page.Put(t, w * j - 6, std::to_string(n));
    if (opt.WhichSpouse)
        for (const auto& [person, index] : chart.WhichSpouseTable)
            if (person == n && index > 1) page.Put(t, w * (j - 1) + 5, std::to_string(index));
    const std::string rec = ReadPersonRecord(prog, n);
    // Names get the box width less 3, capped at 40 characters for boxes of 43 or more.
    const int m = w < 43 ? w - 3 : 40;
    std::string name = GetField(rec, person::Name);
    if (IsVacantName(prog, name)) name = std::string(40, ' ');
    name = Fitted(prog, name, m);
    // Case modes 1, 3 and 5 upper-case the person's name; modes 1, 4 and 5 capitalise the spouse
    // names below.
    if (opt.CaseMode == 1 || opt.CaseMode == 3 || opt.CaseMode == 5) name = AsciiUpper(name);
    page.Put(t + 1, CentredColumn(w, j, static_cast<int>(name.size())), name);
    const std::string dates = DatesText(opt, rec);
    page.Put(t + 2, CentredColumn(w, j, static_cast<int>(dates.size())), dates);
    // Marriages.
    int f = 0;
    // f counts every marriage slot, while the loop below shows at most the first three.
    for (int i = 0; i < person::kMarriageCount; ++i)
        if (GetNumber(rec, person::Marriage(i)) != 0) ++f;
    const bool male = GetField(rec, person::Sex) == "M";
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        const std::int32_t number = GetNumber(rec, person::Marriage(i));
        if (number == 0) continue;
        const std::string mar = ReadMarriageRecord(prog, number);
        const std::int32_t spouse = GetNumber(mar, male ? marriage::Wife : marriage::Husband);
        // A missing or vacant spouse is skipped but still counted in f, so a person with one real
        // and one vacant marriage still gets the several-marriage layout.
        if (spouse < 1) continue;
        const std::string sp = ReadPersonRecord(prog, spouse);
        const std::string spouseName = GetField(sp, person::Name);
        if (IsVacantName(prog, spouseName)) continue;
        std::string fitted = Fitted(prog, spouseName, f > 1 ? m - 3 : m);
        if (opt.CaseMode == 1 || opt.CaseMode == 4 || opt.CaseMode == 5) fitted = CapitaliseSpouseName(fitted);
        const int len = static_cast<int>(fitted.size());
        // With a single marriage, rows t+3 to t+5 hold the marriage date, the spouse and the
        // spouse's dates; the date line is written only when something follows "m. ".
        if (f == 1) {
            const std::string married = "m. " + TrimBlanks(GetField(mar, marriage::MarriageDate));
            if (married.size() >= 4) page.Put(t + 3, CentredColumn(w, j, static_cast<int>(married.size())), married);
            page.Put(t + 4, CentredColumn(w, j, len), fitted);
            const std::string spouseDates = DatesText(opt, sp);
            page.Put(t + 5, CentredColumn(w, j, static_cast<int>(spouseDates.size())), spouseDates);
        } else {
            // With several marriages each shown spouse takes one row as "m. name", starting a
            // column left, with the name 3 narrower to make room.
            page.Put(t + 3 + shown, CentredColumn(w, j, len) - 1, "m. " + fitted);
        }
        if (++shown == 3) break;
    }
}

void DrawStubs(BoxChart& chart, int t, int slot, int j, int section) {
    PageArray& page = chart.Page;
    const SlotGrid& g = chart.Grid;
    const int w = chart.opt.BoxWidth;
    // c is the middle column of box j; for example, w 30 and j 1 give column 15.
    const int c = w * j - w / 2;
    const bool firstOfSecond = section == 2 && j == 1;
    // A box on the first line gets a horizontal at the middle of its top edge; a lower box gets a
    // vertical in the line above to meet its connector.
    if (t == 1) page.Set(1, c, line::Horz);
    else page.Set(t - 1, c, line::Vert);
    // A non-blank grid cell just below the box means a line goes down: a tee on the box bottom and
    // a vertical under it, or a corner when the grid marks one there. In section 2's first box, a
    // horizontal run from column 1 brings a line in from the previous section.
    const std::uint8_t below = g.Get(slot, t + 5);
    if (below != ' ') {
        page.Set(t + 6, c, line::TopTee);
        page.Set(t + 7, c, line::Vert);
        if (below == line::LowerRight) {
            page.Set(t + 7, c, line::LowerRight);
            if (firstOfSecond) page.Put(t + 7, 1, Horizontals(w / 2 - 1) + static_cast<char>(line::LowerRight));
        }
    }
    if (t == 1) {
        const std::uint8_t mark = g.Get(slot, 6);
        if (mark == line::UpperRight)
            page.Put(8, c, std::string(1, static_cast<char>(line::LowerLeft)) + Horizontals(w - 1) +
                               static_cast<char>(line::TopTee) + Horizontals(w - 1) +
                               static_cast<char>(line::LowerRight));
        else if (mark == line::TopTee)
            page.Put(8, c, std::string(1, static_cast<char>(line::LeftTee)) + Horizontals(w - 1) +
                               static_cast<char>(line::LowerRight));
    }
}

// The first row from `from` on whose key at column col is person n; 0 when none.
int FindInGrid(const BoxChart& chart, int col, std::int32_t n, int from) {
    const std::string key = EncodeNumber(n);
    for (int row = std::max(from, 1); row <= chart.RowCount; ++row)
        if (chart.Grid.Key(row, col) == key) return row;
    return 0;
}

void MissingFromChart(Box4Program& prog, BoxChart& chart) {
    // Shown at most once per section; DrawSection clears the flag.
    if (chart.SlotMessageShown) return;
    chart.SlotMessageShown = true;
    prog.con.screen().Print("");
    prog.con.screen().Print("You have more people than what will fit on the chart");
    ChartPause(prog, 6);
}

// A join between the slots of two people on line `line` (tees on line-1), as the
// section sees them.
void DrawJoin(BoxChart& chart, int lineNo, int leftSlot, int rightSlot, std::uint8_t leftEnd) {
    const int w = chart.opt.BoxWidth;
    const int offset = chart.FirstSlot - 1;
    // A join wholly outside the section is skipped. An end outside it runs the line to the
    // section's edge, column 1 or SectionWidth, with a Marker end and no tee.
    if (leftSlot > chart.LastSlot || rightSlot < chart.FirstSlot) return;
    PageArray& page = chart.Page;
    const bool leftOpen = leftSlot < chart.FirstSlot;
    const bool rightOpen = rightSlot > chart.LastSlot;
    const int a = leftOpen ? 1 : w * (leftSlot - offset) - w / 2;
    const int b = rightOpen ? chart.SectionWidth : w * (rightSlot - offset) - w / 2;
    // Only blank cells take the Marker, so boxes and lines the join passes are not overwritten.
    for (int col = a + 1; col <= b - 1; ++col)
        if (page.Get(lineNo, col) == ' ') page.Set(lineNo, col, line::Marker);
    page.Set(lineNo, a, leftOpen ? line::Marker : leftEnd);
    page.Set(lineNo, b, rightOpen ? line::Marker : line::LowerRight);
    if (!rightOpen) page.Set(lineNo - 1, b, line::TopTee);
}

void DrawFamilyJoins(Box4Program& prog, BoxChart& chart) {
    int from = 1;
    for (int pair = 0; pair < 2; ++pair) {
        // Each mother is searched from her husband's slot on, and the second father from the first
        // mother's slot. An unfound person sets the start past RowCount, so the remaining searches
        // of the pass find nothing.
        const int father = FindInGrid(chart, 11, chart.Parents[static_cast<std::size_t>(2 * pair)], pair == 0 ? 1 : from);
        from = father > 0 ? father : chart.RowCount + 1;
        const int mother = FindInGrid(chart, 11, chart.Parents[static_cast<std::size_t>(2 * pair + 1)], from);
        from = mother > 0 ? mother : chart.RowCount + 1;
        // A pair with either parent not found raises the message and gets no join.
        if (father == 0 || mother == 0) {
            MissingFromChart(prog, chart);
            continue;
        }
        DrawJoin(chart, 18, father, mother, line::LeftTee);
    }
    const int husband = FindInGrid(chart, 21, chart.Husband, 1);
    // The wife is searched for only from the husband's slot on, so a wife to his left counts as
    // missing.
    const int wife = husband > 0 ? FindInGrid(chart, 21, chart.Wife, husband) : 0;
    if (husband == 0 || wife == 0) {
        MissingFromChart(prog, chart);
        return;
    }
    const bool three = chart.opt.Generations == 3;
    if (three) chart.Page.BlankLine(28);
    DrawJoin(chart, 28, husband, wife, three ? line::LowerLeft : line::LeftTee);
    // The tee above the husband is drawn only when his slot lies in this section.
    if (husband >= chart.FirstSlot && husband <= chart.LastSlot)
        chart.Page.Set(27, chart.opt.BoxWidth * (husband - chart.FirstSlot + 1) - chart.opt.BoxWidth / 2, line::TopTee);
}

}  // namespace

// Maps a grid cell to the text drawn for it on the page, turned a quarter. Cells that continue
// sideways get w-1 horizontals after their first character, and an unknown cell gives "?".
std::string TurnedConnector(std::uint8_t cell, int w) {
    const auto with = [&](std::uint8_t first) { return std::string(1, static_cast<char>(first)) + Horizontals(w - 1); };
    switch (cell) {
        case line::Vert: return Horizontals(w);
        case line::LeftTee: return with(line::TopTee);
        case line::Cross: return with(line::Cross);
        case line::LowerLeft: return std::string(1, static_cast<char>(line::UpperRight));
        case line::UpperLeft: return with(line::UpperLeft);
        case line::RightTee: return with(line::BottomTee);
        case line::BottomTee: return std::string(1, static_cast<char>(line::RightTee));
        case line::Horz: return std::string(1, static_cast<char>(line::Vert));
        case line::TopTee: return with(line::LeftTee);
        default: return "?";
    }
}

// Capitalises a name that has been lower-cased: the first letter, each letter after a blank, each
// letter after "(" or "[" preceded by a blank, the Roman endings II, IV and III, and the letter
// after "Mc". For example, "JOHN MCDONALD III" becomes "John McDonald III".
std::string CapitaliseSpouseName(std::string name) {
    const auto upper = [](char c) { return AsciiUpper(c); };
    for (char& c : name) c = AsciiLower(c);
    if (name.empty()) return name;
    name[0] = upper(name[0]);
    const std::size_t len = name.size();
    // at(p): the character at 1-based position p.
    const auto at = [&](std::size_t p) -> char& { return name[p - 1]; };
    const auto from = [&](std::size_t p, std::string_view text) { return name.compare(p - 1, text.size(), text) == 0; };
    for (std::size_t p = 2; p + 1 <= len; ++p) {
        if (at(p) == ' ') at(p + 1) = upper(at(p + 1));
        if ((at(p) == '(' || at(p) == '[') && at(p - 1) == ' ') at(p + 1) = upper(at(p + 1));
        // This runs before the "IIi" test, so "Iii" first becomes "IIi" and then "III" within the
        // same p.
        if (from(p, "Ii")) at(p + 1) = 'I';
        if (p + 2 <= len && from(p, "Iv ")) at(p + 1) = 'V';
        if (p + 2 <= len && from(p, "IIi")) at(p + 2) = 'I';
        // The p > 3 guard keeps p - 2 at 2 or more, so a leading "Mc" is not matched.
        if (p > 3 && from(p - 2, "Mc")) at(p) = upper(at(p));
    }
    return name;
}

void DrawSection(Box4Program& prog, BoxChart& chart, int section) {
    Screen& s = prog.con.screen();
    const ChartOptions& opt = chart.opt;
    const int w = opt.BoxWidth;
    const int B = opt.BoxesPerSection;
    const int N = chart.SlotCount;
    chart.Section = section;
    chart.SlotMessageShown = false;
    // Section 1 covers slots 1 to min(B, N). Section 2 runs from B+1 to N, or to N-1 when N
    // exceeds 2B; with B 4 and N 10 that is slots 5 to 9. Both are capped by the grid's rows.
    chart.FirstSlot = section == 1 ? 1 : B + 1;
    chart.LastSlot = section == 1 ? std::min(B, N) : (N > 2 * B ? N - 1 : N);
    chart.LastSlot = std::min(chart.LastSlot, SlotGrid::Rows);
    const int offset = chart.FirstSlot - 1;
    const int D = chart.Deepest;
    chart.Page.Clear();
    chart.SectionWidth = std::max(chart.LastSlot - chart.FirstSlot + 1, 0) * w;
    // Boxes.
    const std::string top = BoxTop(w), side = BoxSide(w), bottom = BoxBottom(w);
    s.Locate(s.CursorRow(), 1);
    // Boxes stand every 10 lines down to 10*D, and slots are drawn right to left. Each line number
    // printed on the screen serves as progress.
    for (int t = 1; t <= 10 * D; t += 10) {
        s.Print(SignedNumber(t), false);
        for (int slot = chart.LastSlot; slot >= chart.FirstSlot; --slot) {
            if (chart.Grid.Blank(slot, t)) continue;
            const int j = slot - offset;
            // Box j takes columns from w*(j-1)+1 and page rows t to t+6.
            const int col = w * (j - 1) + 1;
            chart.Page.Put(t, col, top);
            for (int l = t + 1; l <= t + 5; ++l) chart.Page.Put(l, col, side);
            chart.Page.Put(t + 6, col, bottom);
            FillBox(prog, chart, t, j, chart.Grid.Key(slot, t));
            DrawStubs(chart, t, slot, j, section);
        }
    }
    // Connectors.
    for (int x = 7; x <= 10 * D; x += 10) {
        s.Print(SignedNumber(x), false);
        for (int slot = chart.LastSlot; slot >= chart.FirstSlot; --slot) {
            const std::uint8_t cell = chart.Grid.Get(slot, x);
            if (cell == ' ') continue;
            const int j = slot - offset;
            chart.Page.Put(x + 2, w * j - w / 2, TurnedConnector(cell, w));
            // In section 2 the first box's connector is also carried left to column 1 when the
            // cell reaches that way.
            if (section == 2 && j == 1 &&
                (cell == line::BottomTee || cell == line::Cross || cell == line::LowerLeft || cell == line::Vert ||
                 cell == line::LeftTee || cell == line::RightTee))
                chart.Page.Put(x + 2, 1, Horizontals(w / 2 - 1));
        }
    }
    s.Print("");
    // Page size.
    int E = 10 * D - 3;
    if (opt.Generations == 3) {
        E = 10 * D - 1;
        chart.Page.BlankLine(E - 1);
        chart.Page.BlankLine(E);
    }
    chart.LinesUsed = std::clamp(E, 0, PageArray::Lines);
    // Joins come last, so their Markers fill only the cells that boxes and connectors left blank.
    DrawFamilyJoins(prog, chart);
}

}  // namespace sx
