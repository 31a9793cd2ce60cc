/*
 * Wraps the shared menu-program start-up and its reload with this program's style, then sets the
 * menu row to 6 whether the start-up succeeded or not.
 */
#include "reports/aa5_startup.h"

namespace sx {

const StartupStyle& Aa5StartupStyle() {
    static const StartupStyle style{" More reports ", true, "  Push enter or break ", 7, false};
    return style;
}

bool StartAa5(Aa5Program& prog, const std::string& commandTail, const OptionScreensRunner& optionScreens) {
    const bool ok = StartMenuProgram(prog, commandTail, Aa5StartupStyle(), optionScreens);
    prog.MenuRow = 6;
    return ok;
}

bool ReloadFromOptions(Aa5Program& prog, const OptionScreensRunner& optionScreens) {
    const bool ok = ReloadMenuProgram(prog, Aa5StartupStyle(), optionScreens);
    prog.MenuRow = 6;
    return ok;
}

}  // namespace sx
