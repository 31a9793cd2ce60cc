// The console of the emulated PC: the screen, the keyboard, the mouse driver, the beeper
// and the clock. Programs poll it; a backend (terminal or scripted) feeds it events.
//
// Owns: the Screen, the queue of keys already read from the backend, the mouse driver
// state (virtual pixel position 0..639 x 0..199, button bits, press counters), the
// beep counter and the program's last words (the message it ends with on a failure).
// Invariants: keys are in the PC form (keys.h). ReadKey never blocks for long: when no
// key is there it idles one short slice (real or virtual time) and returns "". While
// the mouse has not been reset (MouseReset), every mouse read gives 0, 0 and no buttons.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace sx {

struct MouseReading {
    int column = 0;
    int row = 0;
    int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

struct ButtonPressReading {
    int status = 0;  // current button bits
    int count = 0;   // presses since the last query of this button
    int x = 0;       // virtual position of the last press
    int y = 0;
};

class Console {
public:
    virtual ~Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Keyboard.
    std::string ReadKey();   // the next key, or "" after one idle slice
    std::string WaitKey();   // waits for a key
    bool KeyWaiting();       // a key is there (not taken)
    void FlushKeys();        // drops every key that is there

    // A plain line input at the cursor in the current colours: typed characters are
    // echoed, Backspace takes the last one back, Enter ends. At most maxLength
    // characters; more beep.
    std::string LineInput(int maxLength = 78);

    // Waits the given seconds; a key ends the wait early and stays to be read.
    // Returns true when a key ended it.
    bool Wait(double seconds);
    // Waits the given milliseconds whatever is typed (keys stay to be read).
    void Delay(int milliseconds);
    // Seconds since the console started (virtual in the scripted backend).
    double Now() const { return clockMs_ / 1000.0; }

    // Counts the beep and has the backend sound it (the terminal rings its bell).
    void Beep();
    int Beeps() const { return beeps_ + screen_.BeepsRequested(); }

    // Last words: a message the program shows just before it ends on a failure. The
    // full-screen page is gone once the terminal is restored, so the program frame repeats
    // these lines on standard error and ends with a failure status. Trailing blanks are
    // dropped; lines keep their order.
    void KeepLastWords(std::string_view line);
    const std::vector<std::string>& LastWords() const { return lastWords_; }

    // Mouse driver.
    int MouseReset();  // -1 when a mouse is there, else 0; sets the present flag
    bool MousePresent() const { return mousePresent_; }
    MouseReading MouseState();
    void MouseSetPosition(int x, int y);
    ButtonPressReading MouseButtonPress(int button);  // 1 left, 2 right, 3 middle

    // True when the display is monochrome (video mode 7): no colours to show.
    virtual bool Monochrome() const { return false; }

    // Shows the screen now (the terminal backend draws only changed cells and at most a
    // few dozen times a second unless force is set).
    virtual void Refresh(bool force = false) { (void)force; }

protected:
    Console() = default;

    // Backend: take waiting input events (through PushKey, MouseMoveCells, MouseButton),
    // idling up to idleMs when there are none. Advances clockMs_.
    virtual void Pump(int idleMs) = 0;
    // Backend: sound one beep (Beep has counted it already).
    virtual void Sound() {}
    // Backend: whether a mouse is attached.
    virtual bool HasMouse() const { return false; }

    void PushKey(std::string key) { keys_.push_back(std::move(key)); }
    void MouseMoveCells(int dColumns, int dRows);
    void MouseMoveTo(int column, int row);
    void MouseButton(int button, bool down);

    std::int64_t clockMs_ = 0;

private:
    Screen screen_;
    std::deque<std::string> keys_;
    int beeps_ = 0;
    std::vector<std::string> lastWords_;
    bool mousePresent_ = false;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int mouseButtons_ = 0;
    int pressCount_[3] = {0, 0, 0};
    int pressX_[3] = {0, 0, 0};
    int pressY_[3] = {0, 0, 0};
};

// Paces a bell: it rings at most once per gap, so that a held key is not a siren.
class BellPacer {
public:
    explicit BellPacer(std::int64_t minGapMs) : gapMs_(minGapMs) {}
    // True when a bell asked for at nowMs (a steady clock) may ring.
    bool MayRing(std::int64_t nowMs);
    int Rung() const { return rung_; }

private:
    std::int64_t gapMs_;
    std::int64_t lastMs_ = 0;
    int rung_ = 0;
};

// Raised by the scripted console when a program waits for input that the script does
// not hold: a test that would otherwise hang ends with this error instead.
class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("the script has no more input") {}
};

}  // namespace sx
