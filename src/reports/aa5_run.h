// One run of the ancestor-report program on a console: the start-up, the menu, and the
// way out (Stop, or Return to the main program).
#pragma once

#include <string>

#include "reports/aa5_menu.h"

namespace sx {

enum class Aa5Outcome {
    Ended,         // Stop, or the start-up ended the program
    RunMainProgram // Return: the caller hands over to the main program
};

Aa5Outcome RunAa5(Aa5Program& prog, const std::string& commandTail, const MenuActions& actions);

// The menu actions of the real program: the reports and the option screens.
MenuActions Aa5Actions();

}  // namespace sx
