/*
 * Runs the box chart: introduction, person, settings, then the work file SXTEMPAH.DAT is opened
 * and the ancestors gathered, with the first section drawn through a callback as each record is
 * read. Section 1 is printed, then the second section is drawn afresh by reading the same work
 * file back, printed, and the printer reset. A person of 0, a failed open, an unfinished gathering
 * or an interrupted section 1 returns early with no reset sent.
 */
#include "reports/box_chart.h"

#include <string>

#include "common/report_channel.h"
#include "common/text_utils.h"
#include "platform/dos.h"
#include "reports/aa5_program.h"
#include "reports/chart_channel.h"
#include "reports/box_chart_ancestors.h"
#include "reports/box_chart_print.h"
#include "reports/box_chart_settings.h"

namespace sx {

namespace {

constexpr int kLoadingRow = 2;
constexpr int kLoadingProgressColumn = 30;

// Draws generations 7 to 9 from the gathered records. False when the work file failed.
bool DrawSecondSection(Aa5Program& prog, ChartWorkFile& file, std::int64_t count, const BoxChartSettings& settings,
                       ChartDrawing& drawing) {
    Screen& screen = prog.con.screen();
    screen.Clear();
    screen.Print("");
    screen.Print("Loading last 3 generations");
    for (std::int64_t i = 0; i < count; ++i) {
        ChartEntry entry;
        if (!file.Read(i, entry)) {
            ShowOutputError(prog, "The work file SXTEMPAH.DAT can not be read");
            return false;
        }
        // Only numbers of the second section are drawn here; earlier ones went into the first
        // drawing while gathering.
        if (entry.number < kSecondSectionFirst || entry.number > kChartLast) continue;
        // The trailing blanks cover a longer number shown before; 12 blanks clear it when done.
        screen.Put(kLoadingRow, kLoadingProgressColumn, SignedNumber(entry.number) + "  ");
        prog.con.Refresh();
        // The parents value is not needed here, but ReadBoxValues takes it by reference.
        std::int32_t parents = 0;
        DrawSecondSectionBox(drawing, ReadBoxValues(prog, entry, parents), settings);
    }
    screen.Put(kLoadingRow, kLoadingProgressColumn, std::string(12, ' '));
    return true;
}

void RunChart(Aa5Program& prog, ReportChannel& channel) {
    ShowBoxChartIntroduction(prog);
    const std::int32_t person = AskBoxChartPerson(prog);
    if (person == 0) return;
    const BoxChartSettings settings = AskBoxChartSettings(prog, channel);

    ChartWorkFile file;
    std::string error;
    if (!file.Open(ResolveName(prog.CurrentDir / "SXTEMPAH.DAT"), error)) {
        ShowOutputError(prog, error);
        return;
    }
    // Boxes are drawn as they are read, so gathering and drawing section 1 take one pass.
    ChartDrawing first(kFirstSectionLines);
    const GatherResult gathered = GatherChartAncestors(
        prog, person, file, [&](const BoxValues& v) { DrawFirstSectionBox(first, v, settings); });
    if (gathered.status != GatherStatus::Done) return;

    prog.con.screen().Clear();
    if (PrintSection(prog, channel, first, 1, settings) == SectionPrint::Interrupted) return;

    ChartDrawing second(kSecondSectionLines);
    if (!DrawSecondSection(prog, file, gathered.count, settings, second)) return;
    // The result of section 2 is not checked; the printer is reset in either case.
    PrintSection(prog, channel, second, 2, settings);
    ResetChartPrinter(prog, channel, settings);
}

}  // namespace

// RunChart is handed to RunChartOnChannel as the work done with the report channel.
void BoxChartReport(Aa5Program& prog) { RunChartOnChannel(prog, RunChart); }

}  // namespace sx
