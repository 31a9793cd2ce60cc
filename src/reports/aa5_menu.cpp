#include "reports/aa5_menu.h"

#include <cctype>

#include "common/options_file.h"
#include "common/report_channel.h"
#include "common/stored_images.h"
#include "common/text_utils.h"
#include "data/data_files.h"
#include "platform/keys.h"

namespace sx {

namespace {

constexpr int kFirstRow = 6;
constexpr int kLastRow = 12;
constexpr int kItemColumn = 28;
constexpr int kReaderColumn = 27;

void DrawItem(Aa5Program& prog, int row) {
    Screen& s = prog.con.screen();
    const std::string& item = MenuItems()[static_cast<std::size_t>(row - kFirstRow)];
    s.Put(row, kItemColumn, item, MakeAttribute(0, 7));
    const std::string hot = HotKeyString();
    const char hotKey = hot[static_cast<std::size_t>(row - kFirstRow)];
    const auto pos = item.find(hotKey);
    if (hotKey != ' ' && pos != std::string::npos && prog.FormB > 0)
        s.Put(row, 27 + static_cast<int>(pos) + 1, std::string(1, hotKey), MakeAttribute(4, 7));
}

void ShowHelpArea(Aa5Program& prog) {
    Screen& s = prog.con.screen();
    const std::uint8_t attr = MakeAttribute(prog.FormF, prog.FormB);
    s.Put(22, 53, prog.Texts.Text(2), attr);
    s.Put(23, 50, std::string(30, ' '), attr);
    s.Put(23, 55, DestinationName(prog, prog.Destination), attr);
    s.Put(24, 51, prog.Texts.Text(3), attr);
}

void WaitButtonsReleased(Console& con) {
    for (int i = 0; i < 1000 && (con.MouseState().buttons & 3) != 0; ++i) con.Delay(10);
}

void CloseForExit(Aa5Program& prog) { CloseDataFiles(prog, true); }

}  // namespace

const std::array<std::string, 7>& MenuItems() {
    static const std::array<std::string, 7> items = {
        "B - Box ancestor chart   ", "M - Multi page ancestor  ", "L - ahnentafeL report    ",
        "P - Print sorted index   ", "O - Options              ", "S - Stop                 ",
        "R - Return to SX         "};
    return items;
}

std::string HotKeyString() {
    std::string hot(40, ' ');
    for (std::size_t i = 0; i < MenuItems().size(); ++i)
        for (char c : MenuItems()[i])
            if (c >= 48 && c <= 90) {
                hot[i] = c;
                break;
            }
    return hot;
}

void DrawMenuScreen(Aa5Program& prog) {
    Screen& s = prog.con.screen();
    s.Colour(prog.FormF, prog.FormB);
    s.SetBorder(prog.FormB);
    s.Clear();
    prog.LineEnd = LineEndFor(prog.CRLF);
    prog.Images.SetAttributeTable(prog.AttributeTable);
    prog.Images.UseProgramColours();
    prog.Images.ShowScreenImage(StoredImage("aa5_menu"));
    s.Put(2, 9, "This program contains extra ancestor reports for Stirpex");
    s.Put(3, 20, "This is version 5.0 of these extra reports");
    for (int row = kFirstRow; row <= kLastRow; ++row) DrawItem(prog, row);
    s.Put(17, 10, "You may want to send the output to a disk file and edit it with");
    s.Put(18, 10, "your word processor before printing with the word processor");
    s.Put(22, 4, prog.DataPath);
    s.Put(23, 3, SignedNumber(prog.PersonCount) + prog.Texts.Text(45));
    s.Put(24, 3, SignedNumber(static_cast<std::int64_t>(prog.Primary.NextMarriage) - 1) + prog.Texts.Text(46));
    s.ShowCursor(false);
}

MenuKey ReadMenuKey(Aa5Program& prog, int row) {
    Console& con = prog.con;
    Screen& s = con.screen();
    // 1. The highlight.
    const std::string itemText = s.Text(row, kReaderColumn, 26);
    s.Put(row, kReaderColumn, itemText, 7);
    s.ShowCursor(false);
    // 2. The mouse at rest.
    con.MouseSetPosition(150, 100);
    const MouseReading rest = con.MouseState();
    WaitButtonsReleased(con);
    MenuKey result;
    for (bool done = false; !done;) {
        // 3. The help area.
        ShowHelpArea(prog);
        // 4. Poll.
        for (;;) {
            const std::string key = con.ReadKey();
            const MouseReading m = con.MouseState();
            if (m.row < rest.row) { result.code = 1; done = true; break; }
            if (m.row > rest.row) { result.code = 2; done = true; break; }
            if (m.column < rest.column - 3) { result.code = 4; done = true; break; }
            if (m.column > rest.column + 3) { result.code = 6; done = true; break; }
            if (m.buttons & 1) { result = {7, key::Enter}; done = true; break; }
            if (key.empty()) continue;
            if (key.size() == 1) {
                const auto c = static_cast<std::uint8_t>(key[0]);
                if (c >= 31 && c <= 127) { result = {0, key}; done = true; break; }
                if (c == 13) { result = {7, key}; done = true; break; }
                if (c == 9) { result.code = 2; done = true; break; }
                continue;
            }
            const std::uint8_t code = ScanCode(key);
            if (code == scan::Down) { result.code = 2; done = true; break; }
            if (code == scan::ShiftTab || code == scan::Up) { result.code = 1; done = true; break; }
            if (code == scan::Home) { result.code = 10; done = true; break; }
            if (code == scan::End) { result.code = 11; done = true; break; }
            if (code == scan::F1 || code == scan::F10) { result.code = 3; done = true; break; }
            if (code == scan::Left) { result.code = 4; done = true; break; }
            if (code == scan::Right) { result.code = 6; done = true; break; }
            if (code == scan::F9) {
                prog.Destination = NextDestination(prog.Destination);
                break;  // back to the help area
            }
        }
    }
    // 5. The item as it was.
    DrawItem(prog, row);
    return result;
}

MenuExit RunAa5Menu(Aa5Program& prog, const MenuActions& actions) {
    Screen& s = prog.con.screen();
    const std::string hot = HotKeyString();
    DrawMenuScreen(prog);
    prog.MenuRow = kFirstRow;
    for (;;) {
        const MenuKey read = ReadMenuKey(prog, prog.MenuRow);
        s.Colour(prog.DataF, prog.FormB);
        std::string key = read.key;
        if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        // 1. Moving the highlight.
        if (read.code == 1) {
            prog.MenuRow = prog.MenuRow == kFirstRow ? kLastRow : prog.MenuRow - 1;
            continue;
        }
        if (read.code == 2) {
            prog.MenuRow = prog.MenuRow == kLastRow ? kFirstRow : prog.MenuRow + 1;
            continue;
        }
        if (read.code == 4 || read.code == 6 || read.code == 10 || read.code == 11) continue;
        // 2. With the Enter option a letter only moves the highlight.
        const auto c = key.size() == 1 ? static_cast<std::uint8_t>(key[0]) : 0;
        if (prog.Enter == 1 && read.code == 0 && c >= 33 && c <= 126) {
            const auto pos = hot.find(static_cast<char>(c));
            if (pos != std::string::npos && pos < MenuItems().size()) prog.MenuRow = static_cast<int>(pos) + kFirstRow;
            continue;
        }
        // 3. The chosen key.
        char chosen = key.size() == 1 ? key[0] : '\0';
        if (read.code == 7 || read.code == 3) chosen = hot[static_cast<std::size_t>(prog.MenuRow - kFirstRow)];
        // 4. Stop.
        if (chosen == hot[5]) {
            s.Locate(25, 1);
            CloseForExit(prog);
            StopRecordManager(prog);
            s.Colour(7, 0);
            s.SetBorder(0);
            s.Locate(24, 1);
            return MenuExit::Stop;
        }
        // 5. Options.
        if (chosen == hot[4]) {
            CloseForExit(prog);
            actions.optionScreens(prog);
            if (!ReloadFromOptions(prog, actions.optionScreens)) return MenuExit::Failed;
            DrawMenuScreen(prog);
            prog.MenuRow = kFirstRow;
            continue;
        }
        // 6. Return.
        if (chosen == '9' || chosen == hot[6]) {
            CloseForExit(prog);
            for (int row = 22; row <= 24; ++row) s.Put(row, 1, std::string(78, ' '));
            s.Put(21, 31, prog.Texts.Text(51));
            if (prog.Destination != prog.StartDestination) WriteDestinationByte(prog, prog.Destination);
            return MenuExit::Return;
        }
        // 7. The printer test.
        if (prog.Destination == 'P' && !ReadyForMenu(ReportPrinterStatus(prog))) {
            s.Put(19, 23, prog.Texts.Text(62));
            s.Locate(19, 23 + static_cast<int>(prog.Texts.Text(62).size()));
            prog.con.LineInput();
            s.Put(19, 2, std::string(79, ' '));
        }
        // 8. The reports.
        const std::function<void(Aa5Program&)>* report = nullptr;
        if (chosen == 'L') report = &actions.ahnentafel;
        else if (chosen == 'B') report = &actions.boxChart;
        else if (chosen == 'M') report = &actions.multiPageChart;
        else if (chosen == 'P') report = &actions.printIndex;
        if (report && *report) {
            (*report)(prog);
            DrawMenuScreen(prog);
            prog.MenuRow = kFirstRow;
            continue;
        }
        // 9.
        prog.con.Beep();
    }
}

}  // namespace sx
