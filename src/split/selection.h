// The ways the split program selects people and marriages of the CURRENT files (the read
// set): the family of one person, the ancestors (alone or each with a family), the
// descendants with their spouses (and, on request, the spouses' parents), and the families
// of a range of person numbers. Each adds to the one selection in prog.Maps.
//
// Marking a record gives it the next new number the first time it is selected; marking it
// again changes nothing, so selections combine and new numbers follow the order of first
// selection. A number that names no record (a hole) is still marked by the step that named
// it, but nothing further is taken from it: its marriages, sex and parents are not there.
// A marriage that cannot be read is marked likewise and yields no spouse or children.
//
// Bounds: the ancestor table holds the chosen person and the parents appended in breadth-
// first order, each person once (pedigree collapse and loops add no repeats), and stops
// growing once it holds more than 2,000 different people. Descendants are
// walked depth first through levels 2-21 of 30 places each: the chosen person's children
// are level 2 (children 1-20 of each marriage), their children level 3 (children 1-24),
// and so on; people of level 21 are never visited. A marriage's children list ends at its
// first empty slot. Children that do not fit into a level are left out without a message.
#pragma once

#include <cstdint>

#include "split/split_program.h"

namespace sx {

inline constexpr std::size_t kAncestorLimit = 2000;
inline constexpr int kFirstDescendantLevel = 2;
inline constexpr int kLastDescendantLevel = 21;
inline constexpr int kLevelPlaces = 30;
inline constexpr int kFirstLevelChildren = 20;

// Marks one record; true when it was newly selected.
bool MarkPerson(SplitProgram& prog, std::int32_t number);
bool MarkMarriage(SplitProgram& prog, std::int32_t number);

// The person, every marriage of the person, each spouse and every child of those
// marriages. The spouses are shown at row 19, column 9.
void SelectFamily(SplitProgram& prog, std::int32_t number);

// The ancestors of the person (and the person), through the parents' marriages, which are
// marked too. withFamilies takes the family of every ancestor instead of the ancestor
// alone. Progress at row 19 and below.
void SelectAncestors(SplitProgram& prog, std::int32_t number, bool withFamilies);

// The descendants of the person (and the person) with their marriages and spouses;
// withSpousesParents also marks the parents' marriage of every spouse and its husband and
// wife. A person whose first marriage slot is empty has nothing to select: the message
// "This person has no spouse or children to print" is shown for 4 seconds and false is
// returned.
bool SelectDescendants(SplitProgram& prog, std::int32_t number, bool withSpousesParents);

// The family of every person number from first to last.
void SelectRange(SplitProgram& prog, std::int32_t first, std::int32_t last);

}  // namespace sx
