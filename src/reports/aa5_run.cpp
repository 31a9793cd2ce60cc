/*
 * Runs one session of the ancestor-report program: StartAa5 first, then the menu until it exits,
 * and the menu's exit decides between Ended and RunMainProgram. Aa5Actions binds the menu entries
 * to the box chart, the multi-page chart, the ahnentafel report, the sorted index in print mode
 * 'P' and the option screens.
 */
#include "reports/aa5_run.h"

#include "common/option_screens.h"
#include "reports/ahnentafel.h"
#include "reports/box_chart.h"
#include "reports/name_index.h"
#include "reports/pedigree_chart.h"

namespace sx {

Aa5Outcome RunAa5(Aa5Program& prog, const std::string& commandTail, const MenuActions& actions) {
    if (!StartAa5(prog, commandTail, actions.optionScreens)) return Aa5Outcome::Ended;
    // Only Return hands over to the main program; Stop and Failed both fall through to Ended.
    switch (RunAa5Menu(prog, actions)) {
        case MenuExit::Return: return Aa5Outcome::RunMainProgram;
        case MenuExit::Stop:
        case MenuExit::Failed: break;
    }
    return Aa5Outcome::Ended;
}

MenuActions Aa5Actions() {
    MenuActions actions;
    actions.boxChart = [](Aa5Program& prog) { BoxChartReport(prog); };
    actions.multiPageChart = [](Aa5Program& prog) { MultiPageChart(prog); };
    actions.ahnentafel = [](Aa5Program& prog) { AhnentafelReport(prog); };
    actions.printIndex = [](Aa5Program& prog) { SortedNameIndex(prog, 'P'); };
    actions.optionScreens = [](Program& prog) { RunOptionScreens(prog); };
    return actions;
}

}  // namespace sx
