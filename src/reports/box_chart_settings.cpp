/*
 * Asks the ancestor box chart's questions on the screen and builds its settings from the answers.
 * Each question goes through the field editor with a default answer, and only the first character
 * of the edited answer counts. The sample boxes are drawn before the graphic-box question and
 * cleared right after it. The shadows and HP questions are asked only when earlier answers allow
 * them, and the printer codes are written to the channel as the last step.
 */
#include "reports/box_chart_settings.h"

#include <string>

#include "common/field_editor.h"
#include "common/options_file.h"
#include "common/person_search.h"
#include "common/report_channel.h"
#include "reports/aa5_program.h"
#include "reports/person_prompt.h"
#include "reports/report_prompt.h"
#include "reports/report_values.h"

namespace sx {

namespace {

constexpr int kSampleRow = 13;

// The first character of the answer to a one-character question.
char Ask(Aa5Program& prog, int row, const std::string& prompt, int column, const std::string& answer) {
    const std::string edited = AskField(prog, row, prompt, column, answer);
    // An empty answer gives a blank, which matches no choice.
    return edited.empty() ? ' ' : edited[0];
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void ClearRows(Screen& screen, int first, int last) {
    for (int row = first; row <= last; ++row) screen.ClearRow(row);
}

// The 41-wide box drawn with graphic lines and with the non-graphic characters.
void ShowSampleBoxes(Screen& screen) {
    screen.Locate(kSampleRow, 1);
    // Both samples start at row 13: four lines each with a blank row between, ending at row 21.
    for (const bool graphic : {true, false}) {
        auto piece = [&](BoxPiece p) {
            const std::string text = SecondSectionPiece(p, false);
            return "  " + (graphic ? text : NonGraphic(text));
        };
        screen.Print(piece(BoxPiece::Top));
        screen.Print(piece(BoxPiece::Side) + (graphic ? "   IBM graphic lines" : "   Non-graphic"));
        screen.Print(piece(BoxPiece::Side));
        screen.Print(piece(BoxPiece::Bottom));
        if (graphic) screen.Print("");
    }
}

}  // namespace

void ShowBoxChartIntroduction(Aa5Program& prog) {
    Screen& screen = prog.con.screen();
    screen.Clear();
    screen.Print(std::string(10, ' ') + "     Ancestor Box Chart");
    screen.Locate(8, 1);
    for (const char* line : {"This report will print an ancestor chart which is about 5 1/2 pages long",
                             "and two pages wide.  The first 6 generations will be on the first set of",
                             "pages, and the last 3 generations will be on the second set of pages.  ",
                             "The second set of pages will print in 1/2 height size letters, and the",
                             "line spacing will be twice as many lines per inch. ",
                             "If you are using an HP Deskjet printer, you will get the best results",
                             "if you print 66 lines per page.", ""}) {
        screen.Print(line);
    }
}

std::int32_t AskBoxChartPerson(Aa5Program& prog) {
    PersonPrompt prompt;
    prompt.text = "Print ancestors of: ";
    prompt.numberCharacters = 5;
    prompt.blankFirstRow = 8;
    prompt.blankLastRow = 16;
    return AskReportPerson(prog, prompt);
}

BoxChartSettings AskBoxChartSettings(Aa5Program& prog, ReportChannel& channel) {
    Screen& screen = prog.con.screen();
    BoxChartSettings s;
    s.numberMark = NumberMark(prog);

    const char numbers =
        Upper(Ask(prog, 7, "Include numbers?   N = No    C = Code number    S = Standard Ahnentafel ", 74, "S"));
    // Only this answer is upper-cased; S or A gives ahnentafel numbers, C code numbers, and
    // anything else, a blank included, none.
    s.numbers = (numbers == 'S' || numbers == 'A') ? ChartNumbers::Ahnentafel
                : numbers == 'C'                   ? ChartNumbers::Code
                                                   : ChartNumbers::None;

    const char printer = Ask(prog, 9, "Is printer Epson/IBM compatible or is it HP compatible?   E/H ", 65, "E");
    s.hp = printer == 'H';
    // The printer answer is compared as typed, so a lower-case "h" counts as Epson and beeps.
    if (printer != 'E' && printer != 'I' && printer != 'H') {
        prog.con.Beep();
        screen.Put(10, 1, "Assuming Epson compatibility");
    }

    ShowSampleBoxes(screen);
    // Only an upper-case Y enables graphic boxes, and likewise shadows and the HP codes.
    s.graphic = Ask(prog, 11, "Can your printer print graphic boxes? ", 44, "Y") == 'Y';
    // Rows 12 to 23 are cleared to remove the samples before the shadows question at row 13.
    ClearRows(screen, 12, 23);
    s.shadows = s.graphic && Ask(prog, 13, "Do you want shadows under the boxes?", 40, "Y") == 'Y';

    if (s.hp && Ask(prog, 15, "Disable perf skip and enable text scale mode to obtain 66 lines/page?  ", 73, "Y") == 'Y') {
        channel.Write("\x1b&l0L\x1b&k6W");
    }
    // Code group 2 is sent in every case, after any HP codes.
    SendCodeGroup(prog, 2, channel);
    return s;
}

}  // namespace sx
