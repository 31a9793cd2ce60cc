/*
 * Emulates the PC console on top of a backend that Pump drains. Pump queues keys and moves the
 * virtual mouse, while clockMs_ counts time. Key reads take from the queue and pump only when it
 * is empty, so every waiting loop (WaitKey, LineInput, Wait, Delay) depends on Pump advancing the
 * clock or delivering input. The mouse driver keeps its position in virtual pixels, 0-639 by
 * 0-199, and reports 8-pixel cells. Per-button press counters build up from MouseButton until
 * MouseButtonPress reads and clears them.
 */
#include "platform/console.h"

#include <algorithm>

namespace sx {

namespace {
// One idle slice is 10 ms, the longest ReadKey waits when no key is queued.
constexpr int kIdleSliceMs = 10;
// kMaxX and kMaxY are the largest virtual pixel coordinates; every position is clamped to them.
constexpr int kMaxX = 639;
constexpr int kMaxY = 199;
}  // namespace

std::string Console::ReadKey() {
    // The backend is asked only when the queue is empty, so queued keys come out in order before
    // new ones are taken.
    if (keys_.empty()) Pump(kIdleSliceMs);
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::string Console::WaitKey() {
    for (;;) {
        std::string key = ReadKey();
        if (!key.empty()) return key;
    }
}

bool Console::KeyWaiting() {
    // Pump(0) takes pending events without idling, so KeyWaiting answers at once.
    if (keys_.empty()) Pump(0);
    return !keys_.empty();
}

void Console::FlushKeys() {
    // Pumping first means keys the backend already holds are dropped too, not only those already
    // queued.
    Pump(0);
    keys_.clear();
}

std::string Console::LineInput(int maxLength) {
    std::string text;
    // The screen is forced out so the prompt is visible before waiting.
    Refresh(true);
    for (;;) {
        std::string key = WaitKey();
        // Keys longer than one byte are ignored here.
        if (key.size() != 1) continue;
        auto ch = static_cast<std::uint8_t>(key[0]);
        // Code 13 (Enter) ends the line; the text is returned without its terminator.
        if (ch == 13) {
            screen_.Print("", true);
            return text;
        }
        // Code 8 (Backspace) moves the cursor back one column and blanks that cell in the current
        // attribute. With no text typed it does nothing, so the prompt cannot be erased.
        if (ch == 8) {
            if (!text.empty()) {
                text.pop_back();
                int col = screen_.CursorCol() - 1;
                screen_.Locate(screen_.CursorRow(), col);
                screen_.Set(screen_.CursorRow(), col, Cell{' ', screen_.CurrentAttribute()});
            }
            continue;
        }
        if (ch < 32) continue;
        // Typing is refused with a beep once maxLength characters are held or the cursor is past
        // the last column.
        if (static_cast<int>(text.size()) >= maxLength || screen_.CursorCol() > Screen::Cols) {
            Beep();
            continue;
        }
        text.push_back(key[0]);
        screen_.Print(key, false);
    }
}

bool Console::Wait(double seconds) {
    // The end time is fixed once from the virtual clock; 6 seconds gives 6000 ms past now.
    const std::int64_t end = clockMs_ + static_cast<std::int64_t>(seconds * 1000.0);
    Refresh(true);
    while (clockMs_ < end) {
        if (!keys_.empty()) return true;
        // The wait pumps at most 50 ms at a time, so a key is seen within one slice.
        Pump(static_cast<int>(std::min<std::int64_t>(end - clockMs_, 50)));
    }
    // A key that arrived during the last pump still counts as ending the wait.
    return !keys_.empty();
}

void Console::Delay(int milliseconds) {
    // Keys are not checked here; they stay queued for later reads.
    const std::int64_t end = clockMs_ + milliseconds;
    while (clockMs_ < end) Pump(static_cast<int>(std::min<std::int64_t>(end - clockMs_, 50)));
}

void Console::Beep() {
    ++beeps_;
    Sound();
}

void Console::KeepLastWords(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // Leading and trailing blanks are trimmed, and a line that is all blanks is not kept.
    if (!line.empty()) lastWords_.emplace_back(line);
}

bool BellPacer::MayRing(std::int64_t nowMs) {
    // The first request always rings. After that, a ring needs gapMs_ since the last ring. With a
    // gap of 200, rings at 1000, refuses 1150, rings at 1200. Refused requests do not move
    // lastMs_.
    if (rung_ > 0 && nowMs - lastMs_ < gapMs_) return false;
    lastMs_ = nowMs;
    ++rung_;
    return true;
}

int Console::MouseReset() {
    // A reset puts the pointer at virtual 320, 96, clears the buttons and every press counter, and
    // returns -1 when a mouse is present.
    mousePresent_ = HasMouse();
    if (!mousePresent_) return 0;
    mouseX_ = 320;
    mouseY_ = 96;
    mouseButtons_ = 0;
    for (int i = 0; i < 3; ++i) pressCount_[i] = pressX_[i] = pressY_[i] = 0;
    return -1;
}

MouseReading Console::MouseState() {
    if (!mousePresent_) return {};
    // Pixels become 1-based cells of 8: x 320 gives column 41, y 96 gives row 13.
    return MouseReading{mouseX_ / 8 + 1, mouseY_ / 8 + 1, mouseButtons_};
}

void Console::MouseSetPosition(int x, int y) {
    if (!mousePresent_) return;
    mouseX_ = std::clamp(x, 0, kMaxX);
    mouseY_ = std::clamp(y, 0, kMaxY);
}

ButtonPressReading Console::MouseButtonPress(int button) {
    // Button numbers outside 1-3, or no mouse, give an all-zero reading.
    if (!mousePresent_ || button < 1 || button > 3) return {};
    const int i = button - 1;
    ButtonPressReading reading{mouseButtons_, pressCount_[i], pressX_[i], pressY_[i]};
    // Only the queried button's count is cleared; its last press position is kept.
    pressCount_[i] = 0;
    return reading;
}

void Console::MouseMoveCells(int dColumns, int dRows) {
    // Cell steps are 8 virtual pixels each, clamped to the virtual screen.
    mouseX_ = std::clamp(mouseX_ + dColumns * 8, 0, kMaxX);
    mouseY_ = std::clamp(mouseY_ + dRows * 8, 0, kMaxY);
}

void Console::MouseMoveTo(int column, int row) {
    // Column 1 and row 1 map to pixel 0.
    mouseX_ = std::clamp((column - 1) * 8, 0, kMaxX);
    mouseY_ = std::clamp((row - 1) * 8, 0, kMaxY);
}

void Console::MouseButton(int button, bool down) {
    if (button < 1 || button > 3) return;
    const int bit = 1 << (button - 1);
    if (down) {
        // A press is counted only on an up-to-down change, so repeated down reports of a held
        // button count once; the position recorded is where the pointer was.
        if ((mouseButtons_ & bit) == 0) {
            ++pressCount_[button - 1];
            pressX_[button - 1] = mouseX_;
            pressY_[button - 1] = mouseY_;
        }
        mouseButtons_ |= bit;
    } else {
        mouseButtons_ &= ~bit;
    }
}

}  // namespace sx
