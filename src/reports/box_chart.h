// The ancestor box chart: nine generations of the ancestors of one person as boxes joined
// by lines, on two sets of pages meant to lie side by side. The first section holds
// generations 1 to 6 (336 lines at normal size), the second generations 7 to 9 (672 lines
// in half-height letters at twice the line density, so the same height).
//
// Flow: report channel (the screen cannot take it; a blank file name goes back) ->
// introduction -> person (number or name) -> settings (printer codes sent) -> ancestors
// gathered through SXTEMPAH.DAT, drawing the first section -> section 1 shown and printed
// or skipped -> "Loading last 3 generations": the second section drawn from the same work
// file -> section 2 shown and printed -> printer reset -> back to the menu. Esc while
// gathering or printing section 1 goes back at once, with nothing more sent.
//
// Owns: the report channel for the run (closed on return) and the two drawings.
#pragma once

namespace sx {

struct Aa5Program;

// The menu's B.
void BoxChartReport(Aa5Program& prog);

}  // namespace sx
