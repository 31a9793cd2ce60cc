// Everything that leaves the four-family chart: its report channel (opened at the start
// of each chart and left open after it), the output choice (graphic lines, regular /
// sideways / HP, the size menu), the printing of a section in one of the printing modes,
// the screen viewer for destination D, the second section, and the interruption by Esc.
//
// Printing modes are separate modules behind PrintSection: regular paged printing and
// full-width printing (chart_printing.cpp), sideways printing (chart_sideways.cpp) and
// the HP landscape set-up before paged printing (chart_hp.cpp).
// A chart file holds one chart: the file the user names is emptied once named, then the
// chart is written into it.
#pragma once

#include <string>
#include <string_view>

#include "boxchart/box4_program.h"
#include "boxchart/chart_state.h"

namespace sx {

// Opens prog.ChartChannel for the destination and clears the screen; false when the
// chart ends (F7 or no file name, or the output could not be opened).
bool OpenChartChannel(Box4Program& prog);

// Esc while loading or printing: on the printer a notice on paper, else on the screen.
void InterruptChart(Box4Program& prog);

// The line characters of a page line as plain characters ("-", "|", "+", ".").
std::string PlainLines(std::string text);

// From the drawn section 1 to the end of the chart: the output choice, the section(s)
// printed or shown. False when the chart was ended early (Quit, Esc, a refused answer).
bool OutputChart(Box4Program& prog, BoxChart& chart);

// The regular printing of the section drawn last: paged (with form feeds) or, for
// chart.FullWidth, whole lines. False after an interruption.
bool PrintSectionRegular(Box4Program& prog, BoxChart& chart);

// Sideways set-up: the font file, the shadow, width and letter-height questions, the
// line spacing sent. False when the chart ends (no font file, a refused one).
bool SidewaysSetup(Box4Program& prog, BoxChart& chart);

// Prints the section drawn last sideways (shadows drawn into its page array first).
// False after an interruption.
bool PrintSectionSideways(Box4Program& prog, BoxChart& chart);

// HP landscape: the page width and the pitch/paper sequences of a paper choice (1-4;
// any other counts as 1), the line-spacing sequence of a lines-per-inch answer.
struct HpLandscape {
    int pageWidth = 0;
    std::string sequences;
};
HpLandscape HpPaperChoice(int choice, int boxWidth);
std::string HpLineSpacing(std::string_view answer);

// The HP questions; sends the sequences to the chart channel and sets the page width.
void HpSetup(Box4Program& prog, BoxChart& chart);

// The screen viewer (destination D). Returns when the user leaves it.
void ViewChart(Box4Program& prog, BoxChart& chart);

}  // namespace sx
