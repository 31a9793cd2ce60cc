/*
 * Runs the print-strings screen: it shows a legend of the codes, then loops, asking for a number,
 * turning it into bytes and sending them, until a number outside the accepted set ends the screen.
 * Codes 1-3 parse the option strings through ParsePrintString and list each refused run on the
 * screen. The other codes take FixedPrintString's bytes. Code 20 prefers the chart's open report
 * channel; everything else goes to printer port 1 through SendToPrinterPort, which shows its own
 * failure message.
 */
#include "common/print_strings.h"

#include <algorithm>
#include <cstdint>

#include "common/field_editor.h"
#include "common/program.h"
#include "common/report_channel.h"
#include "common/text_utils.h"

namespace sx {

namespace {

constexpr std::size_t kPrintStringLength = 42;
constexpr int kPromptRow = 4;
constexpr int kFieldColumn = 31;
constexpr const char* kEsc = "\x1b";

bool IsSeparator(char c) { return c == ',' || c == '/' || c == '\\'; }

// A number as the screen shows it: a leading blank when not negative, one trailing blank.

bool Accepted(const Program& prog, int code) {
    // Code 20 is accepted only in the four-family chart program, so elsewhere typing 20 leaves the
    // screen just as 0 or 14 does.
    return (code >= 1 && code <= 13) || (code == 20 && prog.Kind == ProgramKind::Sxbox4);
}

void ShowLegend(Program& prog) {
    Screen& screen = prog.con.screen();
    screen.Clear();
    screen.Print(" This routine will send to the printer the codes which are contained");
    screen.Print(" in the 3 strings from the options section.  (Push Enter to exit)");
    screen.Locate(8, 2);
    screen.Print("Print string 1: " + prog.Init1);
    screen.Print(" Print string 2: " + prog.Init2);
    screen.Print(" Print string 3: " + prog.Init3);
    screen.Print("");
    screen.Print(" 4 = Reset printer (IBM or Epson)   Esc @");
    if (prog.Kind == ProgramKind::Sxbox4) screen.Print("20 = Graphic lines for Panasonic 1124 and 1624");
    screen.Print("");
    screen.Print(" Hewlett Packard Laserjet and Deskjet commands");
    screen.Print(" 5 = Reset printer (HP)");
    screen.Print(" 6 = Portrait mode");
    screen.Print(" 7 = Landscape mode");
    screen.Print(" 8 = 66 lines per page (or 44-47 landscape)");
    screen.Print(" 9 = 89 lines per page (or 63-66 landscape)");
    screen.Print("10 = 6 LPI");
    screen.Print("11 = 7 LPI");
    screen.Print("12 = 8 LPI");
    // The last line keeps the cursor on its row: a line end on row 24 would scroll the
    // legend up.
    screen.Print("13 = IBM character set with graphic lines", false);
}

// Blanks 42 columns of the prompt row before writing the prompt, so a longer earlier answer leaves
// no trace. The field starts as two blanks at column 31, and its edited text is read as an
// integer.
int AskNumber(Program& prog) {
    Screen& screen = prog.con.screen();
    screen.Put(kPromptRow, 2, std::string(42, ' '));
    screen.Put(kPromptRow, 1, " Send string number (1 - 13) ");
    prog.EditText = "  ";
    prog.FieldRow = kPromptRow;
    prog.FieldColumn = kFieldColumn;
    EditField(prog);
    return ParseInteger(prog.EditText);
}

// Only called for codes 1-3; any code other than 1 or 2 gives Init3.
const std::string& InitString(const Program& prog, int code) {
    return code == 1 ? prog.Init1 : code == 2 ? prog.Init2 : prog.Init3;
}

}  // namespace

ParsedPrintString ParsePrintString(std::string_view text) {
    // Cutting to 42 characters first means a number that crosses the limit is read only up to
    // character 42.
    text = text.substr(0, std::min(text.size(), kPrintStringLength));
    ParsedPrintString parsed;
    std::size_t i = 0;
    // Blanks and separators between runs are skipped, and a run ends only at a separator: "27/
    // 64\" gives the run "27", skips "/" and the blank, gives "64", then skips the backslash, so
    // the bytes are 27 and 64.
    while (i < text.size()) {
        if (text[i] == ' ' || IsSeparator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        const std::string_view run = text.substr(i, end - i);
        const std::int32_t value = ParseInteger(run);
        if (value >= 0 && value <= 255) parsed.bytes.push_back(static_cast<char>(value));
        else parsed.refused.emplace_back(run);
        i = end;
    }
    return parsed;
}

std::string FixedPrintString(int code) {
    const std::string esc = kEsc;
    switch (code) {
    case 4: return esc + "@";
    case 5: return esc + "E";
    case 6: return esc + "&l0O";
    case 7: return esc + "&l1O";
    case 8: return esc + "&l7.27C";
    case 9: return esc + "&l5.55C";
    case 10: return esc + "&l6D";
    case 11: return esc + "&l7D";
    case 12: return esc + "&l8D";
    case 13: return esc + "(10U";
    case 20: return esc + "t" + '\x01' + esc + "6";
    default: return {};
    }
}

PrintStringsResult PrintStrings(Program& prog, ReportChannel* chartChannel) {
    Screen& screen = prog.con.screen();
    ShowLegend(prog);
    for (;;) {
        const int code = AskNumber(prog);
        if (!Accepted(prog, code)) return PrintStringsResult::Done;
        screen.Print("");
        screen.Print(" Sent print string #" + SignedNumber(code));
        std::string bytes;
        // Accepted has already limited code to 1-13 or 20, so this branch means 1-3.
        if (code <= 3) {
            ParsedPrintString parsed = ParsePrintString(InitString(prog, code));
            for (const std::string& run : parsed.refused) screen.Print("Invalid value: " + run);
            bytes = std::move(parsed.bytes);
        } else {
            bytes = FixedPrintString(code);
        }
        // A failed channel write closes the channel, which shows its error, and ends the screen;
        // after a good write the loop asks again without touching the printer port. With no open
        // channel, code 20 falls through to printer port 1.
        if (code == 20 && chartChannel != nullptr && chartChannel->IsOpen()) {
            if (!chartChannel->Write(bytes)) {
                CloseReportChannel(prog, *chartChannel);
                return PrintStringsResult::PrinterFailed;
            }
            continue;
        }
        // Nothing is sent when the bytes are empty, as with a blank printer string or one whose
        // runs were all refused.
        if (!bytes.empty() && !SendToPrinterPort(prog, 1, bytes)) return PrintStringsResult::PrinterFailed;
    }
}

}  // namespace sx
