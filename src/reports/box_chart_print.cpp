/*
 * Turns the drawn lines of one chart section into printer bytes and prints them. PrintSection
 * previews the top of the drawing, asks whether to go on, checks for Esc before each line, passes
 * each line through SectionLineBytes and ends with a form feed. SectionLineBytes appends the
 * overprint text and blanks up to each shadow corner. ResetChartPrinter follows section 2.
 */
#include "reports/box_chart_print.h"

#include "common/report_channel.h"
#include "common/report_pauses.h"
#include "reports/aa5_program.h"

namespace sx {

namespace {

constexpr int kPreviewLines = 22;
constexpr std::size_t kPreviewWidth = 78;
constexpr std::size_t kNarrowBoxFirst = 5;   // first-section shadows that start in columns
constexpr std::size_t kNarrowBoxLast = 34;   // 5 to 34 belong to the 43-wide boxes
constexpr std::size_t kNarrowBoxWidth = 43;
constexpr std::size_t kWideBoxWidth = 61;
constexpr std::size_t kSecondShadowOffset = 37;
constexpr std::size_t kNextBoxDistance = 39;
constexpr std::size_t kNextBoxBlanks = 42;
constexpr int kFurtherShadows = 2;

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

}  // namespace

std::string SectionLineBytes(const std::string& drawn, int section, const BoxChartSettings& settings,
                             const std::string& overprint, const std::string& lineEnd) {
    const std::string line = settings.graphic ? drawn : NonGraphic(drawn);
    std::string bytes = line.substr(0, ChartDrawing::kPrintedWidth);
    // Only the first shadow bottom in a line sets where the corners go.
    const std::size_t first = line.find(box_char::kShadowBottom);
    if (first != std::string::npos) {
        const std::size_t r = first + 1;  // its column
        bytes += overprint;
        if (section == 1) {
            const std::size_t w = (r >= kNarrowBoxFirst && r <= kNarrowBoxLast) ? kNarrowBoxWidth : kWideBoxWidth;
            // Example: a 220 first found at column 18 gives r = 18, w = 43 and 56 blanks before
            // the 222; section 1 gets one corner per line.
            bytes += Blanks(r + w - 5) + box_char::kShadowSide;
        } else {
            // Second-section boxes stand 43 columns apart, so each further corner is 42 blanks on;
            // searching from 39 past the last shadow skips the rest of that box's 220 run, and at
            // most two more are found.
            bytes += Blanks(r + kSecondShadowOffset) + box_char::kShadowSide;
            std::size_t previous = first;
            for (int i = 0; i < kFurtherShadows; ++i) {
                const std::size_t next = line.find(box_char::kShadowBottom, previous + kNextBoxDistance);
                if (next == std::string::npos) break;
                bytes += Blanks(kNextBoxBlanks) + box_char::kShadowSide;
                previous = next;
            }
        }
    }
    bytes += (section == 2 && settings.hp) ? std::string("\r\x1b=") : lineEnd;
    return bytes;
}

SectionPrint PrintSection(Aa5Program& prog, ReportChannel& channel, const ChartDrawing& drawing, int section,
                          const BoxChartSettings& settings) {
    Screen& screen = prog.con.screen();
    // Line uses checked access, so the drawing must have at least 22 lines.
    for (int line = 1; line <= kPreviewLines; ++line) screen.Print(drawing.Line(line).substr(0, kPreviewWidth));
    screen.Print("");
    if (section == 1) {
        screen.Print("Push Enter to print or S to skip to section 2  ", false);
        const std::string answer = prog.con.LineInput();
        // S or s skips before anything is printed; any other answer prints.
        if (!answer.empty() && (answer[0] == 'S' || answer[0] == 's')) return SectionPrint::Skipped;
    } else {
        screen.Print("Push Enter to print section with last 3 generations ", false);
        prog.con.LineInput();
        channel.Write(settings.hp ? std::string("\x1b(s6V") : std::string("\x1b" "3\x12\x1bS\x01"));
    }
    screen.Print("");
    screen.Print("Press Esc to interrupt printing");
    prog.con.Refresh();

    for (int line = 1; line <= drawing.Lines(); ++line) {
        if (EscapePressed(prog)) {
            // An interrupted section 1 returns without a form feed; section 2 leaves the loop and
            // still gets its form feed and Printed.
            if (section == 1) return SectionPrint::Interrupted;
            break;
        }
        channel.Write(SectionLineBytes(drawing.Line(line), section, settings, prog.Overprint, channel.LineEnd()));
    }
    channel.FormFeed();
    return SectionPrint::Printed;
}

void ResetChartPrinter(Aa5Program& prog, ReportChannel& channel, const BoxChartSettings& settings) {
    Screen& screen = prog.con.screen();
    screen.Print("");
    screen.Print("Push Enter to reset the printer (to return to normal size letters) ", false);
    prog.con.LineInput();
    channel.Write(settings.hp ? "\x1b" "E" : "\x1b@");
}

}  // namespace sx
