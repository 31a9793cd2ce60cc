// A scripted console for the benchmarks that shows its screen the way a terminal would,
// so that a run with it against a headless run measures what showing progress costs.
#pragma once

#include <chrono>
#include <string>

#include "platform/cp437.h"
#include "platform/scripted_console.h"

namespace sx::bench {

// A scripted console that shows its screen the way a terminal would: every refresh that
// is not throttled, when the screen changed, renders the whole grid (UTF-8 characters, a
// colour escape where the attribute changes). A forced refresh (the program waits for a
// key or for some seconds) always draws.
class RenderingConsole : public ScriptedConsole {
public:
    void Refresh(bool force) override {
        ++refreshes_;
        const auto now = std::chrono::steady_clock::now();
        if (screen().Version() == shown_) return;  // nothing changed since the last frame
        if (!force && now - last_ < std::chrono::milliseconds(33)) return;
        last_ = now;
        shown_ = screen().Version();
        ++(force ? forcedFrames_ : frames_);
        frame_.clear();
        int attr = -1;
        for (int r = 1; r <= Screen::Rows; ++r) {
            frame_ += "\x1b[" + std::to_string(r) + ";1H";
            for (int c = 1; c <= Screen::Cols; ++c) {
                const Cell cell = screen().Get(r, c);
                if (cell.attr != attr) {
                    attr = cell.attr;
                    frame_ += "\x1b[38;5;" + std::to_string(attr & 15) + ";48;5;" + std::to_string(attr >> 4) + "m";
                }
                frame_ += Utf8Encode(Cp437ToUnicode(cell.ch));
            }
        }
        bytes_ += frame_.size();
    }
    long refreshes_ = 0;
    long frames_ = 0;        // drawn at the throttled pace while the program is busy
    long forcedFrames_ = 0;  // drawn because the program waited
    std::size_t bytes_ = 0;

private:
    std::chrono::steady_clock::time_point last_{};
    std::uint64_t shown_ = ~0ULL;
    std::string frame_;
};

}  // namespace sx::bench
