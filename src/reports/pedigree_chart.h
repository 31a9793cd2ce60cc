// The multi-page ancestor chart (the menu's M): a pedigree of four generations per page,
// 132 columns by 62 lines, with continuation pages for the ancestors beyond the fourth
// generation, to the report channel (it cannot display on the screen).
//
// Flow: report channel (D refused, a blank file name returns) -> the person (number or
// name) -> the page queue SXTEMPMA.DAT (pedigree_queue.h) starts with the person on page
// 1 -> code group 2 -> the pages in the order their numbers were handed out
// (pedigree_page.h), with the Pause question after each when option Pause is 1 -> the
// printer check (destination P) -> code group 1.
//
// Esc before a name line ends the chart at once: for destination P an empty line,
// " - Printout interrupted -" and a form feed go to the first printer port, whatever
// option LPT says; the end steps are skipped.
//
// Owns the report channel and the work file for the run (both closed on return).
#pragma once

namespace sx {

struct Aa5Program;

// The menu's M.
void MultiPageChart(Aa5Program& prog);

}  // namespace sx
