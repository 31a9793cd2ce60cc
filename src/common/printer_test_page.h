// The printer test page of option screen 2: a few lines that show whether the printer
// overprints with backspaces and with a carriage return alone, and what the bold and
// compressed code groups do.
//
// Byte layout (E = the "empty line" 13 10 13 10; texts are language texts 156-164,
// "~" marks a text trimmed on the right; [g] is code group g as SendCodeGroup sends it):
//   [1] E E
//   " " 156 (78 x code 8) 156 E E
//   " " 157 (13) " " 157 E E
//   " " ~158 " " [3] ~159 " " [4] 160 E E
//   [2] " " 161 E E
//   " " ~162 " " [3] ~163 " " [4] 164 E E
//   [1]
// The page never depends on the CR&LF option: its line ends are always those bytes.
#pragma once

#include <string>

namespace sx {

struct Program;

// The bytes of the test page for the program's texts and code groups.
std::string PrinterTestPage(const Program& prog);

// Sends the test page to the printer port chosen by option LPT (LPT2: when LPT is 2, else
// LPT1:). A port that cannot be opened or written is reported on the screen (beep, a
// message, a wait of a few seconds or a key), and the screen is then put back as it was.
// Returns whether the page was written.
bool PrintTestPage(Program& prog);

}  // namespace sx
