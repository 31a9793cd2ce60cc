/*
 * Shows the reports' pause prompts on the program's console screen and waits for a key or a line
 * of input. The functions keep nothing between calls; which report pauses, and when, is left to
 * the callers.
 */
#include "common/report_pauses.h"

#include <string>

#include "common/program.h"
#include "platform/keys.h"

namespace sx {

void AskForNextSheet(Program& prog, std::string_view prompt) {
    prog.con.screen().Print(prompt, false);
    prog.con.LineInput();
}

bool ScreenPageWait(Program& prog) {
    Screen& screen = prog.con.screen();
    screen.Put(25, 40, "Push Enter to continue or ESC to quit ");
    if (prog.con.WaitKey() == key::Esc) return false;
    // Blanks 40 columns starting at column 39, one left of where the 38-character message began,
    // so every character of the message is covered.
    screen.Put(25, 39, std::string(40, ' '));
    return true;
}

bool IndexSheetWait(Program& prog) {
    prog.con.screen().Put(24, 40, prog.Texts.Text(76));
    return prog.con.WaitKey() != key::Esc;
}

void IndexScreenWait(Program& prog) {
    Screen& screen = prog.con.screen();
    screen.Print("");
    screen.Print(prog.Texts.Text(60), false);
    prog.con.LineInput();
}

bool EscapePressed(Program& prog) {
    if (!prog.con.KeyWaiting()) return false;
    return prog.con.ReadKey() == key::Esc;
}

}  // namespace sx
