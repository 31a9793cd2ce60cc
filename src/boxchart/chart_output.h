// Everything that leaves the four-family chart: its report channel (opened at the start
// of each chart and left open after it), the output choice (graphic lines, regular /
// sideways / HP, the size menu), the printing of a section in one of the printing modes,
// the screen viewer for destination D, the second section, and the interruption by Esc.
//
// Printing modes are separate modules behind PrintSection: regular paged printing and
// full-width printing (chart_printing.cpp); the sideways and HP landscape modes are
// answered with "not available yet" for now.
// A chart file holds one chart: the file the user names is emptied once named, then the
// chart is written into it.
#pragma once

#include <string>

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

// The screen viewer (destination D). Returns when the user leaves it.
void ViewChart(Box4Program& prog, BoxChart& chart);

}  // namespace sx
