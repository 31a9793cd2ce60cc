/*
 * Runs the console on a real terminal through ncurses wide-character calls. The constructor checks
 * that the terminal can host a full-screen program, starts curses and installs handlers that
 * restore the terminal on fatal signals or std::terminate. Pump rings pending screen beeps and
 * draws changed cells using colour pairs that PairFor creates on demand, then ReadInput drains
 * waiting input, which DecodeWide and HandleMouse turn into PC keys and mouse deltas. Draw
 * compares against shown_, so only changed cells are sent unless a full redraw is flagged.
 */
#include "platform/terminal_console.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncurses.h>
#include <term.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <langinfo.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace sx {

namespace {

// Signal handlers cannot reach an object, so the one fact they need, whether the
// terminal is in full-screen mode, is kept here. It is the only file-level state of the
// programs and exists solely to restore the terminal on a fatal signal.
volatile std::sig_atomic_t gCursesActive = 0;

// Clearing the flag first makes the restore run once, whether reached from the destructor, a
// signal handler or terminate; the reset codes go out through write rather than stdio.
void RestoreTerminal() {
    if (gCursesActive) {
        gCursesActive = 0;
        endwin();
        // Mouse motion reporting off, cursor visible, attributes reset.
        static const char reset[] = "\033[?1003l\033[?1000l\033[?25h\033[0m";
        ssize_t ignored = ::write(STDOUT_FILENO, reset, sizeof reset - 1);
        (void)ignored;
    }
}

void OnFatalSignal(int sig) {
    RestoreTerminal();
    // Restoring the default action and re-raising ends the process by the same signal, with the
    // terminal already restored.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnTerminate() {
    RestoreTerminal();
    std::abort();
}

constexpr int kFatalSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// PC colour number (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey) to the curses colour number.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// How light each text colour looks, for the monochrome scheme.
constexpr int kLightness[16] = {0, 1, 2, 3, 1, 2, 3, 5, 2, 3, 4, 5, 3, 4, 6, 7};

// About 30 frames a second while a program is busy.
constexpr int kFrameMs = 33;

// Milliseconds since the first call; steady_clock does not jump with wall-clock changes.
std::int64_t RealMs() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Destruction restores the terminal before freeing the curses screen.
struct TerminalConsole::Session {
    SCREEN* screen = nullptr;
    ~Session() {
        RestoreTerminal();
        if (screen) delscreen(screen);
    }
};

TerminalConsole::TerminalConsole() : session_(std::make_unique<Session>()) {
    const char* term = std::getenv("TERM");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw TerminalUnavailable("this program needs a full-screen terminal (input or output is not a terminal)");
    if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0)
        throw TerminalUnavailable(std::string("this program needs a full-screen terminal; TERM=") +
                                  (term ? term : "") + " cannot show it");
    std::setlocale(LC_ALL, "");
    // Wide-character output of CP437 glyphs needs a UTF-8 locale; when the environment's is not,
    // C.UTF-8 is tried.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_ALL, "C.UTF-8");
    session_->screen = newterm(nullptr, stdout, stdin);
    if (session_->screen == nullptr)
        throw TerminalUnavailable(std::string("this program needs a full-screen terminal; TERM=") + term +
                                  " is not known here");
    gCursesActive = 1;
    // tigetstr gives null for an absent capability and (char*)-1 for a name that is not a string
    // capability; either way the cursor cannot be addressed.
    if (tigetstr(const_cast<char*>("cup")) == nullptr || tigetstr(const_cast<char*>("cup")) == reinterpret_cast<char*>(-1)) {
        RestoreTerminal();
        throw TerminalUnavailable(std::string("this program needs a full-screen terminal; TERM=") + term +
                                  " cannot place the cursor");
    }
    for (int sig : kFatalSignals) std::signal(sig, OnFatalSignal);
    std::set_terminate(OnTerminate);

    // raw passes Ctrl keys such as Ctrl-C as characters, keypad turns escape sequences into KEY_
    // codes, and the 25 ms Esc delay keeps a lone Esc quick while still letting sequences be
    // recognised.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);
    leaveok(stdscr, FALSE);

    const char* noColour = std::getenv("NO_COLOR");
    monochrome_ = !has_colors() || (noColour != nullptr && *noColour != '\0');
    if (!monochrome_) {
        start_color();
        // Pairs are keyed by attribute: 16 x 16 colours need 256 pairs plus pair 0, hence 257; the
        // 8-colour scheme needs 64 plus pair 0, hence 65, and below that monochrome is used.
        bright16_ = COLORS >= 16 && COLOR_PAIRS >= 257;
        if (!bright16_ && COLOR_PAIRS < 65) monochrome_ = true;
    }
    mmask_t old = 0;
    mouse_ = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, &old) != 0;
    // With interval 0 curses reports presses and releases as they happen instead of waiting to
    // merge them into clicks.
    mouseinterval(0);
    if (mouse_) {
        // Motion reports without a button held (xterm mode 1003).
        static const char motion[] = "\033[?1003h";
        ssize_t ignored = ::write(STDOUT_FILENO, motion, sizeof motion - 1);
        (void)ignored;
    }
    clockMs_ = RealMs();
    Draw(true);
}

TerminalConsole::~TerminalConsole() = default;

int TerminalConsole::PairFor(std::uint8_t attr, unsigned& extraAttrs) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x0F;
    extraAttrs = 0;
    if (monochrome_) {
        // Reverse video when the background is lighter, e.g. attr 0x70 (fg 0, lightness 0; bg 7,
        // lightness 5); otherwise bright foregrounds are bold. Every monochrome cell uses pair 0.
        const bool reverse = kLightness[bg] > kLightness[fg];
        if (reverse) extraAttrs |= A_REVERSE;
        else if (fg >= 8) extraAttrs |= A_BOLD;
        return 0;
    }
    // Example attr 0x1E (fg 14, bg 1): with 16 colours the key is 0x1E and the foreground is
    // yellow + 8; with 8 the key is 0x16 and brightness becomes A_BOLD.
    const std::uint8_t key = bright16_ ? attr : static_cast<std::uint8_t>((fg & 7) | ((bg & 7) << 4));
    if (!bright16_ && fg >= 8) extraAttrs |= A_BOLD;
    // Pair 0 is curses' default, so 0 in pairs_ marks a key not yet given a pair; each new key
    // takes the next number.
    if (pairs_[key] == 0) {
        const short cf = static_cast<short>(kPcToCurses[fg & 7] + ((bright16_ && fg >= 8) ? 8 : 0));
        const short cb = static_cast<short>(kPcToCurses[bg & 7] + ((bright16_ && bg >= 8) ? 8 : 0));
        init_pair(nextPair_, cf, cb);
        pairs_[key] = nextPair_++;
    }
    return pairs_[key];
}

bool TerminalConsole::TooSmall() { return LINES < Screen::Rows || COLS < Screen::Cols; }

void TerminalConsole::ShowTooSmall() {
    erase();
    attrset(A_NORMAL);
    const char* texts[] = {"Please make this window larger:", "at least 80 columns x 25 rows.",
                           "The program goes on when it fits."};
    for (int i = 0; i < 3; ++i) {
        const int len = static_cast<int>(std::strlen(texts[i]));
        const int row = LINES / 2 - 1 + i;
        const int col = COLS > len ? (COLS - len) / 2 : 0;
        if (row >= 0 && row < LINES) mvaddnstr(row, col, texts[i], COLS);
    }
    curs_set(0);
    refresh();
}

void TerminalConsole::Draw(bool all) {
    if (TooSmall()) {
        ShowTooSmall();
        wasTooSmall_ = true;
        return;
    }
    // The terminal still holds the too-small notice, so it is cleared and every cell redrawn.
    if (wasTooSmall_) {
        wasTooSmall_ = false;
        all = true;
        clear();
    }
    const Screen& s = screen();
    for (int r = 1; r <= Screen::Rows; ++r) {
        for (int c = 1; c <= Screen::Cols; ++c) {
            const Cell cell = s.Get(r, c);
            Cell& old = shown_[static_cast<std::size_t>((r - 1) * Screen::Cols + (c - 1))];
            // Unchanged cells are skipped unless a full draw is pending; shown_ then records what
            // the terminal shows.
            if (!all && !needFullDraw_ && old == cell) continue;
            old = cell;
            unsigned extra = 0;
            const int pair = PairFor(cell.attr, extra);
            wchar_t wch[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
            const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x0F;
            if (monochrome_ && fg == bg) wch[0] = L' ';  // invisible text stays invisible
            cchar_t cc;
            setcchar(&cc, wch, static_cast<attr_t>(extra), static_cast<short>(pair), nullptr);
            mvadd_wch(r - 1, c - 1, &cc);
        }
    }
    needFullDraw_ = false;
    move(s.CursorRow() - 1, s.CursorCol() - 1);
    // A cursor spanning 4 or more scan lines is shown very visible (2), a thinner one normal (1).
    curs_set(s.CursorVisible() ? (s.CursorEnd() - s.CursorStart() >= 4 ? 2 : 1) : 0);
    refresh();
    // Storing the screen version lets Refresh skip work until the screen changes.
    shownVersion_ = s.Version();
    lastDrawMs_ = RealMs();
}

void TerminalConsole::Refresh(bool force) {
    // Nothing changed means no draw; unforced draws are limited to one per kFrameMs.
    if (screen().Version() == shownVersion_ && !needFullDraw_) return;
    if (!force && RealMs() - lastDrawMs_ < kFrameMs) return;
    Draw(false);
}

void TerminalConsole::Sound() {
    if (bell_.MayRing(RealMs())) beep();
}

void TerminalConsole::Pump(int idleMs) {
    // Beeps printed as character 7 ring here, once the screen has them.
    if (screen().BeepsRequested() != screenBeepsSounded_) {
        screenBeepsSounded_ = screen().BeepsRequested();
        Sound();
    }
    // Waiting for input: show what is pending; a busy program is drawn at frame pace.
    Refresh(idleMs > 0);
    ReadInput(idleMs);
    // While the window is under 80 x 25 Pump does not return: it redraws the notice and polls
    // input every 200 ms.
    while (TooSmall()) {
        Draw(false);
        ReadInput(200);
    }
    clockMs_ = RealMs();
}

void TerminalConsole::ReadInput(int timeoutMs) {
    // Only the first read waits; timeout(0) afterwards drains what is already queued without
    // blocking.
    timeout(timeoutMs);
    wint_t value = 0;
    int kind = get_wch(&value);
    timeout(0);
    bool afterEsc = false;
    while (kind != ERR) {
        // An Esc marks the next input as Alt-prefixed; with nothing queued after it, it is a plain
        // Esc.
        if (kind == OK && value == 27 && !afterEsc) {
            afterEsc = true;  // Esc alone, or the prefix of an Alt key
            kind = get_wch(&value);
            if (kind == ERR) {
                PushKey(key::Esc);
                break;
            }
            continue;
        }
        DecodeWide(value, kind == KEY_CODE_YES, afterEsc);
        afterEsc = false;
        kind = get_wch(&value);
    }
    clockMs_ = RealMs();
}

void TerminalConsole::DecodeWide(unsigned value, bool isKeyCode, bool afterEsc) {
    if (isKeyCode) {
        std::uint8_t scanCode = 0;
        switch (value) {
            case KEY_UP: scanCode = scan::Up; break;
            case KEY_DOWN: scanCode = scan::Down; break;
            case KEY_LEFT: scanCode = scan::Left; break;
            case KEY_RIGHT: scanCode = scan::Right; break;
            case KEY_HOME: scanCode = scan::Home; break;
            case KEY_END: scanCode = scan::End; break;
            case KEY_PPAGE: scanCode = scan::PgUp; break;
            case KEY_NPAGE: scanCode = scan::PgDn; break;
            case KEY_IC: scanCode = scan::Ins; break;
            case KEY_DC: scanCode = scan::Del; break;
            case KEY_BTAB: scanCode = scan::ShiftTab; break;
            case KEY_BACKSPACE: PushKey(key::Backspace); return;
            case KEY_ENTER: PushKey(key::Enter); return;
            // After a resize the next draw repaints everything.
            case KEY_RESIZE: needFullDraw_ = true; clear(); return;
            case KEY_MOUSE: HandleMouse(); return;
            default: break;
        }
        // n counts from KEY_F(0); e.g. KEY_F(27) is Ctrl-F3: 94 + (27 - 25) = 96. F11, F12 and
        // unmapped codes leave scanCode 0 and push nothing.
        if (value >= static_cast<unsigned>(KEY_F(1)) && value <= static_cast<unsigned>(KEY_F(60))) {
            const int n = static_cast<int>(value - KEY_F(0));
            // xterm numbering: F1-F12 plain, F13-24 shift, F25-36 ctrl, F49-60 alt.
            if (n >= 1 && n <= 10) {
                if (afterEsc) scanCode = static_cast<std::uint8_t>(103 + n);  // Alt-F1 = 104
                else scanCode = static_cast<std::uint8_t>(scan::F1 + n - 1);
            } else if (n >= 25 && n <= 34) {
                scanCode = static_cast<std::uint8_t>(94 + (n - 25));  // Ctrl-F1 = 94
            } else if (n >= 49 && n <= 58) {
                scanCode = static_cast<std::uint8_t>(104 + (n - 49));  // Alt-F1 = 104
            } else if (n >= 13 && n <= 22) {
                scanCode = static_cast<std::uint8_t>(84 + (n - 13));  // Shift-F1 = 84
            }
        }
        if (scanCode != 0) PushKey(ExtendedKey(scanCode));
        return;
    }
    if (afterEsc) {
        // An Alt character with an extended key is pushed as that key; otherwise Esc and the
        // character are pushed separately.
        const std::uint8_t alt = value < 128 ? AltScanCode(static_cast<char>(value)) : 0;
        if (alt != 0) {
            PushKey(ExtendedKey(alt));
            return;
        }
        PushKey(key::Esc);  // Esc followed by an ordinary key
    }
    // CR and LF are Enter, DEL and BS Backspace, other control codes pass through as single
    // characters.
    if (value == 10 || value == 13) {
        PushKey(key::Enter);
    } else if (value == 127 || value == 8) {
        PushKey(key::Backspace);
    } else if (value < 32) {
        PushKey(std::string(1, static_cast<char>(value)));
    } else if (auto code = UnicodeToCp437(static_cast<char32_t>(value))) {
        PushKey(std::string(1, static_cast<char>(*code)));
    } else {
        // A character with no CP437 form is refused with a beep and no key.
        Beep();
    }
}

void TerminalConsole::HandleMouse() {
    MEVENT event;
    if (getmouse(&event) != OK) return;
    const int col = event.x + 1, row = event.y + 1;
    // The first report only records the position; later ones send the change in cells as relative
    // movement.
    if (lastMouseCol_ >= 0) MouseMoveCells(col - lastMouseCol_, row - lastMouseRow_);
    lastMouseCol_ = col;
    lastMouseRow_ = row;
    const mmask_t m = event.bstate;
    // A click flag sends down then up. Curses button 3 (right) becomes PC button 2 and curses
    // button 2 (middle) PC button 3.
    if (m & (BUTTON1_PRESSED | BUTTON1_CLICKED)) MouseButton(1, true);
    if (m & (BUTTON1_RELEASED | BUTTON1_CLICKED)) MouseButton(1, false);
    if (m & (BUTTON3_PRESSED | BUTTON3_CLICKED)) MouseButton(2, true);
    if (m & (BUTTON3_RELEASED | BUTTON3_CLICKED)) MouseButton(2, false);
    if (m & (BUTTON2_PRESSED | BUTTON2_CLICKED)) MouseButton(3, true);
    if (m & (BUTTON2_RELEASED | BUTTON2_CLICKED)) MouseButton(3, false);
}

}  // namespace sx
