/*
 * Supplies a fixed machine description and the animated change that slides a new screen in from
 * the top. ScrollInScreen builds each frame from a saved copy of the old screen, overlays the
 * bottom rows of the new screen, restores the frame into the display and forces a refresh before
 * pausing.
 */
#include "platform/screen_slide.h"

#include <algorithm>

namespace sx {

MachineInfo MachineSpeed(const Console& console) {
    MachineInfo info;
    info.displaySegment = console.Monochrome() ? 0xB000 : 0xB800;
    return info;
}

void ScrollInScreen(Console& console, const ScreenMemory& next, int speed) {
    Screen& screen = console.screen();
    const ScreenMemory old = screen.Save();
    // Step length is 12000 / speed ms, clamped to 1-200: speed 1000 gives 12 ms, while speed 10,
    // or 0 (treated as 1), gives 200 ms.
    const int stepMs = std::clamp(12000 / std::max(speed, 1), 1, 200);
    for (int step = 1; step <= Screen::Rows; ++step) {
        ScreenMemory frame = old;
        // Display rows 1..step: the bottom rows of the new screen.
        for (int row = 1; row <= step; ++row) {
            const int from = Screen::Rows - step + row;  // row of the new screen
            for (int col = 1; col <= Screen::Cols; ++col) {
                // Each cell takes two bytes of screen memory; with 25 rows, step 3 puts new rows
                // 23-25 on display rows 1-3.
                const std::size_t src = static_cast<std::size_t>(((from - 1) * Screen::Cols + (col - 1)) * 2);
                const std::size_t dst = static_cast<std::size_t>(((row - 1) * Screen::Cols + (col - 1)) * 2);
                if (next[src] == 0 && next[src + 1] == 0) continue;
                frame[dst] = next[src];
                frame[dst + 1] = next[src + 1];
            }
        }
        // Display rows below: the old screen pushed down.
        for (int row = step + 1; row <= Screen::Rows; ++row) {
            // Display row step + 1 shows old row 1; old rows past Rows - step drop off.
            const int from = row - step;
            std::copy_n(old.begin() + (from - 1) * Screen::Cols * 2, Screen::Cols * 2,
                        frame.begin() + (row - 1) * Screen::Cols * 2);
        }
        screen.Restore(frame);
        console.Refresh(true);
        console.Delay(stepMs);
    }
}

}  // namespace sx
