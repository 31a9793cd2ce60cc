/*
 * Prints the prompt, loads the default into the field editor's shared variables and returns what
 * EditField leaves in EditText.
 */
#include "reports/report_prompt.h"

#include "common/field_editor.h"
#include "common/program.h"

namespace sx {

std::string AskField(Program& prog, int row, const std::string& prompt, int column, const std::string& answer) {
    Screen& screen = prog.con.screen();
    screen.Locate(row, 1);
    screen.Print(prompt, false);
    prog.EditText = answer;
    prog.FieldRow = row;
    prog.FieldColumn = column;
    EditField(prog);
    return prog.EditText;
}

}  // namespace sx
