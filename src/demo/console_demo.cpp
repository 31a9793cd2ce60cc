/*
 * Runs an interactive key test. KeyName turns a key string from the console into a PC-style name.
 * RunConsoleDemo paints a stored frame image, then loops on WaitKey, echoing each key's name and
 * codes on one row and editing a 20-character field until F10. On a monochrome console the colours
 * in prog are replaced before any attribute is built, so every attribute below follows that
 * choice.
 */
#include "demo/console_demo.h"

#include "common/stored_images.h"
#include "platform/keys.h"

namespace sx {

namespace {

constexpr int kKeyRow = 9;
constexpr int kFieldRow = 10;
constexpr int kFieldColumn = 24;
constexpr int kFieldWidth = 20;

}  // namespace

// Plain keys are named by their character code. Extended keys are named by scan-code ranges first,
// then by fixed keys, then by a search over the Alt letters and digits, with the raw scan code as
// the last resort. For example, scan code 94 gives "Ctrl-F1" and 113 gives "Alt-F10".
std::string KeyName(const std::string& key) {
    if (key.empty()) return "none";
    if (!IsExtended(key)) {
        const auto c = KeyChar(key);
        switch (c) {
            case 13: return "Enter";
            case 27: return "Esc";
            case 9: return "Tab";
            case 8: return "Backspace";
            default: break;
        }
        // Control characters map onto letters: code 1 gives "Ctrl-A" and code 26 gives "Ctrl-Z".
        if (c < 32) return "Ctrl-" + std::string(1, static_cast<char>('A' + c - 1));
        return std::string(1, static_cast<char>(c));
    }
    const int code = ScanCode(key);
    if (code >= scan::F1 && code <= scan::F10) return "F" + std::to_string(code - scan::F1 + 1);
    if (code >= 94 && code <= 103) return "Ctrl-F" + std::to_string(code - 93);
    if (code >= 104 && code <= 113) return "Alt-F" + std::to_string(code - 103);
    if (code >= 84 && code <= 93) return "Shift-F" + std::to_string(code - 83);
    switch (code) {
        case scan::Up: return "Up";
        case scan::Down: return "Down";
        case scan::Left: return "Left";
        case scan::Right: return "Right";
        case scan::Home: return "Home";
        case scan::End: return "End";
        case scan::PgUp: return "PgUp";
        case scan::PgDn: return "PgDn";
        case scan::Ins: return "Ins";
        case scan::Del: return "Del";
        case scan::ShiftTab: return "Shift-Tab";
        default: break;
    }
    // Each character's Alt scan code is tried in turn, and the first character whose code matches
    // wins.
    for (char c : std::string("QWERTYUIOPASDFGHJKLZXCVBNM1234567890-="))
        if (AltScanCode(c) == code) return std::string("Alt-") + c;
    return "scan code " + std::to_string(code);
}

int RunConsoleDemo(Program& prog) {
    Console& con = prog.con;
    Screen& screen = con.screen();
    if (con.Monochrome()) {
        prog.FormF = 7;
        prog.FormB = 0;
        prog.DataF = 15;
    }
    // The field background follows the form background, and field passes the data pair in the same
    // order that reversed uses.
    prog.DataB = prog.FormB;
    const std::uint8_t text = MakeAttribute(prog.FormF, prog.FormB);
    const std::uint8_t reversed = MakeAttribute(prog.FormB, prog.FormF);
    const std::uint8_t field = MakeAttribute(prog.DataB, prog.DataF);
    screen.Colour(prog.FormF, prog.FormB);
    screen.SetBorder(prog.FormB);
    screen.Clear();
    // Slots 0 and 2 get the normal attribute and slot 1 the reversed one; the other 17 slots stay
    // zero.
    std::array<int, 20> table{};
    table[0] = text;
    table[1] = reversed;
    table[2] = text;
    prog.Images.SetAttributeTable(table);
    prog.Images.UseProgramColours();
    prog.Images.SetImageShadow(0, 8);
    prog.Images.ShowScreenImage(StoredImage("demo_frame"));
    prog.Images.ClearImageShadow();
    screen.Fill(25, 1, Screen::Cols, ' ', reversed);
    screen.Put(25, 2, "F10 ends the demo", reversed);

    std::string typed(kFieldWidth, ' ');
    int position = 0;
    auto drawField = [&] {
        screen.Put(kFieldRow, kFieldColumn, typed, field);
        screen.Locate(kFieldRow, kFieldColumn + position);
        screen.ShowCursor(true);
    };
    drawField();
    for (;;) {
        const std::string key = con.WaitKey();
        if (ScanCode(key) == scan::F10) break;
        std::string shown = "Key: " + KeyName(key);
        shown += "   codes: ";
        shown += IsExtended(key) ? "0 " + std::to_string(ScanCode(key)) : std::to_string(KeyChar(key));
        // Padding to a fixed width overwrites whatever a longer earlier line left on the row.
        shown.resize(46, ' ');
        screen.Put(kKeyRow, 18, shown, text);
        if (!IsExtended(key) && KeyChar(key) >= 32) {
            // position runs from 0 to 20. At 20 the field is full, a further character only beeps,
            // and the cursor sits just past the field.
            if (position < kFieldWidth) typed[static_cast<std::size_t>(position++)] = key[0];
            else con.Beep();
        } else if (KeyChar(key) == 8 && position > 0) {
            typed[static_cast<std::size_t>(--position)] = ' ';
        }
        drawField();
    }
    screen.Colour(7, 0);
    screen.Clear();
    return 0;
}

}  // namespace sx
