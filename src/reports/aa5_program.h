// The state of one run of the ancestor-report program: everything of a menu program
// (common/menu_program.h) plus what the reports share.
//
// Invariants: PageTable has one row per person
// number with two page columns, as the ahnentafel report fills it and the sorted index
// reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/menu_program.h"

namespace sx {

struct Aa5Program : MenuProgram {
    Aa5Program(Console& console, std::filesystem::path currentDir)
        : MenuProgram(console, std::move(currentDir), ProgramKind::Sxaa5) {}

    // The page table of the ahnentafel report and the sorted index: rows of two
    // 16-bit integers.
    std::vector<std::array<std::int16_t, 2>> PageTable = std::vector<std::array<std::int16_t, 2>>(2000);
    // Set when the last report wrote an index work file that "Print sorted index" can
    // print again.
    bool IndexReady = false;
};

}  // namespace sx
