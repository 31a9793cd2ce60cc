// The main menu of the ancestor-report program: the shared menu of the menu programs
// (common/main_menu.h) with this program's seven items on rows 6-12, its title rows and
// the dispatch to the reports.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/main_menu.h"
#include "reports/aa5_program.h"
#include "reports/aa5_startup.h"

namespace sx {

// The seven menu items, each 25 characters.
const std::array<std::string, 7>& MenuItems();
// The hot-key string: position n holds the hot key of item n (40 characters).
std::string HotKeyString();
// The menu as the shared menu loop takes it.
const MenuDefinition& Aa5Menu();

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

// Runs the menu until Stop or Return (the data files are then closed and, for Return,
// the changed destination letter written to the options file).
MenuExit RunAa5Menu(Aa5Program& prog, const MenuActions& actions);

}  // namespace sx
