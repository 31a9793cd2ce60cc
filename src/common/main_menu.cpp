/*
 * Runs a program's main menu: the frame image and item rows are drawn, ReadMenuKey highlights the
 * current row and turns keys and mouse movement into a MenuKey code, and RunMainMenu either moves
 * prog.MenuRow or acts on the chosen key through the MenuHandlers callbacks. Each item's hot key
 * is its first character with code 48 to 90, so the one MenuHotKeys string maps rows to keys and
 * keys to rows. Stop, options and return are found by the hot keys of menu.stopItem, optionsItem
 * and returnItem; any other key goes to handlers.runChoice.
 */
#include "common/main_menu.h"

#include <cctype>

#include "common/options_file.h"
#include "common/report_channel.h"
#include "common/stored_images.h"
#include "data/data_files.h"
#include "platform/keys.h"

namespace sx {

namespace {

constexpr int kItemColumn = 28;
constexpr int kReaderColumn = 27;

void ShowHelpArea(MenuProgram& prog) {
    Screen& s = prog.con.screen();
    const std::uint8_t attr = MakeAttribute(prog.FormF, prog.FormB);
    s.Put(22, 53, prog.Texts.Text(2), attr);
    s.Put(23, 50, std::string(30, ' '), attr);
    s.Put(23, 55, DestinationName(prog, prog.Destination), attr);
    s.Put(24, 51, prog.Texts.Text(3), attr);
}

void WaitButtonsReleased(Console& con) {
    // Polls at most 1000 times, so a button held down cannot keep the menu waiting for ever.
    for (int i = 0; i < 1000 && (con.MouseState().buttons & 3) != 0; ++i) con.Delay(10);
}

void CloseForExit(MenuProgram& prog, const MenuHandlers& handlers) {
    CloseDataFiles(prog, true);
    if (handlers.closeFiles) handlers.closeFiles(prog);
}

}  // namespace

// One slot per item, at most 40; an item with no character in the range keeps a blank. "Sales
// list" gives 'S', while an all-lower-case item gives a blank because its letters lie above 90.
std::string MenuHotKeys(const std::vector<std::string>& items) {
    std::string hot(40, ' ');
    for (std::size_t i = 0; i < items.size() && i < hot.size(); ++i)
        for (char c : items[i])
            if (c >= 48 && c <= 90) {
                hot[i] = c;
                break;
            }
    return hot;
}

void DrawMenuFrame(MenuProgram& prog, const MenuDefinition& menu) {
    Screen& s = prog.con.screen();
    s.Colour(prog.FormF, prog.FormB);
    s.SetBorder(prog.FormB);
    s.Clear();
    prog.LineEnd = LineEndFor(prog.CRLF);
    prog.Images.SetAttributeTable(prog.AttributeTable);
    prog.Images.UseProgramColours();
    prog.Images.ShowScreenImage(StoredImage(menu.frameImage));
    for (int row = menu.firstRow; row <= menu.LastRow(); ++row) DrawMenuItem(prog, menu, row);
}

void DrawMenuItem(MenuProgram& prog, const MenuDefinition& menu, int row) {
    if (row < menu.firstRow || row > menu.LastRow()) return;
    Screen& s = prog.con.screen();
    const auto index = static_cast<std::size_t>(row - menu.firstRow);
    const std::string& item = menu.items[index];
    s.Put(row, kItemColumn, item, MakeAttribute(0, 7));
    const char hotKey = MenuHotKeys(menu.items)[index];
    // The first occurrence of the hot key is the character MenuHotKeys picked, and column 27 + pos
    // + 1 is that character's column, since the item starts at column 28.
    const auto pos = item.find(hotKey);
    if (hotKey != ' ' && pos != std::string::npos && prog.FormB > 0)
        s.Put(row, 27 + static_cast<int>(pos) + 1, std::string(1, hotKey), MakeAttribute(4, 7));
}

MenuKey ReadMenuKey(MenuProgram& prog, const MenuDefinition& menu, int row) {
    Console& con = prog.con;
    Screen& s = con.screen();
    // The highlight.
    const std::string itemText = s.Text(row, kReaderColumn, 26);
    s.Put(row, kReaderColumn, itemText, 7);
    s.ShowCursor(false);
    // The mouse at rest.
    con.MouseSetPosition(150, 100);
    const MouseReading rest = con.MouseState();
    WaitButtonsReleased(con);
    MenuKey result;
    for (bool done = false; !done;) {
        ShowHelpArea(prog);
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
                // Printable characters return code 0 with the key; Enter gives 7, Tab gives 2, and
                // other single bytes are ignored.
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
            // F9 cycles the destination and leaves only the inner loop; done stays false, so the
            // help area is redrawn with the new destination name.
            if (code == scan::F9) {
                prog.Destination = NextDestination(prog.Destination);
                break;  // back to the help area
            }
        }
    }
    DrawMenuItem(prog, menu, row);
    return result;
}

MenuExit RunMainMenu(MenuProgram& prog, const MenuDefinition& menu, const MenuHandlers& handlers) {
    Screen& s = prog.con.screen();
    const std::string hot = MenuHotKeys(menu.items);
    handlers.drawScreen(prog);
    prog.MenuRow = menu.firstRow;
    for (;;) {
        const MenuKey read = ReadMenuKey(prog, menu, prog.MenuRow);
        s.Colour(prog.DataF, prog.FormB);
        std::string key = read.key;
        // Upper-casing lets a typed letter match the hot keys, which are upper case or digits.
        if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        // Moving the highlight.
        if (read.code == 1) {
            // Both moves wrap: up from the first row goes to the last row, and down from the last
            // row goes to the first.
            prog.MenuRow = prog.MenuRow <= menu.firstRow ? menu.LastRow() : prog.MenuRow - 1;
            continue;
        }
        if (read.code == 2) {
            prog.MenuRow = prog.MenuRow >= menu.LastRow() ? menu.firstRow : prog.MenuRow + 1;
            continue;
        }
        if (read.code == 4 || read.code == 6 || read.code == 10 || read.code == 11) continue;
        // With the Enter option a letter only moves the highlight.
        const auto c = key.size() == 1 ? static_cast<std::uint8_t>(key[0]) : 0;
        // With Enter option 1 a typed character only moves the highlight to the item with that hot
        // key; Enter, a click or F1 then chooses it.
        if (prog.Enter == 1 && read.code == 0 && c >= 33 && c <= 126) {
            const auto pos = hot.find(static_cast<char>(c));
            if (pos != std::string::npos && pos < menu.items.size()) prog.MenuRow = static_cast<int>(pos) + menu.firstRow;
            continue;
        }
        // The chosen key.
        char chosen = key.size() == 1 ? key[0] : '\0';
        // Enter, the left button, F1 and F10 choose the highlighted row's hot key; with MenuRow =
        // firstRow + 2 that is hot[2].
        if (read.code == 7 || read.code == 3) chosen = hot[static_cast<std::size_t>(prog.MenuRow - menu.firstRow)];
        // Stop.
        if (chosen == hot[menu.stopItem]) {
            s.Locate(25, 1);
            CloseForExit(prog, handlers);
            StopRecordManager(prog);
            if (handlers.afterStop) handlers.afterStop(prog);
            s.Colour(7, 0);
            s.SetBorder(0);
            s.Locate(24, 1);
            return MenuExit::Stop;
        }
        // Options.
        if (chosen == hot[menu.optionsItem]) {
            // Files are closed before the option screens; a failed reload returns Failed, and
            // otherwise the menu is redrawn with the highlight on the first row.
            CloseForExit(prog, handlers);
            handlers.optionScreens(prog);
            if (!handlers.reload(prog)) return MenuExit::Failed;
            handlers.drawScreen(prog);
            prog.MenuRow = menu.firstRow;
            continue;
        }
        // Return.
        if (chosen == '9' || chosen == hot[menu.returnItem]) {
            CloseForExit(prog, handlers);
            for (int row = 22; row <= 24; ++row) s.Put(row, 1, std::string(78, ' '));
            s.Put(21, 31, prog.Texts.Text(51));
            if (prog.Destination != prog.StartDestination) WriteDestinationByte(prog, prog.Destination);
            return MenuExit::Return;
        }
        // The printer test.
        if (prog.Destination == 'P' && !ReadyForMenu(ReportPrinterStatus(prog))) {
            s.Put(19, 23, prog.Texts.Text(62));
            s.Locate(19, 23 + static_cast<int>(prog.Texts.Text(62).size()));
            prog.con.LineInput();
            s.Put(19, 2, std::string(79, ' '));
        }
        // A choice that runChoice accepts redraws the menu from the first row; a refused one beeps
        // and leaves the highlight where it was.
        if (handlers.runChoice(prog, chosen)) {
            handlers.drawScreen(prog);
            prog.MenuRow = menu.firstRow;
            continue;
        }
        prog.con.Beep();
    }
}

}  // namespace sx
