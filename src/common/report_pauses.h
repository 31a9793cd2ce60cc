// The waits of the reports between pages and their check for Esc.
//
//   AskForNextSheet  "Insert next page ..." and a line input (printed pages, option Pause 1)
//   ScreenPageWait   the ahnentafel on the screen: row 25, Esc ends the report
//   IndexSheetWait   the sorted index on the printer: language text 76, Esc cancels
//   IndexScreenWait  the sorted index on the screen: language text 60 and a line input
//   EscapePressed    the keyboard read without waiting at the reports' fixed points
//
// Which report pauses when is the report's rule; these only show and wait. Own no state.
#pragma once

#include <string_view>

namespace sx {

struct Program;

inline constexpr std::string_view kAhnentafelNextSheet = "Insert next page and push <enter> ";
inline constexpr std::string_view kChartNextSheet = "Insert next page and push Enter ";

// Shows the prompt at the cursor and waits for a line input (the answer is ignored).
void AskForNextSheet(Program& prog, std::string_view prompt);

// Shows "Push Enter to continue or ESC to quit " at row 25, column 40 and waits for a key
// (the cursor stays where it was). Esc gives false; any other key blanks the message (40
// blanks from column 39) and gives true.
bool ScreenPageWait(Program& prog);

// Shows language text 76 at row 24, column 40 and waits for any key; Esc gives false.
bool IndexSheetWait(Program& prog);

// Prints an empty line and language text 60, then waits for a line input.
void IndexScreenWait(Program& prog);

// Takes a waiting key without waiting for one: true when it is Esc.
bool EscapePressed(Program& prog);

}  // namespace sx
