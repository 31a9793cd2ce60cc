/*
 * Asks for the person of an ancestor report through the field editor, in a loop. Each round prints
 * the prompt over a blank 40-character field, edits it, blanks the given rows and resolves the
 * text as a number or a name. An empty answer or a person number ends the loop; any other answer
 * asks again.
 */
#include "reports/person_prompt.h"

#include "common/field_editor.h"
#include "common/person_search.h"
#include "reports/aa5_program.h"

namespace sx {

namespace {

constexpr int kPersonFieldWidth = 40;

}  // namespace

std::int32_t AskReportPerson(Aa5Program& prog, const PersonPrompt& prompt) {
    Screen& screen = prog.con.screen();
    for (;;) {
        screen.Locate(prompt.row, prompt.promptColumn);
        screen.Print(prompt.text + std::string(kPersonFieldWidth, ' '), false);
        prog.EditText = std::string(kPersonFieldWidth, ' ');
        prog.FieldRow = prompt.row;
        prog.FieldColumn = prompt.fieldColumn;
        EditField(prog);
        // Runs only when blankFirstRow is at least 1, so the default 0 blanks nothing.
        for (int row = prompt.blankFirstRow; row >= 1 && row <= prompt.blankLastRow; ++row) screen.ClearRow(row);
        const PersonAnswer answer = ResolvePersonAnswer(prog, prog.EditText, prompt.numberCharacters, prog.ExitCode);
        if (answer.kind == PersonAnswerKind::Empty) return 0;
        if (answer.kind == PersonAnswerKind::Person) {
            // An out-of-range number beeps and returns 0 instead of asking again.
            if (answer.number >= 1 && answer.number <= prog.Primary.NextPerson - 1) return answer.number;
            prog.con.Beep();
            return 0;
        }
    }
}

}  // namespace sx
