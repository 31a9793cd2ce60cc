/*
 * Writes the drawn section to the chart channel as text lines taken from the page array. Lines are
 * turned into plain characters when the graphic-lines answer was N. With FullWidth each line
 * covers the whole section width. Otherwise the section is cut into vertical strips of PageWidth
 * columns, each ending with a form feed. Esc is checked after every line written, and it ends the
 * section through InterruptChart.
 */
#include "boxchart/chart_output.h"

#include "common/report_pauses.h"
#include "platform/ascii_case.h"

namespace sx {

namespace {

std::string PageLine(const BoxChart& chart, int line, int first, int width) {
    std::string text = chart.Page.Text(line, first, width);
    // Uppercased, so both "N" and "n" select plain lines; an empty answer keeps the line
    // characters.
    if (AsciiUpper(chart.GraphicLines) == "N") text = PlainLines(text);
    return text;
}

}  // namespace

bool PrintSectionRegular(Box4Program& prog, BoxChart& chart) {
    ReportChannel& ch = prog.ChartChannel;
    Screen& s = prog.con.screen();
    const int E = chart.LinesUsed;
    if (chart.FullWidth) {
        for (int line = 1; line <= E; ++line) {
            // FullWidth writes each line at full section width once, with no form feeds and no
            // page pauses.
            ch.Write(PageLine(chart, line, 1, chart.SectionWidth) + ch.LineEnd());
            if (EscapePressed(prog)) {
                InterruptChart(prog);
                return false;
            }
        }
        return true;
    }
    // At least 1, so the strip loop below always advances even if PageWidth were 0.
    const int width = std::max(chart.PageWidth, 1);
    s.Print("");
    s.Print("-printing-");
    if (ch.Destination() == 'P') {
        s.Print("");
        s.Print("Push Esc to cancel printing");
    }
    // Strips start at columns 1, 1+width, and so on; e.g. SectionWidth 180 with width 72 gives
    // strips at 1, 73 and 145, and stops after the third because 145+72 is not below 180.
    for (int first = 1;; first += width) {
        for (int line = 1; line <= E; ++line) {
            ch.Write(PageLine(chart, line, first, width) + ch.LineEnd());
            if (EscapePressed(prog)) {
                InterruptChart(prog);
                return false;
            }
        }
        // Every strip, including the last, ends with a form feed.
        ch.FormFeed();
        const bool more = first + width < chart.SectionWidth;
        // Pauses for paper only on the printer with Pause 1, before another strip or after the
        // last strip of a chart whose loading stopped at the slot limit.
        if ((more || !chart.Completed) && ch.Destination() == 'P' && prog.Pause == 1) {
            s.Print("Load next page and push <enter> ", false);
            prog.con.LineInput();
            s.Print("");
        }
        if (!more) return true;
    }
}

}  // namespace sx
