// The start-up of the ancestor-report program, up to its main menu: screen set-up,
// language file, options file (found, created or replaced), the command-line switches
// "/H " and "/O", the data path check, the data files, the next numbers, the alternate
// keys and the attribute table.
//
// The start-up runs again from the options reload (ReloadFromOptions) after the option
// screens of the menu.
#pragma once

#include <functional>
#include <string>

#include "reports/aa5_program.h"

namespace sx {

// The option screens as the start-up and the menu run them (a parameter so that tests
// and the program can supply them).
using OptionScreensRunner = std::function<void(Program&)>;

// The default output file name for a date: "15MAR92.TXT" and ten blanks.
std::string DefaultOutputFileName(int day, int month, int year);

// "C" -> "C:", "C:\DATA" -> "C:\DATA\", "/home/ann/sx" -> "/home/ann/sx/"; a path of one
// letter or with a drive letter is upper-cased (native paths keep their case).
std::string NormaliseDataPath(std::string path);

// True when the command tail holds "/H " (case-blind, a blank or the end after it).
bool HasHelpSwitch(const std::string& commandTail);
bool HasOptionsSwitch(const std::string& commandTail);

// Runs start-up steps 1-11. False when the program ends there (language file invalid,
// options file not writable, the user broke off, the data files could not be opened).
bool StartAa5(Aa5Program& prog, const std::string& commandTail, const OptionScreensRunner& optionScreens);

// Start-up from step 4 on (after the option screens of the menu).
bool ReloadFromOptions(Aa5Program& prog, const OptionScreensRunner& optionScreens);

// The menu's attribute table from the colour options (entries 1-3, 5 and 6).
std::array<int, 20> MenuAttributeTable(int formF, int formB, int dataF);

}  // namespace sx
