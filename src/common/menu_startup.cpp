/*
 * Runs a menu program's start-up in numbered steps. StartMenuProgram sets up the screen, reads the
 * language file and handles the options file and the "/H " and "/O" switches, then hands over to
 * FromOptions. ReloadMenuProgram calls FromOptions on its own after the menu's option screens.
 * FromOptions reads the options, settles the destination and data path, opens the data files read
 * only and builds the attribute table for the stored images. A failure shows its message through
 * EndWithMessage and returns false.
 */
#include "common/menu_startup.h"

#include "platform/ascii_case.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "common/alt_keys.h"
#include "common/field_editor.h"
#include "common/language_file.h"
#include "common/options_file.h"
#include "common/report_channel.h"
#include "common/text_utils.h"
#include "data/data_files.h"
#include "platform/dos.h"
#include "platform/keys.h"

namespace sx {

namespace {

// Three letters per month at offset 3*month, so month 3 gives "MAR" from offset 9; the asterisks
// fill slots 0 and 13, which a clamped month can reach.
constexpr const char* kMonths = "***JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC***";

bool HasDrive(const std::string& p) {
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

// A one-character field at (row, col) that waits for Enter whatever the Enter option.
void WaitForEnter(Program& prog, int row, int col) {
    // Forces the Enter option to 1 while waiting and restores it afterwards; any exit other than
    // Enter starts the blank field again.
    const int enterOption = prog.Enter;
    prog.Enter = 1;
    do {
        prog.EditText = " ";
        prog.FieldRow = row;
        prog.FieldColumn = col;
        EditField(prog);
    } while (prog.ExitCode != kExitEnter);
    prog.Enter = enterOption;
}

// Waits for Enter (true) or a break (Ctrl-C, Ctrl-Break or Esc: false).
bool EnterOrBreak(Program& prog) {
    prog.con.screen().ShowCursor(true);
    for (;;) {
        const std::string key = prog.con.WaitKey();
        if (key == key::Enter) return true;
        // Ctrl-C, Esc or an extended key with scan code 0 breaks off; every other key is ignored.
        if (key == "\x03" || key == key::Esc || (IsExtended(key) && ScanCode(key) == 0)) return false;
    }
}

std::uint8_t TableAttribute(int fg, int bg) {
    // Backgrounds 8-15 lose 8, so background 12 gives the same attribute as 4.
    if (bg >= 8) bg -= 8;
    return MakeAttribute(fg, bg);
}

void EndWithMessage(Program& prog, const std::string& message) {
    Screen& s = prog.con.screen();
    s.Colour(7, 0);
    s.ClearRow(24);
    s.Put(24, 1, message.substr(0, 79), 7);
    prog.con.KeepLastWords(message);
    prog.con.Beep();
    prog.con.Wait(4);
}

// Steps 4-11.
bool FromOptions(MenuProgram& prog, const StartupStyle& style, const OptionScreensRunner& optionScreens) {
    Screen& s = prog.con.screen();
    for (;;) {
        // 4. A file of another length is replaced.
        int attempts = 0;
        // Each failed check counts one attempt and recreates the file. The fourth failed check, or
        // a creation that cannot write, ends the start-up, so the file is created at most three
        // times.
        while (CheckOptionsFile(prog) != OptionsFileStatus::Ok) {
            if (++attempts > 3 || CreateOptionsFile(prog) == OptionsFileStatus::WriteFailed) {
                EndWithMessage(prog, "SXOPTION.DT5 can not be written in " + prog.CurrentDir.string());
                return false;
            }
        }
        // 5.
        if (ReadOptions(prog) != OptionsFileStatus::Ok) {
            EndWithMessage(prog, "SXOPTION.DT5 can not be read");
            return false;
        }
        prog.LineEnd = LineEndFor(prog.CRLF);
        // 6. The report destination.
        std::string stored = TrimBlanks(prog.StoredDestination);
        char letter = stored.empty() ? ' ' : stored[0];
        // A blank stored destination becomes 'D' when Outpt is 2 and 'P' otherwise.
        // StartDestination keeps the same letter so Return can tell whether the menu changed it.
        if (letter == ' ' && prog.Outpt == 2) letter = 'D';
        if (letter == ' ') letter = 'P';
        prog.Destination = letter;
        prog.StartDestination = letter;
        if (style.replaceText7) prog.Texts.Set(7, "DISK w/tabs for DTP");
        // 7. The data path.
        prog.DataPath = NormaliseDataPath(TrimBlanksRight(prog.PathF));
        // An empty path skips the check; otherwise FindFile returning 0 for SXPERSON.DT5 under the
        // path counts as found.
        if (prog.DataPath.empty()) break;
        s.Fill(25, 1, Screen::Cols, ' ', 7);
        s.Put(25, 2, TrimBlanksRight(prog.Texts.Text(43)) + " " + prog.DataPath, 7);
        if (FindFile(NativePath(prog.DataPath + "SXPERSON.DT5")) == 0) break;
        s.Colour(7, 0);
        s.Locate(19, 1);
        s.Print("");
        s.Print("Directory or path does not exist or does not contain data files.");
        s.Print("Please correct PATH line on option screen 1.");
        s.Print(style.pathPrompt, false);
        // Enter runs the option screens and the loop restarts at step 4, so the corrected PATH
        // line is read back from the options file.
        if (!EnterOrBreak(prog)) {
            prog.con.KeepLastWords(TrimBlanksRight(prog.Texts.Text(43)) + " " + prog.DataPath);
            prog.con.KeepLastWords("Directory or path does not exist or does not contain data files.");
            return false;
        }
        optionScreens(prog);
    }
    // 8.
    prog.Overprint = OverprintText(prog.CRwo);
    if (style.capsLockOption && prog.Caplk == 1) prog.CapsLock = true;
    // 9. The menu programs only read the data set: the files open read only, so a
    // write-protected data set can be used.
    prog.OpenMode = -2;
    // OpenDataFiles gets the option screens as a callback; when it returns false the start-up
    // ends.
    if (!OpenDataFiles(prog, [&] { optionScreens(prog); })) return false;
    ReadNextNumbers(prog);
    // The 15 blanks after text 44 cover what stood further right on row 25.
    s.Put(25, 34, prog.Texts.Text(44) + std::string(15, ' '));
    LoadAltKeys(prog);
    // 10.
    prog.AttributeTable = MenuAttributeTable(prog.FormF, prog.FormB, prog.DataF, style.attributeFill);
    prog.Images.SetAttributeTable(prog.AttributeTable);
    prog.Images.UseProgramColours();
    return true;
}

}  // namespace

std::string DefaultOutputFileName(int day, int month, int year) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", day % 100);
    std::string name = buffer;
    // Day and year keep their last two digits, so 15, 3, 1992 gives "15MAR92.TXT" followed by ten
    // blanks.
    name += std::string(kMonths).substr(static_cast<std::size_t>(3 * std::clamp(month, 0, 13)), 3);
    std::snprintf(buffer, sizeof buffer, "%02d", year % 100);
    name += buffer;
    name += ".TXT";
    name += std::string(10, ' ');
    return name;
}

std::string NormaliseDataPath(std::string path) {
    // Only a single character or a drive path is upper-cased: "a" becomes "A:", "c:\data" becomes
    // "C:\DATA\", and "/srv/sx" keeps its case.
    if (path.size() == 1 || HasDrive(path)) path = AsciiUpper(path);
    if (path == "A" || path == "B" || path == "C") path += ':';
    // A separator is added only beyond three characters, so "C:" and "C:\" stay unchanged. A drive
    // letter or any backslash in the path picks a backslash; otherwise a slash is added.
    if (path.size() > 3 && path.back() != '\\' && path.back() != '/') {
        const bool dosStyle = HasDrive(path) || path.find('\\') != std::string::npos;
        path += dosStyle ? '\\' : '/';
    }
    return path;
}

bool HasHelpSwitch(const std::string& commandTail) {
    // The appended blank lets "/H" at the very end of the tail match; "/HELP" does not match.
    return (AsciiUpper(commandTail) + " ").find("/H ") != std::string::npos;
}

bool HasOptionsSwitch(const std::string& commandTail) {
    // Matches "/O" anywhere, including when more letters follow, as in "/OPT".
    return AsciiUpper(commandTail).find("/O") != std::string::npos;
}

std::array<int, 20> MenuAttributeTable(int formF, int formB, int dataF, int fill) {
    std::array<int, 20> table;
    // Entry 2 swaps the foreground and background of entry 1, entry 3 is black on grey, and entry
    // 6 swaps entry 5. Entry 4 and entries 7-20 keep fill.
    table.fill(fill);
    table[0] = TableAttribute(formF, formB);
    table[1] = TableAttribute(formB, formF);
    table[2] = TableAttribute(0, 7);
    table[4] = TableAttribute(dataF, formB);
    table[5] = TableAttribute(formB, dataF);
    return table;
}

bool StartMenuProgram(MenuProgram& prog, const std::string& commandTail, const StartupStyle& style,
                      const OptionScreensRunner& optionScreens) {
    Screen& s = prog.con.screen();
    // 1. Screen set-up.
    prog.FormF = 7;
    prog.FormB = 0;
    prog.DataF = 7;
    prog.DataB = 0;
    SetCursorShapes(prog, prog.con.Monochrome(), 1);
    s.Colour(7, 0);
    s.SetBorder(0);
    s.Clear();
    const std::time_t now = std::time(nullptr);
    std::tm date{};
    localtime_r(&now, &date);
    // tm_mon counts from 0 and tm_year from 1900, hence the two corrections.
    prog.OutputFileName = DefaultOutputFileName(date.tm_mday, date.tm_mon + 1, date.tm_year + 1900);
    s.ShowCursor(false);
    // 2. The language file.
    if (!LoadLanguageFile(prog)) return false;
    s.Put(15, 30, std::string(25, ' '));
    if (!style.caption.empty()) s.Put(11, 33, style.caption);
    // 3. The options file.
    if (FindFile(OptionsFilePath(prog)) != 0) {
        s.Put(24, 1, "If you have only 1 disk drive, insert data disk now, then push enter to start");
        WaitForEnter(prog, 24, 78);
    } else if (HasHelpSwitch(commandTail)) {
        s.Put(24, 30, prog.Texts.Text(42));
        WaitForEnter(prog, 24, 50);
        s.Put(24, 2, std::string(79, ' '));
    } else if (HasOptionsSwitch(commandTail)) {
        if (CheckOptionsFile(prog) == OptionsFileStatus::Ok && ReadOptions(prog) == OptionsFileStatus::Ok) {
            optionScreens(prog);
        }
    }
    return FromOptions(prog, style, optionScreens);
}

bool ReloadMenuProgram(MenuProgram& prog, const StartupStyle& style, const OptionScreensRunner& optionScreens) {
    // Skips the screen set-up, the language file and the command-line switches.
    return FromOptions(prog, style, optionScreens);
}

}  // namespace sx
