// The terminal backend of the console, on ncursesw.
//
// Owns the curses session for its lifetime: creating it enters full-screen mode,
// destroying it (or a fatal signal, or std::terminate) restores the terminal.
// Draws the screen grid (only cells that changed since the last frame, at most a few
// dozen frames a second while a program runs, always when it waits for input), CP437
// through its Unicode mapping, the 16 text colours (or a monochrome scheme when the
// terminal has no colours or NO_COLOR is set). Keys and mouse events are decoded to
// the PC form; Alt+key arrives as an Esc prefix; typed UTF-8 becomes CP437, and a
// character CP437 lacks is refused with a beep. A beep rings the terminal bell (curses
// beep: audible, or a flash where the terminal is set to), paced by a BellPacer. A window smaller than 80 x 25 shows a
// request for a larger window and input waits until it has grown.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/console.h"

namespace sx {

// The terminal cannot run a full-screen program (TERM unset or dumb, no cursor
// addressing, not a terminal).
class TerminalUnavailable : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TerminalConsole : public Console {
public:
    // The bell rings at most four times a second.
    static constexpr int kBellGapMs = 250;

    TerminalConsole();  // throws TerminalUnavailable
    ~TerminalConsole() override;

    bool Monochrome() const override { return monochrome_; }
    void Refresh(bool force = false) override;

protected:
    void Pump(int idleMs) override;
    void Sound() override;
    bool HasMouse() const override { return mouse_; }

private:
    struct Session;
    void Draw(bool all);
    bool TooSmall();
    void ShowTooSmall();
    void ReadInput(int timeoutMs);
    void DecodeWide(unsigned value, bool isKeyCode, bool afterEsc);
    void HandleMouse();
    int PairFor(std::uint8_t attr, unsigned& extraAttrs);

    std::unique_ptr<Session> session_;
    std::array<Cell, Screen::Rows * Screen::Cols> shown_{};
    bool needFullDraw_ = true;
    std::uint64_t shownVersion_ = ~0ULL;
    std::int64_t lastDrawMs_ = -1000;
    bool monochrome_ = false;
    bool mouse_ = false;
    bool bright16_ = false;
    bool wasTooSmall_ = false;
    int lastMouseCol_ = -1;
    int lastMouseRow_ = -1;
    std::array<short, 256> pairs_{};
    short nextPair_ = 1;
    BellPacer bell_{kBellGapMs};
    int screenBeepsSounded_ = 0;
};

}  // namespace sx
