/*
 * Opens the chart's report channel and handles an interrupted chart: a printer gets a closing note
 * and form feeds, a screen a beep and a two-second pause. PlainLines turns box-drawing bytes into
 * plain characters.
 */
#include "boxchart/chart_output.h"

#include "boxchart/chart_assembly.h"
#include "common/report_channel.h"

namespace sx {

bool OpenChartChannel(Box4Program& prog) {
    ChannelRequest request;
    request.f7Cancels = true;
    request.fileFieldWidth = 14;
    request.emptyFile = true;
    const ChannelStatus status = OpenReportChannel(prog, prog.ChartChannel, request);
    // The screen is cleared whatever the outcome; only ChannelStatus::Open counts as success.
    prog.con.screen().Clear();
    return status == ChannelStatus::Open;
}

void InterruptChart(Box4Program& prog) {
    ReportChannel& ch = prog.ChartChannel;
    if (ch.Destination() == 'P') {
        const std::string& end = ch.LineEnd();
        ch.Write(end + "- PRINTOUT INTERRUPTED -" + end + end + "\x1b" "2\r\f\f");
        return;
    }
    Screen& s = prog.con.screen();
    prog.con.Beep();
    s.Print("");
    s.Print(" - INTERRUPTED - ");
    ChartPause(prog, 2);
}

std::string PlainLines(std::string text) {
    for (char& c : text) {
        switch (static_cast<std::uint8_t>(c)) {
            case 196: c = '-'; break;
            case 179: c = '|'; break;
            // Every corner and tee becomes '+', so joins still show where lines meet.
            case 192: case 195: case 194: case 218: case 191: case 217: case 197: case 180: case 193: c = '+'; break;
            case 249: c = '.'; break;
            default: break;
        }
    }
    return text;
}

}  // namespace sx
