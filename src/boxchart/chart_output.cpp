/*
 * Prints or shows the section already drawn in the page array, then, for a two-section chart,
 * draws section 2 and prints it with the same settings. The entry point, OutputChart, reads the
 * chart channel's destination letter. Letter D goes straight to the screen viewer. Otherwise the
 * output mode, the graphic-lines answer and the page width are stored in BoxChart before any
 * printing, and section 2 reuses them. A and B may ask the graphic-lines question first; every
 * other letter except B then gets the regular/sideways/HP question and, for regular, the size
 * menu.
 */
#include "boxchart/chart_output.h"

#include "boxchart/chart_assembly.h"
#include "boxchart/chart_layout.h"
#include "common/options_file.h"
#include "common/text_utils.h"
#include "platform/ascii_case.h"

namespace sx {

namespace {

// Prints the prompt without ending the line and returns the typed line untrimmed; callers trim and
// uppercase as they need.
std::string Ask(Box4Program& prog, const std::string& prompt) {
    prog.con.screen().Print(prompt, false);
    prog.con.screen().ShowCursor(true);
    return prog.con.LineInput();
}

void BlankRows(Box4Program& prog, int first, int last) {
    for (int row = first; row <= last; ++row) prog.con.screen().ClearRow(row);
}

// The graphic-lines sample: a box drawn with line characters and the same box plain.
void ShowSample(Box4Program& prog, const BoxChart& chart) {
    Screen& s = prog.con.screen();
    const int w = chart.opt.BoxWidth;
    const std::string box[4] = {BoxTop(w), BoxSide(w), BoxSide(w), BoxBottom(w)};
    // Rows 8-11 hold the graphic box and rows 13-16 the plain one, labelled on their second line;
    // AskGraphicLines later blanks rows 8-18 to remove both.
    for (int i = 0; i < 4; ++i) s.Put(8 + i, 1, "  " + box[i] + (i == 1 ? "   IBM graphic lines" : ""));
    for (int i = 0; i < 4; ++i) s.Put(13 + i, 1, "  " + PlainLines(box[i]) + (i == 1 ? "   Non-graphic" : ""));
}

std::string AskGraphicLines(Box4Program& prog, const BoxChart& chart, const std::string& prompt, int row) {
    Screen& s = prog.con.screen();
    ShowSample(prog, chart);
    // A row of 0 leaves the prompt wherever the cursor already is.
    if (row > 0) s.Locate(row, 2);
    std::string answer = TrimBlanks(Ask(prog, prompt));
    // An empty answer counts as Y. Only "N" or "n" later turns the lines plain (see PageLine), so
    // any other answer keeps graphic lines.
    if (answer.empty()) answer = "Y";
    BlankRows(prog, 8, 18);
    return answer;
}

// The size menu of regular printing: sets the page width and sends the code group.
bool SizeMenu(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    const int w = chart.opt.BoxWidth;
    s.Print("");
    s.Print(" N = Normal size characters 80 per line");
    s.Print(" C = Compressed characters 132 per line");
    s.Print(" W = Wide carriage compressed 217 per line");
    s.Print(" S = Special (you pick size)");
    s.Print("");
    const std::string answer = AsciiUpper(TrimBlanks(Ask(prog, " Choose a letter  ")));
    s.Print("");
    // A blank answer becomes ' ' and falls through to normal size.
    const char c = answer.empty() ? ' ' : answer[0];
    ReportChannel& ch = prog.ChartChannel;
    if (c == 'C') {
        chart.PageWidth = chart.opt.PageWidths[1];
        SendCodeGroup(prog, 2, ch);
    } else if (c == 'W') {
        chart.PageWidth = chart.opt.PageWidths[2];
        SendCodeGroup(prog, 2, ch);
        s.Print("Wide carriage printer - compress print");
    } else if (c == 'S' || c == '4') {
        s.Print("");
        s.Print("Each box is " + SignedNumber(w) + "characters");
        s.Print("Print how many boxes per page?   ", false);
        const int n = static_cast<int>(ParseInteger(Ask(prog, " ")));
        // Zero and negative counts beep and end the chart rather than printing.
        if (n < 1) {
            prog.con.Beep();
            return false;
        }
        // The width is the box width times the count, with the count capped at 1950; e.g. BoxWidth
        // 18 and 5 boxes give 90.
        chart.PageWidth = w * std::min(n, 1950);
        s.Print("The width will be " + SignedNumber(chart.PageWidth) + "total characters wide.    ");
        s.Print("Print with (R)egular characters or (C)ompressed or (U)nchanged    ", false);
        const std::string kind = AsciiUpper(TrimBlanks(Ask(prog, " ")));
        const char k = kind.empty() ? ' ' : kind[0];
        // Any other letter, including U or blank, sends no code group but keeps the width just
        // set.
        if (k == 'R' || k == '1') SendCodeGroup(prog, 1, ch);
        else if (k == 'C' || k == '2') SendCodeGroup(prog, 2, ch);
    } else {
        // Every answer other than C, W, S or 4, including N and blank, gives normal width and code
        // group 1.
        chart.PageWidth = chart.opt.PageWidths[0];
        SendCodeGroup(prog, 1, ch);
        s.Print("");
        s.Print(" Normal size");
    }
    return true;
}

// The output question of the first section; false when the chart ends.
bool ChooseOutputMode(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    s.Print("");
    const std::string answer =
        TrimBlanks(Ask(prog, " (R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit "));
    const std::string upper = AsciiUpper(answer);
    // Only the whole trimmed answer is compared, so "q" quits, while "Quit" or "Sideways" fall
    // through to regular.
    if (upper == "Q") return false;
    if (upper == "S") {
        s.Print("");
        s.Print(" Sideways using Epson or IBM compatable graphics");
        chart.Mode = OutputMode::Sideways;
        return SidewaysSetup(prog, chart);
    }
    if (upper == "H" || upper == "HP") {
        // HP skips the graphic-lines question and the size menu; HpSetup sets the page width and
        // sends its sequences itself.
        HpSetup(prog, chart);
        chart.Mode = OutputMode::Regular;
        return true;
    }
    s.Print("");
    s.Print("  Regular");
    chart.Mode = OutputMode::Regular;
    // The question is asked once per chart, so a destination-A answer from OutputChart is not
    // asked again here.
    if (chart.GraphicLines.empty())
        chart.GraphicLines = AskGraphicLines(
            prog, chart, " Can your printer make graphic lines with IBM graphic characters?  Y or n ", 0);
    return SizeMenu(prog, chart);
}

}  // namespace

bool OutputChart(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    const char letter = prog.ChartChannel.Destination();
    // Starts every chart at the normal width; only the size menu or the HP set-up changes it.
    chart.PageWidth = chart.opt.PageWidths[0];
    // D and B skip the mode question; every other letter leaves the mode Undecided, so
    // ChooseOutputMode is asked below.
    chart.Mode = (letter == 'D' || letter == 'B') ? OutputMode::Regular : OutputMode::Undecided;
    if ((letter == 'A' || letter == 'B') && chart.GraphicLines.empty())
        chart.GraphicLines = AskGraphicLines(prog, chart, "Output with IBM graphic lines?  Y or n ", 2);
    if (letter == 'D') {
        ViewChart(prog, chart);
        return true;
    }
    // Quit, a refused sideways font file or a bad special size ends the chart here.
    if (chart.Mode == OutputMode::Undecided && !ChooseOutputMode(prog, chart)) return false;
    const bool sideways = chart.Mode == OutputMode::Sideways;
    const auto printSection = [&] {
        return sideways ? PrintSectionSideways(prog, chart) : PrintSectionRegular(prog, chart);
    };
    if (!sideways) s.Print("-Printing-");
    // Whole-line printing applies only to destination B when Pause is not 1; every other case
    // prints in page-wide strips.
    chart.FullWidth = letter == 'B' && prog.Pause != 1;
    if (!printSection()) return false;
    // Section 2 replaces the page array with its own contents and is printed in the same mode,
    // width and line style as section 1.
    if (chart.Sections() == 2) {
        s.Print("IN SECONDHALF");
        ChartPause(prog, 1);
        DrawSection(prog, chart, 2);
        if (!printSection()) return false;
    }
    // Sideways output gets a single form feed after all sections; regular printing feeds after
    // each page strip.
    if (sideways) prog.ChartChannel.FormFeed();
    return true;
}

}  // namespace sx
