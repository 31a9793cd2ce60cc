// HP landscape printing of the four-family chart: the paper and lines-per-inch questions
// and the printer sequences (orientation, line spacing, pitch, paper) sent before the
// chart is printed in pages of the chosen width.
#include "boxchart/chart_output.h"

#include "common/text_utils.h"

namespace sx {

HpLandscape HpPaperChoice(int choice, int boxWidth) {
    const int w = std::max(boxWidth, 1);
    switch (choice) {
        case 2: return {w * (166 / w), "\x1b(s16H"};
        case 3: return {w * (260 / w), "\x1b(s20H" "\x1b&l3A"};
        case 4: return {w * (216 / w), "\x1b(s16H" "\x1b&l3A"};
        default: return {w * (200 / w), "\x1b(s20H"};
    }
}

std::string HpLineSpacing(std::string_view answer) {
    const std::string a = TrimBlanks(std::string(answer));
    if (a == "6") return "\x1b&l6D";
    if (a == "8") return "\x1b&l8D";
    return "\x1b&l7D";
}

void HpSetup(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    ReportChannel& ch = prog.ChartChannel;
    s.Print("");
    s.Print(" HP Deskjet/Laserjet with Landscape font");
    s.Print(" 1=regular paper/20 pitch   2=regular paper/16.66 pitch  ");
    s.Print(" 3=legal paper  /20 pitch   4=legal paper  /16.66 pitch  ", false);
    s.ShowCursor(true);
    const int choice = ParseInteger(prog.con.LineInput());
    ch.Write("\x1b&l1O");
    s.Print("");
    s.Print(chart.Deepest >= 5 ? " Lines per inch    7 or 8  " : " Lines per inch   6, 7 or 8  ", false);
    ch.Write(HpLineSpacing(prog.con.LineInput()));
    const HpLandscape paper = HpPaperChoice(choice, chart.opt.BoxWidth);
    chart.PageWidth = paper.pageWidth;
    ch.Write(paper.sequences);
}

}  // namespace sx
