// The four-family chart program from start to end: the shared start-up of the menu
// programs with this program's differences (caption "  Box chart   ", language text 7
// kept, the prompt "  Push enter ", attribute table filled with 0, option Caplk), its
// menu of six items on rows 10-15 with the three title rows, and the dispatch: B the
// chart, P print strings (code 20 through the chart's channel), E the Epson FX set-up,
// O options, S stop (the remembered destination byte becomes a blank), R or 9 return.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boxchart/box4_program.h"
#include "common/main_menu.h"

namespace sx {

// The six items (25 characters each) and the menu as the shared loop takes it.
const MenuDefinition& Box4Menu();
const StartupStyle& Box4StartupStyle();

void DrawBox4MenuScreen(Box4Program& prog);

// What the menu runs (parameters so that tests can watch them).
struct Box4Actions {
    std::function<void(Box4Program&)> boxChart;
    std::function<void(Box4Program&)> printStrings;
    std::function<void(Box4Program&)> epsonSetup;
    OptionScreensRunner optionScreens;
};

// The real program's actions.
Box4Actions DefaultBox4Actions();

enum class Box4Outcome { Ended, RunMainProgram };

// Start-up, menu and the way out.
Box4Outcome RunBox4(Box4Program& prog, const std::string& commandTail, const Box4Actions& actions);

}  // namespace sx
