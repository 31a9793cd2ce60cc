// The state of one run of the ancestor-report program: everything of Program plus what
// its start-up settles for the menu and the reports.
//
// Invariants: StartDestination is the destination letter as the options gave it, so
// Return writes the letter back only when it changed. PageTable has one row per person
// number with two page columns, as the ahnentafel report fills it and the sorted index
// reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/program.h"

namespace sx {

struct Aa5Program : Program {
    Aa5Program(Console& console, std::filesystem::path currentDir)
        : Program(console, std::move(currentDir), ProgramKind::Sxaa5) {}

    // The destination letter right after the options were loaded.
    char StartDestination = 'P';
    // The screen's attribute table for stored images (entries 1-20).
    std::array<int, 20> AttributeTable{};
    // The highlighted menu row (6-12).
    int MenuRow = 6;
    // The page table of the ahnentafel report and the sorted index: rows of two
    // 16-bit integers.
    std::vector<std::array<std::int16_t, 2>> PageTable = std::vector<std::array<std::int16_t, 2>>(2000);
    // Set when the last report wrote an index work file that "Print sorted index" can
    // print again.
    bool IndexReady = false;
};

}  // namespace sx
