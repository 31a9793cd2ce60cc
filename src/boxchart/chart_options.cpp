/*
 * Asks the chart questions on screen and turns each answer into ChartOptions values. These are the
 * box width with the section, slot and page sizes derived from it, the name case mode,
 * which-spouse marking, code numbers and the number of generations. Each question goes through the
 * field editor, and F7 on any of them abandons the rest, keeping the options already set.
 */
#include "boxchart/chart_assembly.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/field_editor.h"
#include "common/text_utils.h"

namespace sx {

namespace {

// The value of an answer as a number, rounded to a whole number ("18.6" gives 19).
long RoundedValue(std::string_view answer) {
    const std::string text = TrimBlanks(answer);
    if (text.empty()) return 0;
    const double value = std::strtod(text.c_str(), nullptr);
    // strtod gives 0 for text that is not a number; the limit keeps lround within long.
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
    return std::lround(value);
}

bool IsYes(const std::string& answer) { return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y'); }

// Shows the prompt at column 1 of row and edits the initial answer at column; false
// for F7.
bool Ask(Box4Program& prog, int row, const std::string& prompt, int column, const std::string& initial,
         std::string& answer) {
    Screen& s = prog.con.screen();
    s.Put(row, 1, prompt);
    prog.EditText = initial;
    prog.FieldRow = row;
    prog.FieldColumn = column;
    EditField(prog);
    answer = prog.EditText;
    return prog.ExitCode != kExitF7;
}

}  // namespace

int BoxWidthFromAnswer(std::string_view answer) {
    long w = RoundedValue(answer);
    // Example: "19" gives 18, "7" or an empty answer gives 30, and "75" gives 60, so the width
    // stays even.
    if (w < 8) w = 30;
    if (w > 60) w = 60;
    if (w % 2 != 0) --w;
    return static_cast<int>(w);
}

int CaseModeFromAnswer(std::string_view answer) {
    // Only the first character counts and blanks are not trimmed. "N" gives 0 and "4" gives 4;
    // "Y", an empty answer or anything else gives 1.
    const char c = answer.empty() ? ' ' : answer[0];
    if (c == 'N' || c == 'n') return 0;
    if (c == '3' || c == '4' || c == '5') return c - '0';
    return 1;
}

int GenerationsFromAnswer(std::string_view answer) {
    const long g = RoundedValue(answer);
    // "4.6" rounds to 5; anything outside 3 to 6, an empty answer included, gives 6.
    return (g < 3 || g > 6) ? 6 : static_cast<int>(g);
}

void SetBoxWidth(ChartOptions& opt, int width) {
    opt.BoxWidth = width;
    // Width 18: 1950 / 18 = 108, capped at 100 boxes per section, so SlotLimit is 201 and the page
    // widths are 72, 126 and 198. Width 30 gives 65 boxes and SlotLimit 131, the 130 boxes the
    // prompt shows.
    opt.BoxesPerSection = std::min(1950 / width, 100);
    opt.SlotLimit = std::min(2 * opt.BoxesPerSection + 1, 201);
    opt.DeathPrefix = width >= 19 ? "   d. " : " d. ";
    opt.PageWidths = {width * (80 / width), width * (132 / width), width * (210 / width)};
}

bool AskChartOptions(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    ChartOptions& opt = chart.opt;
    std::string answer;
    // 1. The box width.
    s.Put(5, 1, "Width of each box to be how many characters?  18 - 40 ");
    s.Put(7, 1, "A width of 18 permits up to 200 boxes horizontally");
    s.Put(8, 1, "A width of 30 permits up to 130 boxes horizontally");
    if (!Ask(prog, 5, "", 57, "18", answer)) return false;
    SetBoxWidth(opt, BoxWidthFromAnswer(answer));
    s.Put(5, 56, SignedNumber(opt.BoxWidth));
    // The maximum is shown as SlotLimit - 1, the same count the generations advice uses below.
    s.Put(6, 1, "With that box width, the maximum number of boxes horizontally is " + SignedNumber(opt.SlotLimit - 1));
    s.ClearRow(7);
    s.ClearRow(8);
    // 2. The case mode.
    if (!Ask(prog, 7, "Show descendant's names as UPPERCASE and spouse's names as Lowercase? ", 73, "Y", answer))
        return false;
    opt.CaseMode = CaseModeFromAnswer(answer);
    // 3. Which spouse.
    if (!Ask(prog, 9, "If multiple spouses, do you want to show which spouse produced which kids?", 78, "N", answer))
        return false;
    opt.WhichSpouse = IsYes(answer);
    // 4. Code numbers.
    if (!Ask(prog, 13, "Show code numbers? ", 50, "N", answer)) return false;
    opt.CodeNumbers = IsYes(answer);
    // 5. The advice on generations.
    const std::string name30 = chart.ChosenName.substr(0, 30);
    s.Put(18, 1, "IF you end up with over" + SignedNumber(opt.SlotLimit - 1) + "people in one generation, try less generations ");
    s.Put(19, 1, "or smaller boxes. ");
    s.Put(20, 1, "3 generations will end with the generation of " + name30);
    s.Put(21, 1, "4 generations will end with the children of " + name30);
    // 6. The generations.
    if (!Ask(prog, 15, "Print how many generations? (3-6) ", 50, "4", answer)) return false;
    opt.Generations = GenerationsFromAnswer(answer);
    for (int row = 18; row <= 21; ++row) s.ClearRow(row);
    return true;
}

}  // namespace sx
