#include "reports/aa5_run.h"

#include "common/option_screens.h"
#include "reports/ahnentafel.h"
#include "reports/name_index.h"
#include "reports/pedigree_chart.h"

namespace sx {

namespace {

// The chart reports are not part of this program yet: a one-line notice.
void NotYetAvailable(Aa5Program& prog) {
    Screen& s = prog.con.screen();
    const std::uint8_t attr = MakeAttribute(prog.FormF, prog.FormB);
    s.Put(20, 1, std::string(80, ' '), attr);
    s.Put(20, 10, "This chart is not available in this version - press a key", attr);
    prog.con.Beep();
    prog.con.Wait(4);
    prog.con.FlushKeys();
}

}  // namespace

Aa5Outcome RunAa5(Aa5Program& prog, const std::string& commandTail, const MenuActions& actions) {
    if (!StartAa5(prog, commandTail, actions.optionScreens)) return Aa5Outcome::Ended;
    switch (RunAa5Menu(prog, actions)) {
        case MenuExit::Return: return Aa5Outcome::RunMainProgram;
        case MenuExit::Stop:
        case MenuExit::Failed: break;
    }
    return Aa5Outcome::Ended;
}

MenuActions Aa5Actions() {
    MenuActions actions;
    actions.boxChart = NotYetAvailable;
    actions.multiPageChart = [](Aa5Program& prog) { MultiPageChart(prog); };
    actions.ahnentafel = [](Aa5Program& prog) { AhnentafelReport(prog); };
    actions.printIndex = [](Aa5Program& prog) { SortedNameIndex(prog, 'P'); };
    actions.optionScreens = [](Program& prog) { RunOptionScreens(prog); };
    return actions;
}

}  // namespace sx
