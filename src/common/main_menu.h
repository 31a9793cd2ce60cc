// The main menu of the menu programs (the ancestor reports, the four-family chart): the
// menu frame (a stored image), the items with their hot letters, the menu key reader
// (keys, mouse, F9 destination cycling) and the dispatch loop with Stop, Options, Return
// and the printer test; what the other letters run is the program's.
//
// Key reader codes: 0 plain key, 1 up, 2 down, 3 F1/F10, 4 left, 6 right, 7 Enter,
// 10 Home, 11 End (5, a destination change, is handled inside the reader).
// Invariant: the highlight row stays between the first and the last item's row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/menu_program.h"
#include "common/menu_startup.h"

namespace sx {

// One program's menu: its items (25 characters each) on consecutive rows from firstRow,
// which items (0-based) are Options, Stop and Return, and the stored frame image.
struct MenuDefinition {
    std::vector<std::string> items;
    int firstRow = 6;
    std::size_t optionsItem = 0;
    std::size_t stopItem = 0;
    std::size_t returnItem = 0;
    std::string frameImage = "aa5_menu";
    int LastRow() const { return firstRow + static_cast<int>(items.size()) - 1; }
};

// The hot-key string of items: position n holds the first character of item n with a
// code 48-90 (40 characters, blank where there is no item).
std::string MenuHotKeys(const std::vector<std::string>& items);

struct MenuKey {
    int code = 0;
    std::string key;
};

// Clears the screen in the program colours and draws the menu frame image and the items.
void DrawMenuFrame(MenuProgram& prog, const MenuDefinition& menu);

// Draws the item of row black on white, its hot letter red on white when FormB > 0.
void DrawMenuItem(MenuProgram& prog, const MenuDefinition& menu, int row);

// Reads one menu key with the highlight on row.
MenuKey ReadMenuKey(MenuProgram& prog, const MenuDefinition& menu, int row);

enum class MenuExit {
    Stop,     // end the program
    Return,   // run the main program
    Failed,   // the start-up after the option screens could not go on
};

// What a program adds to the shared menu loop.
struct MenuHandlers {
    // Draws the whole menu screen (called on entry and after every item that ran).
    std::function<void(MenuProgram&)> drawScreen;
    // Closes the program's own open files (with the data files, before Stop, Options and
    // Return); may be empty.
    std::function<void(MenuProgram&)> closeFiles;
    // Runs after Stop closed everything, before the screen is reset; may be empty.
    std::function<void(MenuProgram&)> afterStop;
    OptionScreensRunner optionScreens;
    // The start-up from the options file on, after the option screens.
    std::function<bool(MenuProgram&)> reload;
    // Runs the item of a chosen (upper-cased) key; false when the key is no item.
    std::function<bool(MenuProgram&, char)> runChoice;
};

// Runs the menu until Stop or Return (the data files are then closed and, for Return,
// the changed destination letter written to the options file).
MenuExit RunMainMenu(MenuProgram& prog, const MenuDefinition& menu, const MenuHandlers& handlers);

}  // namespace sx
