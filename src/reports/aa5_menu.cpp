/*
 * Defines the ancestor-report program's main menu and connects it to the shared menu loop. Aa5Menu
 * builds one static MenuDefinition from the seven items. DrawMenuScreen paints the frame, title
 * lines, data path and record counts. RunAa5Menu supplies handlers that cast the shared
 * MenuProgram back to Aa5Program, and runChoice runs the action for L, B, M or P.
 */
#include "reports/aa5_menu.h"

#include "common/text_utils.h"

namespace sx {

const std::array<std::string, 7>& MenuItems() {
    static const std::array<std::string, 7> items = {
        "B - Box ancestor chart   ", "M - Multi page ancestor  ", "L - ahnentafeL report    ",
        "P - Print sorted index   ", "O - Options              ", "S - Stop                 ",
        "R - Return to SX         "};
    return items;
}

std::string HotKeyString() { return MenuHotKeys(Aa5Menu().items); }

const MenuDefinition& Aa5Menu() {
    static const MenuDefinition menu{{MenuItems().begin(), MenuItems().end()}, 6, 4, 5, 6};
    return menu;
}

void DrawMenuScreen(Aa5Program& prog) {
    Screen& s = prog.con.screen();
    DrawMenuFrame(prog, Aa5Menu());
    s.Put(2, 9, "This program contains extra ancestor reports for Stirpex");
    s.Put(3, 20, "This is version 5.0 of these extra reports");
    s.Put(17, 10, "You may want to send the output to a disk file and edit it with");
    s.Put(18, 10, "your word processor before printing with the word processor");
    s.Put(22, 4, prog.DataPath);
    s.Put(23, 3, SignedNumber(prog.PersonCount) + prog.Texts.Text(45));
    // NextMarriage is widened to a signed 64-bit value before one is subtracted, so a zero shows
    // as -1 instead of wrapping.
    s.Put(24, 3, SignedNumber(static_cast<std::int64_t>(prog.Primary.NextMarriage) - 1) + prog.Texts.Text(46));
    s.ShowCursor(false);
}

MenuKey ReadMenuKey(Aa5Program& prog, int row) { return ReadMenuKey(prog, Aa5Menu(), row); }

MenuExit RunAa5Menu(Aa5Program& prog, const MenuActions& actions) {
    MenuHandlers handlers;
    handlers.drawScreen = [](MenuProgram& p) { DrawMenuScreen(static_cast<Aa5Program&>(p)); };
    handlers.optionScreens = actions.optionScreens;
    // These lambdas capture actions by reference. They stay valid because RunMainMenu returns
    // before RunAa5Menu does.
    handlers.reload = [&](MenuProgram& p) {
        return ReloadFromOptions(static_cast<Aa5Program&>(p), actions.optionScreens);
    };
    handlers.runChoice = [&](MenuProgram& p, char chosen) {
        const std::function<void(Aa5Program&)>* report = nullptr;
        if (chosen == 'L') report = &actions.ahnentafel;
        else if (chosen == 'B') report = &actions.boxChart;
        else if (chosen == 'M') report = &actions.multiPageChart;
        else if (chosen == 'P') report = &actions.printIndex;
        // Any other letter, or an action left empty, returns false without calling anything.
        if (!report || !*report) return false;
        (*report)(static_cast<Aa5Program&>(p));
        return true;
    };
    return RunMainMenu(prog, Aa5Menu(), handlers);
}

}  // namespace sx
