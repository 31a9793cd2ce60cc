// Sideways printing of the four-family chart: the set-up (the font file SIDEWAYS.DTA from
// the current directory or the data path, the shadow, width and letter-height questions)
// and the printing of a section through the sideways renderer, with the progress and Esc.
#include <algorithm>
#include <fstream>

#include "boxchart/chart_assembly.h"
#include "boxchart/chart_output.h"
#include "common/report_pauses.h"
#include "common/text_utils.h"
#include "platform/dos.h"

namespace sx {

namespace {

constexpr const char* kFontFileName = "SIDEWAYS.DTA";

std::string Ask(Box4Program& prog, const std::string& prompt) {
    prog.con.screen().Print(prompt, false);
    prog.con.screen().ShowCursor(true);
    return prog.con.LineInput();
}

// The font file in the current directory, else with the data files; empty when neither
// has it.
std::filesystem::path FindFontFile(const Box4Program& prog) {
    const std::filesystem::path here = ResolveName(prog.CurrentDir / kFontFileName);
    if (std::filesystem::is_regular_file(here)) return here;
    std::filesystem::path data = NativePath(prog.DataPath + kFontFileName);
    if (data.is_relative()) data = prog.CurrentDir / data;
    data = ResolveName(data);
    if (std::filesystem::is_regular_file(data)) return data;
    return {};
}

// The first bytes of the font file (at most the 1628 the font uses); false when it
// cannot be read.
bool ReadFontBytes(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(kSidewaysFileBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return false;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

bool RefuseFontFile(Box4Program& prog) {
    Screen& s = prog.con.screen();
    prog.con.Beep();
    s.Print("");
    s.Print("Invalid file ");
    ChartPause(prog, 3);
    return false;
}

}  // namespace

bool SidewaysSetup(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    s.Print("");
    s.Print("One moment . . . reading file SIDEWAYS.DTA", false);
    const std::filesystem::path path = FindFontFile(prog);
    if (path.empty()) {
        s.Print("");
        s.Print("Could not find it. ");
        s.Print("Put SIDEWAYS.DTA in the default directory or with the DT5 files");
        Ask(prog, "Push Enter ");
        return false;
    }
    std::string bytes;
    if (!ReadFontBytes(path, bytes) || bytes.size() < kSidewaysMinimumBytes) return RefuseFontFile(prog);
    chart.Font = MakeSidewaysFont(bytes);

    s.Locate(s.CursorRow(), 1);
    s.ClearRow(s.CursorRow());
    const std::string shadows = TrimBlanks(Ask(prog, " Do you want shadow boxes?  Y or n "));
    chart.Shadows = shadows != "N" && shadows != "n";
    s.Print("");
    const int width =
        ParseInteger(Ask(prog, " 1 = regular width letters   2 = compressed width   3 = VERY compressed  "));
    chart.Sideways.width = (width == 2 || width == 3) ? width : 1;
    chart.Sideways.tall = false;
    if (chart.Deepest < 4) {
        s.Print("");
        chart.Sideways.tall = ParseInteger(Ask(prog, " 1 = tall letters   2 = short letters ")) == 1;
    }
    chart.Sideways.spacing = prog.Grfsp;
    chart.Sideways.lineEnd = prog.ChartChannel.LineEnd();
    s.Print("");
    s.Print("Printing.      Push Esc to cancel printing ");
    s.Print("");
    prog.ChartChannel.Write(std::string("\x1b" "3") + static_cast<char>(std::clamp(prog.Grfsp, 0, 255)));
    return true;
}

bool PrintSectionSideways(Box4Program& prog, BoxChart& chart) {
    Screen& s = prog.con.screen();
    ReportChannel& ch = prog.ChartChannel;
    const int E = chart.LinesUsed;
    const int W = chart.SectionWidth;
    const int w = std::max(chart.opt.BoxWidth, 2);
    if (chart.Shadows) MarkShadows(chart.Page, w, E, W);
    const int row = s.CursorRow();
    const int step = chart.Sideways.width == 1 ? 1 : 2;
    for (int c = 1; c <= W; c += step) {
        // The progress once per box: the screen keeps pace with the printer, not each dot line.
        if ((c - 1) % w < step) {
            s.Put(row, 1, SignedNumber(c) + "of" + SignedNumber(W) + "   ");
            prog.con.Refresh();
        }
        if (EscapePressed(prog)) {
            InterruptChart(prog);
            return false;
        }
        ch.Write(step == 1 ? SidewaysLine(chart.Page, chart.Font, chart.Sideways, E, c)
                           : SidewaysLinePair(chart.Page, chart.Font, chart.Sideways, E, c));
    }
    ch.Write("\x1b" "2\r");
    return true;
}

}  // namespace sx
