// The start-up of the menu programs (the ancestor reports, the four-family chart), up to
// their main menu: screen set-up, language file, options file (found, created or
// replaced), the command-line switches "/H " and "/O", the data path check, the data
// files, the next numbers, the alternate keys and the attribute table.
//
// The two programs differ only in what StartupStyle names; the start-up runs again from
// the options reload (ReloadMenuProgram) after the option screens of the menu.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "common/menu_program.h"

namespace sx {

// The option screens as the start-up and the menu run them (a parameter so that tests
// and the program can supply them).
using OptionScreensRunner = std::function<void(Program&)>;

// What one program's start-up does its own way.
struct StartupStyle {
    // Shown at row 11, column 33 once the language file is read (empty: nothing).
    std::string caption;
    // Language text 7 (the name of destination B) replaced by "DISK w/tabs for DTP".
    bool replaceText7 = true;
    // The prompt after the message of a data path without data files.
    std::string pathPrompt = "  Push enter or break ";
    // The entries of the attribute table that the colours do not set.
    int attributeFill = 7;
    // Option Caplk 1 switches Caps Lock on.
    bool capsLockOption = false;
};

// The default output file name for a date: "15MAR92.TXT" and ten blanks.
std::string DefaultOutputFileName(int day, int month, int year);

// "C" -> "C:", "C:\DATA" -> "C:\DATA\", "/home/ann/sx" -> "/home/ann/sx/"; a path of one
// letter or with a drive letter is upper-cased (native paths keep their case).
std::string NormaliseDataPath(std::string path);

// True when the command tail holds "/H " (case-blind, a blank or the end after it).
bool HasHelpSwitch(const std::string& commandTail);
bool HasOptionsSwitch(const std::string& commandTail);

// The menu's attribute table from the colour options (entries 1-3, 5 and 6); the other
// entries hold fill.
std::array<int, 20> MenuAttributeTable(int formF, int formB, int dataF, int fill = 7);

// Runs the whole start-up. False when the program ends there (language file invalid,
// options file not writable, the user broke off, the data files could not be opened).
bool StartMenuProgram(MenuProgram& prog, const std::string& commandTail, const StartupStyle& style,
                      const OptionScreensRunner& optionScreens);

// The start-up from the options file on (after the option screens of the menu).
bool ReloadMenuProgram(MenuProgram& prog, const StartupStyle& style, const OptionScreensRunner& optionScreens);

}  // namespace sx
