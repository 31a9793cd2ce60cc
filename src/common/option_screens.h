// The option screens: the full-screen editor of the options file SXOPTION.DT5, shared by
// the ancestor-report and box-chart programs.
//
// States: screen 1 (colours and general settings, over the colour chart) -> screen 2
// (printer settings, with the test page) -> screen 3 (marks and codes) -> saved. F1 or
// F10 is the only way forward; there is no way back to an earlier screen and no way out
// without saving. On each screen the user is first at the command position (a
// one-character field near the bottom right): Up goes to the last field, Down, Tab or a
// mouse button to the first, F1 or F10 to the next screen. Between fields: Up (code 1) to
// the previous field, F1/F10 (code 3) to the next screen, any other ending to the next
// field. Screen 1's fields form a ring; on screen 2 Down from the last field goes to the
// command position; on screen 3 Up from the first and Down from the last field do.
//
// Owns, while open: the edited copies of FormF, DataF and FormB (the screens themselves are
// drawn in the working colours 7 on 0, so every field shows black on grey while edited).
// Invariants: a number field is left only with a value its check accepts (out of range:
// beep and edit again; Menu out of 1-12 becomes 1 without a beep). Every other option is
// edited in place; Clock, Caplk and CHECK keep their loaded values.
#pragma once

namespace sx {

struct Program;

// Runs the three screens with the data files closed: reads the options file first, and
// on leaving screen 3 puts the edited colours back and rewrites the whole file (crash-safe,
// 1980 bytes, the remembered destination byte blank). Returns whether the file was
// written; a failed write is shown on the screen and the options stay edited in memory.
bool RunOptionScreens(Program& prog);

}  // namespace sx
