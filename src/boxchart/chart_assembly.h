// The four-family chart from the menu's "B" to the loaded slot grid: the couple (a
// married person by number or name and one of the spouses), the parents and
// grandparents, the chart options, and the depth-first loading of the four families
// headed by the grandparents into the slot grid.
//
// Each step returns false when the chart ends there (an empty answer, F7 at a prompt, an
// invalid choice, missing parents, Esc while loading); its message has then been shown.
// The loading walk follows marriages and children as stored; it is bounded by the
// generation limit (levels), the 30 entries of each level and the slot limit, so it ends
// even in a data set where a person is his own descendant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "boxchart/box4_program.h"
#include "boxchart/chart_state.h"

namespace sx {

// Option answers (pure): the box width (odd lowered, below 8 gives 30, above 60 gives
// 60), the case mode and the generations (outside 3-6 gives 6).
int BoxWidthFromAnswer(std::string_view answer);
int CaseModeFromAnswer(std::string_view answer);
int GenerationsFromAnswer(std::string_view answer);
// Sets the width and what follows from it: boxes per section, slot limit, death
// prefix, page widths.
void SetBoxWidth(ChartOptions& opt, int width);

// Opens the chart channel, asks for the married person and the spouse.
bool ChooseCouple(Box4Program& prog, BoxChart& chart);
// Finds and shows the parents and grandparents.
bool FindParents(Box4Program& prog, BoxChart& chart);
// Asks the chart options.
bool AskChartOptions(Box4Program& prog, BoxChart& chart);
// Loads the four families into the slot grid (RowCount, Deepest, Completed).
bool LoadFamilies(Box4Program& prog, BoxChart& chart);

// Reads person n into prog.Primary.Person and returns the record.
std::string ReadPersonRecord(Box4Program& prog, std::int32_t n);
std::string ReadMarriageRecord(Box4Program& prog, std::int32_t n);
// The name of a person record whose upper-cased first 10 characters are language text
// 65 stands for a vacant record.
bool IsVacantName(const Box4Program& prog, std::string_view name);
// A wait of seconds that a key cuts short (the key is taken).
void ChartPause(Box4Program& prog, double seconds);

}  // namespace sx
