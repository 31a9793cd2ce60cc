// The state of one run of a menu program (the ancestor reports, the four-family chart):
// everything of Program plus what the start-up settles for the main menu.
//
// Invariants: StartDestination is the destination letter as the options gave it, so
// Return writes the letter back only when it changed. MenuRow is a row of the menu's
// items. CapsLock mirrors the keyboard flag the start-up sets when option Caplk is 1
// (a terminal's own Caps Lock key cannot be switched from a program).
#pragma once

#include <array>

#include "common/program.h"

namespace sx {

struct MenuProgram : Program {
    MenuProgram(Console& console, std::filesystem::path currentDir, ProgramKind kind)
        : Program(console, std::move(currentDir), kind) {}

    // The destination letter right after the options were loaded.
    char StartDestination = 'P';
    // The screen's attribute table for stored images (entries 1-20).
    std::array<int, 20> AttributeTable{};
    // The highlighted menu row.
    int MenuRow = 6;
    // The keyboard's Caps Lock flag as the start-up left it.
    bool CapsLock = false;
};

}  // namespace sx
