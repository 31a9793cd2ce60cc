// The machine-speed probe and the sliding screen change of the box chart program.
//
// MachineSpeed describes this machine as the program expects: the display segment
// (B000h monochrome, B800h colour), no retrace waits, speed 1000 (a fast processor).
// ScrollInScreen replaces the display by a new screen that slides in from the top, one
// row per step in 25 steps, its bottom row first, pushing the old screen down and off
// the bottom. A cell whose character and attribute are both 0 in the new screen is not
// written, so the display keeps what stood there.
#pragma once

#include "platform/console.h"

namespace sx {

struct MachineInfo {
    int displaySegment = 0xB800;
    int retrace = 0;
    int speed = 1000;
};

MachineInfo MachineSpeed(const Console& console);

// The pace: speed 1000 makes each step last about 12 ms; lower speeds are slower.
void ScrollInScreen(Console& console, const ScreenMemory& next, int speed);

}  // namespace sx
