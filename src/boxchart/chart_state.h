// The storage of one four-family chart run, from the couple to the printed sections:
// the chart options, the couple, parents and grandparents, the slot grid with its
// loading result, the which-spouse table, and the page array of the section drawn last.
// It lives for one chart and is dropped when the chart returns to the menu.
//
// Invariants: BoxWidth is even and 8-60; Generations 3-6; SlotLimit = min(2B+1, 201)
// with B = BoxesPerSection = min(1950 / BoxWidth, 100); RowCount (R) and SlotCount (N)
// never exceed the grid's 204 rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "boxchart/page_array.h"
#include "boxchart/sideways_render.h"
#include "boxchart/slot_grid.h"

namespace sx {

struct ChartOptions {
    int BoxWidth = 18;
    int BoxesPerSection = 100;
    int SlotLimit = 201;
    int CaseMode = 1;  // 0, 1, 3, 4 or 5
    bool WhichSpouse = false;
    bool CodeNumbers = false;
    int Generations = 4;
    std::string DeathPrefix = " d. ";
    std::array<int, 3> PageWidths{72, 126, 198};  // normal, compressed, wide carriage
};

// How an output mode was chosen for the chart (carried over to its second section).
enum class OutputMode { Undecided = 0, Regular = 1, Sideways = 2 };

struct BoxChart {
    ChartOptions opt;

    std::int32_t Husband = 0;
    std::int32_t Wife = 0;
    std::string ChosenName;                // the chosen person's name (40 characters)
    std::array<std::int32_t, 4> Parents{};       // husband's father, mother, wife's father, mother
    std::array<std::int32_t, 8> Grandparents{};  // 2k-1, 2k: the parents of parent k

    SlotGrid Grid;
    int RowCount = 1;       // R: the first unused slot row
    int Deepest = 0;        // D: the deepest level reached
    bool Completed = false; // loading did not stop at the slot limit
    int SlotCount = 0;      // N: slots of the finished chart
    std::vector<std::pair<std::int32_t, int>> WhichSpouseTable;  // (person, marriage index > 1)

    // The section drawn last.
    PageArray Page;
    int Section = 1;
    int LinesUsed = 0;      // E
    int SectionWidth = 0;   // characters
    int FirstSlot = 1;
    int LastSlot = 0;
    bool SlotMessageShown = false;  // "more people than will fit" shown for this section

    // Output settings carried from section 1 to section 2.
    OutputMode Mode = OutputMode::Undecided;
    std::string GraphicLines;  // empty until asked; "N"/"n" prints plain characters
    int PageWidth = 72;
    bool FullWidth = false;
    // Sideways printing: the font read from the font file, the width/letter settings.
    SidewaysFont Font{};
    SidewaysSettings Sideways;
    bool Shadows = false;

    int Sections() const { return SlotCount > opt.BoxesPerSection ? 2 : 1; }
};

inline constexpr int kWhichSpouseLimit = 980;

}  // namespace sx
