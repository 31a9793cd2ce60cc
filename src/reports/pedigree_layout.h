// The fixed layout of one page of the multi-page ancestor chart: 31 slots read top to
// bottom, each owning two of the page's 62 lines (slot s: name line 2s - 1, first detail
// line 2s), and the line templates that draw the joining underscores and bars.
//
// The slots form a complete two-way tree: slot 16 is the page's person #1 (generation 1);
// the father of a slot of generation g is 2^(4 - g) slots above it, the mother 2^(4 - g)
// below. The position number of a slot is its ahnentafel number within the page. Only
// generations 1 to 4 are printed; generation-5 slots give their template lines only.
//
// Columns count from 1. Lines are built 134 characters wide and cut to 132 when written.
// Pure data and functions; no state.
#pragma once

#include <string>
#include <string_view>

namespace sx {

inline constexpr int kPageSlots = 31;
inline constexpr int kPageLines = 62;
inline constexpr int kFirstPersonSlot = 16;
inline constexpr int kPrintedGenerations = 4;
inline constexpr std::size_t kPageLineWidth = 134;
inline constexpr std::size_t kPrintedLineWidth = 132;

// Slot s (1-31): its generation (1-5), its position number and the column after which
// its name is written.
int SlotGeneration(int slot);
int SlotPosition(int slot);
int SlotNameColumn(int slot);
// The column after which the details of a generation (1-4) are written.
int GenerationDetailColumn(int generation);
// The slots of the father and the mother of a slot of generations 1-4.
int FatherSlot(int slot);
int MotherSlot(int slot);

// Page line n (1-62) as its template gives it, blank-padded to 134 characters.
std::string PageLineTemplate(int line);

// Writes text into line from column on (1-based), over what the line holds; characters
// beyond the line's end are dropped.
void PutAt(std::string& line, int column, std::string_view text);

}  // namespace sx
