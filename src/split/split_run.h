// One run of the split program on a console: start-up, selection menu, and the copy of the
// selection into the NEW files with its end texts.
//
// States: start-up (split_startup.h) -> selection menu (selection_menu.h) -> copy -> end,
// or quit from the menu, or one of the start-up's ways out. Every way out closes the open
// file sets and stops the record manager before it returns; RunMainProgram tells the caller
// to hand over to the main program. Once the copy has begun there is no way back: it
// either commits every selected record or leaves the NEW files as they were.
#pragma once

#include <cstdint>
#include <functional>

#include "data/copy_records.h"
#include "split/split_program.h"

namespace sx {

enum class SplitOutcome {
    Copied,          // the selection was written into the NEW files
    Quit,            // Q on the menu: nothing written
    Ended,           // the program ended before the menu (missing files, refusals, limits)
    Failed,          // the copy was stopped by a write error, or not begun because the
                     // CURRENT set could not be opened whole; the NEW files are unchanged
    RunMainProgram,  // stopped before copying: the caller hands over to the main program
};

struct SplitHooks {
    // Called after every CURRENT number the copy handled (copy_records.h).
    std::function<void(CopyPhase, std::int32_t, std::int32_t)> Progress;
};

SplitOutcome RunSplit(SplitProgram& prog, const SplitHooks& hooks = {});

// The copy of the selection and the end texts; both sets are closed and the record
// manager reset and stopped afterwards.
SplitOutcome CopySelection(SplitProgram& prog, const SplitHooks& hooks = {});

}  // namespace sx
