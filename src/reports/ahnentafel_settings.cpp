/*
 * Asks every ahnentafel setting on a cleared screen, one question per screen row through AskField,
 * with each prefilled answer chosen by the channel's destination letter. The print-size answer
 * sends its printer code group at once and fixes the width from which the characters-per-line
 * default is derived, less the left margin. Answers for width and lines per page that are too
 * small fall back to fixed values. The abbreviation question appears only when occupations are
 * shown and the Othr5 label is not "Occupation:", and it is edited in place through EditField
 * rather than AskField.
 */
#include "reports/ahnentafel_settings.h"

#include "platform/ascii_case.h"

#include <cstdint>
#include <string>

#include "common/field_editor.h"
#include "common/options_file.h"
#include "common/report_channel.h"
#include "common/text_utils.h"
#include "reports/aa5_program.h"
#include "reports/report_prompt.h"

namespace sx {

namespace {

constexpr int kPrintWidthRegular = 80;
constexpr int kPrintWidthCompressed = 132;
constexpr int kPrintWidthScreen = 79;
constexpr int kPrintWidthDesktop = 9999;
constexpr int kNumberFieldWidth = 4;

// An empty answer counts as no; only a first character of Y or y counts as yes.
bool IsYes(const std::string& answer) { return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y'); }

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

}  // namespace

AhnentafelSettings AskAhnentafelSettings(Aa5Program& prog, ReportChannel& channel, std::int32_t highestPerson) {
    AhnentafelSettings s;
    const char dest = channel.Destination();
    Screen& screen = prog.con.screen();
    screen.Clear();

    const std::string headings = AskField(prog, 3, "Do you want relationships shown?  Y or n ", 45, "Y");
    // Any answer except one starting with N or n, a blank included, keeps relationships on.
    s.relationships = !(headings[0] == 'N' || headings[0] == 'n');

    const std::string messages =
        AskField(prog, 6, "Include which message lines?  A=All  N=None  *=only *  U=Unformatted ", 72, "N");
    // Y and y also select All; any other first character, N included, gives None.
    switch (messages[0]) {
        case 'A': case 'a': case 'Y': case 'y': s.messages = MessageLineMode::All; break;
        case '*': s.messages = MessageLineMode::Starred; break;
        case 'U': case 'u': s.messages = MessageLineMode::Unformatted; break;
        default: s.messages = MessageLineMode::None; break;
    }

    // Destination D never sees the size question and keeps the screen width of 79.
    int width = kPrintWidthScreen;
    if (dest != 'D') {
        const std::string size = AskField(prog, 9, "Regular size printing or Compressed or Unchanged (R,C,U)  ", 61,
                                     dest == 'B' ? "U" : "C");
        // Only upper-case C and R match here; any other first character, lower case included,
        // sends no code and keeps the regular 80.
        if (size[0] == 'C') {
            SendCodeGroup(prog, 2, channel);
            width = kPrintWidthCompressed;
        } else if (size[0] == 'R') {
            SendCodeGroup(prog, 1, channel);
            width = kPrintWidthRegular;
        } else {
            width = kPrintWidthRegular;
        }
        // For B the width becomes 9999 whatever was answered, after any code group was already
        // sent.
        if (dest == 'B') width = kPrintWidthDesktop;
    }

    const bool plain = dest == 'D' || dest == 'B';
    s.margin = ParseInteger(AskField(prog, 10, "Number of spaces for left margin ", 35, plain ? "0 " : "5 "));
    std::string widthText = std::to_string(width);
    // The default is reduced by the margin and cut to three digits, e.g. 132 with margin 5 gives
    // "127", while 9999 with margin 5 gives 9994 and so "999"; with no margin it stays "9999".
    if (s.margin > 0) {
        width -= s.margin;
        widthText = std::to_string(width).substr(0, 3);
    }
    s.width = ParseInteger(AskField(prog, 11, "Number of characters per line  ", 31, Padded(widthText, kNumberFieldWidth)));
    // A width under 20 becomes 80, not the width computed above.
    if (s.width < 20) s.width = 80;

    const std::string lines = dest == 'D' ? "20  " : dest == 'B' ? "9999" : "57  ";
    s.linesPerPage = ParseInteger(AskField(prog, 12, "Number of lines per page  ", 31, lines));
    // Fewer than 10 lines per page becomes 60.
    if (s.linesPerPage < 10) s.linesPerPage = 60;

    if (dest != 'D') {
        s.pageNumbers = IsYes(AskField(prog, 13, "Do you want page numbers? (and an index) ", 43, dest == 'B' ? "N" : "Y"));
        // This is only a notice; page numbers stay on.
        if (s.pageNumbers && highestPerson > kIndexPersonLimit) {
            screen.Locate(20, 1);
            screen.Print("This version will not print an index since you have over 7500 names", false);
        }
        // The first page number is asked only when page numbers are on, otherwise it keeps 1.
        if (s.pageNumbers) s.firstPage = ParseInteger(AskField(prog, 14, "Call the first page, page number ", 35, "1  "));
    }

    s.codeNumbers = IsYes(AskField(prog, 15, "Also show code numbers? ", 32, "N"));

    s.occupation = IsYes(AskField(prog, 16, "Show " + prog.Othr5 + "? ", 32, "N"));
    if (s.occupation && AsciiUpper(TrimBlanks(prog.Othr5)) != "OCCUPATION:") {
        // An empty line (row 17), then the question on row 18.
        screen.Locate(17, 1);
        screen.Print("", true);
        screen.Print("Use what abbreviation for " + prog.Othr5 + "? ", false);
        // The answer is edited in place in prog.EditText, a 15-character field starting at the
        // cursor just after the question.
        prog.EditText = Padded("occ.", 15);
        prog.FieldRow = screen.CursorRow();
        prog.FieldColumn = screen.CursorCol();
        EditField(prog);
        s.abbreviation = TrimBlanks(prog.EditText);
    }

    // Three blank lines from row 21 clear the area below the questions.
    screen.Locate(21, 1);
    for (int i = 0; i < 3; ++i) screen.Print("", true);
    return s;
}

}  // namespace sx
