// The start-up of the ancestor-report program, up to its main menu: the shared start-up
// of the menu programs (common/menu_startup.h) with this program's caption " More
// reports ", its own name for destination B (language text 7) and the attribute table
// filled with 7.
//
// The start-up runs again from the options reload (ReloadFromOptions) after the option
// screens of the menu.
#pragma once

#include <string>

#include "common/menu_startup.h"
#include "reports/aa5_program.h"

namespace sx {

// The start-up differences of this program.
const StartupStyle& Aa5StartupStyle();

// Runs start-up steps 1-11. False when the program ends there (language file invalid,
// options file not writable, the user broke off, the data files could not be opened).
bool StartAa5(Aa5Program& prog, const std::string& commandTail, const OptionScreensRunner& optionScreens);

// Start-up from step 4 on (after the option screens of the menu).
bool ReloadFromOptions(Aa5Program& prog, const OptionScreensRunner& optionScreens);

}  // namespace sx
