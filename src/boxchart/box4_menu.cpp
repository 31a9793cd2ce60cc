/*
 * Builds and runs the four-family chart program's menu. It defines a fixed six-item menu and
 * start-up style, a screen drawer that adds the titles, data path and counts, and a dispatcher
 * that maps B, E and P to replaceable actions. RunBox4 runs the shared start-up first. Only when
 * that succeeds are the handlers wired into the shared menu loop: closing files closes the chart
 * channel, and stopping writes a blank destination byte. The loop's Return exit becomes
 * RunMainProgram, while Stop and Failed end the program.
 */
#include "boxchart/box4_menu.h"

#include "boxchart/box_chart.h"
#include "boxchart/epson_setup.h"
#include "common/option_screens.h"
#include "common/options_file.h"
#include "common/print_strings.h"
#include "common/text_utils.h"

namespace sx {

const MenuDefinition& Box4Menu() {
    // Built once on first call and handed out by reference; each label is padded to 25 characters.
    static const MenuDefinition menu{{"B - Box chart            ", "P - Print strings        ",
                                      "E - Epson FX setup       ", "O - Options              ",
                                      "S - Stop                 ", "R - Return to ZA5        "},
                                     10, 3, 4, 5, "box4_menu"};
    return menu;
}

const StartupStyle& Box4StartupStyle() {
    static const StartupStyle style{"", false, "  Push enter ", 0, true};
    return style;
}

void DrawBox4MenuScreen(Box4Program& prog) {
    Screen& s = prog.con.screen();
    DrawMenuFrame(prog, Box4Menu());
    s.Colour(prog.FormF, prog.FormB);
    s.Put(2, 31, "SXBOX4 version 5.0");
    s.Put(3, 29, "(Four family box chart)");
    s.Put(4, 6, "The report is a maximum of 6 generations and 200 boxes horizontally");
    s.Put(22, 4, prog.DataPath);
    s.Put(23, 3, SignedNumber(prog.PersonCount) + prog.Texts.Text(45));
    // The next free marriage number less one is shown as the marriage count; it is widened to 64
    // bits before the subtraction, so a value of 0 shows as -1.
    s.Put(24, 3, SignedNumber(static_cast<std::int64_t>(prog.Primary.NextMarriage) - 1) + prog.Texts.Text(46));
    s.ShowCursor(false);
}

Box4Actions DefaultBox4Actions() {
    Box4Actions actions;
    actions.boxChart = RunBoxChart;
    actions.printStrings = [](Box4Program& prog) {
        // Print strings gets the chart channel only while a chart has left it open; otherwise it
        // gets null.
        PrintStrings(prog, prog.ChartChannel.IsOpen() ? &prog.ChartChannel : nullptr);
    };
    actions.epsonSetup = EpsonFxSetup;
    actions.optionScreens = [](Program& prog) { RunOptionScreens(prog); };
    return actions;
}

Box4Outcome RunBox4(Box4Program& prog, const std::string& commandTail, const Box4Actions& actions) {
    if (!StartMenuProgram(prog, commandTail, Box4StartupStyle(), actions.optionScreens)) return Box4Outcome::Ended;
    MenuHandlers handlers;
    handlers.drawScreen = [](MenuProgram& p) { DrawBox4MenuScreen(static_cast<Box4Program&>(p)); };
    handlers.closeFiles = [](MenuProgram& p) {
        auto& box = static_cast<Box4Program&>(p);
        CloseReportChannel(box, box.ChartChannel);
    };
    handlers.afterStop = [](MenuProgram& p) { WriteDestinationByte(p, ' '); };
    handlers.optionScreens = actions.optionScreens;
    // Both this lambda and runChoice capture actions by reference, which holds because RunMainMenu
    // returns before RunBox4 does.
    handlers.reload = [&](MenuProgram& p) {
        return ReloadMenuProgram(p, Box4StartupStyle(), actions.optionScreens);
    };
    handlers.runChoice = [&](MenuProgram& p, char chosen) {
        auto& box = static_cast<Box4Program&>(p);
        const std::function<void(Box4Program&)>* item = nullptr;
        if (chosen == 'B') item = &actions.boxChart;
        else if (chosen == 'E') item = &actions.epsonSetup;
        else if (chosen == 'P') item = &actions.printStrings;
        // A letter other than B, E or P, or an empty action, returns false, so the shared loop
        // knows the key was not run here.
        if (!item || !*item) return false;
        (*item)(box);
        return true;
    };
    switch (RunMainMenu(prog, Box4Menu(), handlers)) {
        case MenuExit::Return: return Box4Outcome::RunMainProgram;
        case MenuExit::Stop:
        case MenuExit::Failed: break;
    }
    return Box4Outcome::Ended;
}

}  // namespace sx
