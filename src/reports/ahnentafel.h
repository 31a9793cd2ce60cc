// The ahnentafel report: the ancestors of one person as numbered paragraphs in ahnentafel
// order (the person 1, the father of k 2k, the mother 2k + 1), with a heading before each
// generation (or a line of hyphens), word-wrapped to the chosen width behind a left
// margin, with pages of the chosen length, optional page numbers centred under each page
// but the last, and an optional sorted name index of the pages.
//
// Flow: report channel -> person (number or name) -> ancestors gathered through
// SXTEMPAH.DAT -> settings -> one paragraph per ancestor (vacant people left out) -> form
// feed (or, on the screen, "Push Enter ") -> the sorted name index in build mode when page
// numbers are on, the highest person number is at most 7500 and the report ran past its
// first page.
//
// Owns: the report channel for the run (closed on return) and the page table while it
// prints: prog.PageTable row n holds the first and a second, different page on which
// person n is named. Esc between paragraphs writes "PRINTOUT CANCELLED"; Esc at a page
// end on the screen ends the report at once.
#pragma once

namespace sx {

struct Aa5Program;

// The menu's L.
void AhnentafelReport(Aa5Program& prog);

}  // namespace sx
