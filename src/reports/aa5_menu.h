// The main menu of the ancestor-report program: the menu screen (a stored frame image,
// seven items, the person and marriage counts), the menu key reader (keys, mouse, F9
// destination cycling) and the dispatch to the reports, the option screens, Stop and
// Return.
//
// Key reader codes: 0 plain key, 1 up, 2 down, 3 F1/F10, 4 left, 6 right, 7 Enter,
// 10 Home, 11 End (5, a destination change, is handled inside the reader).
#pragma once

#include <functional>
#include <string>

#include "reports/aa5_program.h"
#include "reports/aa5_startup.h"

namespace sx {

// The seven menu items, each 25 characters.
const std::array<std::string, 7>& MenuItems();
// The hot-key string: position n holds the hot key of item n (40 characters).
std::string HotKeyString();

struct MenuKey {
    int code = 0;
    std::string key;
};

// Reads one menu key with the highlight on row.
MenuKey ReadMenuKey(Aa5Program& prog, int row);

// Draws the menu screen (highlight position not drawn).
void DrawMenuScreen(Aa5Program& prog);

// What the menu runs; each returns to the menu.
struct MenuActions {
    std::function<void(Aa5Program&)> boxChart;
    std::function<void(Aa5Program&)> multiPageChart;
    std::function<void(Aa5Program&)> ahnentafel;
    std::function<void(Aa5Program&)> printIndex;
    OptionScreensRunner optionScreens;
};

enum class MenuExit {
    Stop,     // end the program
    Return,   // run the main program
    Failed,   // the start-up after the option screens could not go on
};

// Runs the menu until Stop or Return (the data files are then closed and, for Return,
// the changed destination letter written to the options file).
MenuExit RunAa5Menu(Aa5Program& prog, const MenuActions& actions);

}  // namespace sx
