/*
 * Runs the multi-page ancestor chart: MultiPageChart hands RunChart to RunChartOnChannel as the
 * routine to run on the report channel. RunChart asks for the person, opens the page-queue work
 * file and starts a PageBook with that person. It then takes page records from the book one at a
 * time and writes each through WriteChartPage, with one ChartPeople shared by all pages. Code
 * group 2 is sent before the first page and code group 1 after the last. An interrupted page
 * returns at once, skipping the failure reports and the end steps.
 */
#include "reports/pedigree_chart.h"

#include <string>

#include "reports/work_file.h"
#include "common/options_file.h"
#include "common/report_channel.h"
#include "common/report_pauses.h"
#include "common/text_utils.h"
#include "platform/dos.h"
#include "reports/aa5_program.h"
#include "reports/chart_channel.h"
#include "reports/pedigree_page.h"
#include "reports/pedigree_queue.h"
#include "reports/person_prompt.h"

namespace sx {

namespace {

constexpr int kPersonRow = 5;
constexpr int kPersonFieldColumn = 21;
constexpr int kPersonNumberCharacters = 6;
constexpr int kInterruptionPort = 1;

void SendInterruption(Aa5Program& prog) {
    const std::string& end = prog.LineEnd;
    SendToPrinterPort(prog, kInterruptionPort, end + " - Printout interrupted -" + end + "\f");
}

void RunChart(Aa5Program& prog, ReportChannel& channel) {
    Screen& screen = prog.con.screen();
    const char destination = channel.Destination();
    screen.Clear();
    screen.Print(std::string(10, ' ') + "     Multiple page ANCESTOR PRINT");
    screen.Print("");

    const std::int32_t person =
        AskReportPerson(prog, PersonPrompt{kPersonRow, 1, DestinationVerb(prog, destination) + " ancestors of: ",
                                           kPersonFieldColumn, kPersonNumberCharacters});
    // A person number of 0 ends the chart with nothing sent.
    if (person == 0) return;
    if (person > kHighestQueuedPerson) {
        // The work file's record holds six digits: a longer number would read back as
        // another person.
        ShowOutputError(prog, "Person number" + SignedNumber(person) + "is too high for this chart");
        return;
    }

    WorkRecordFile file(kPageRecordLength);
    std::string error;
    if (!file.Open(ResolveName(prog.CurrentDir / kPageQueueFileName), error)) {
        ShowOutputError(prog, error);
        return;
    }
    PageBook book(file);
    if (!book.Start(person)) {
        ShowOutputError(prog, std::string("The work file ") + kPageQueueFileName + " can not be written");
        return;
    }
    SendCodeGroup(prog, 2, channel);
    // Below the person prompt, whatever column the field editor left the cursor in.
    screen.Locate(kPersonRow + 2, 1);
    screen.Print("Press ESC to cancel printing");

    ChartPeople people(prog);
    PageRecord record;
    // Next fills record with each queued page in turn. Once it returns false, Failed and
    // Overflowed tell whether the chart came out whole.
    while (book.Next(record)) {
        screen.Print("Printing page #" + SignedNumber(record.page));
        if (WriteChartPage(prog, channel, record, book, people) == PageOutcome::Interrupted) {
            // Only destination P gets the interruption notice. Every interruption skips the
            // failure reports, the printer check and code group 1.
            if (destination == 'P') SendInterruption(prog);
            return;
        }
        // With option Pause 1, the next-sheet question follows every page, the last one included.
        if (prog.Pause == 1) {
            screen.Print("");
            AskForNextSheet(prog, kChartNextSheet);
        }
    }
    if (book.Failed()) {
        ShowOutputError(prog, std::string("The work file ") + kPageQueueFileName +
                                  " failed: the chart is not complete");
    } else if (book.Overflowed()) {
        ShowOutputError(prog, "Some lines of ancestors were not followed: the chart holds at most 9999 pages "
                              "and person numbers up to 999999");
    }
    if (destination == 'P') CheckPrinterAtChartEnd(prog);
    SendCodeGroup(prog, 1, channel);
}

}  // namespace

void MultiPageChart(Aa5Program& prog) { RunChartOnChannel(prog, RunChart); }

}  // namespace sx
