/*
 * Provides the shared start-up steps as free functions acting on the Program's console screen,
 * language texts, field editor variables and record manager. AskCopyDirectory reads an answer with
 * the field editor and returns it normalised by NormaliseCopyDirectory. SameCopyDirectory compares
 * two such answers, first by text and then on disk through DirectoryOf. The screen, text and
 * message steps only print or set Program values and return nothing.
 */
#include "common/copy_startup.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/field_editor.h"
#include "common/program.h"
#include "common/text_utils.h"
#include "data/data_files.h"
#include "platform/dos.h"

namespace sx {

namespace {

constexpr int kAnswerColumn = 53;
constexpr int kAnswerWidth = 25;

bool DosStyle(std::string_view path) {
    // Example: "C:DATA" counts as DOS-style by its drive letter, "A\B" by its backslash, and
    // "data/set" as neither.
    const bool drive = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    return drive || path.find('\\') != std::string_view::npos;
}

bool EndsInSeparator(std::string_view path) {
    return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// The directory on disk that a normalised answer names ("" is the current directory).
std::filesystem::path DirectoryOf(std::string_view answer) {
    // An empty path becomes "." so the filesystem comparison always receives a path to look up.
    std::filesystem::path dir = NativePath(answer);
    return dir.empty() ? std::filesystem::path(".") : dir;
}

}  // namespace

void CopyScreenSetup(Program& prog, std::string_view title) {
    Screen& s = prog.con.screen();
    // Insert start 0: the insert cursor runs from the top scan line down to the normal cursor's
    // end.
    SetCursorShapes(prog, prog.con.Monochrome(), 0);
    // No options file: fields show in the program's own 7-on-0 colours.
    prog.FormF = 7;
    prog.FormB = 0;
    prog.DataF = 7;
    prog.DataB = 0;
    prog.con.MouseReset();
    s.Colour(7, 0);
    s.Clear();
    s.Print(title);
    s.Colour(7, 0);
    s.SetBorder(0);
    s.ShowCursor(false);
    s.Locate(1, 1);
}

void SetCopyLanguageTexts(Program& prog) {
    LanguageTexts& t = prog.Texts;
    t.Set(8, "Push F1 if this is the correct person or TAB to continue search. F7=Abort  ");
    t.Set(9, "No match found  ");
    t.Set(10, "Push F1 if this is the correct person or F7 to abort search.                ");
    const char* prefixes[] = {"VAN", "VANDER", "VON", "ST", "ST.", "DE", "MC", "MAC", "LE"};
    for (int i = 0; i < 9; ++i) t.Set(11 + i, prefixes[i]);
    t.Set(23, "Born: ");
    t.Set(24, "Died: ");
    const char* suffixes[] = {"JR ", "SR ", "II ", "III", "IV ", "JR.", "SR."};
    for (int i = 0; i < 7; ++i) t.Set(25 + i, suffixes[i]);
    t.Set(34, "CREATING file: ");
    t.Set(35, "You need to start BTRIEVE before starting Stirpex ");
    t.Set(36, "OPENING file: ");
    t.Set(37, "Before starting Stirpex you need to type ZA5 to load BTRIEVE ");
    t.Set(38, "Stirpex 5.0 DATA files NOT FOUND in directory: ");
    t.Set(39, "Do you want to create the new data files in that directory?   Y or N   ");
    t.Set(40, "program ends");
    t.Set(57, "Trying to open file:");
    t.Set(61, "Push Enter to continue ");
    t.Set(63, "Y");
    prog.Last1 = "[";
    prog.Last2 = "]";
    prog.Srch = 0;
}

bool IntroduceAndConfirm(Program& prog, std::span<const std::string_view> lines, std::string_view prompt,
                         char letter) {
    Screen& s = prog.con.screen();
    for (std::string_view line : lines) s.Print(line);
    s.Print(prompt, false);
    const std::string answer = prog.con.LineInput();
    // Exactly one character: with letter 'Y', "y" and "Y" confirm, while "YES" or an empty answer
    // do not.
    return answer.size() == 1 &&
           std::toupper(static_cast<unsigned char>(answer[0])) == std::toupper(static_cast<unsigned char>(letter));
}

void AnnounceStopAndReturn(Program& prog) {
    Screen& s = prog.con.screen();
    s.Print("");
    s.Print("Program stopping - no copying done");
    s.Print("Loading ZA5ROVO.EXE  ");
}

void ShowFilesNote(Program& prog) {
    Screen& s = prog.con.screen();
    s.Print("");
    s.Locate(22, 1);
    s.Print("   -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -");
    s.Print("Note: this program requires that your CONFIG.SYS file has the ");
    s.Print("FILES= line set to 25 or more.");
    s.Print("");
    s.Print("");
    s.Print("");
}

std::string NormaliseCopyDirectory(std::string_view typed) {
    std::string path = TrimBlanksRight(typed);
    // Example: "B" becomes "B:"; two characters such as "C:" stay as typed; "C:\DATA" becomes
    // "C:\DATA\", and "data/set" becomes "data/set/".
    if (path.size() == 1) {
        path += ':';
    } else if (path.size() > 2 && !EndsInSeparator(path)) {
        path += DosStyle(path) ? '\\' : '/';
    }
    return path;
}

std::string AskCopyDirectory(Program& prog, int row, std::string_view prompt) {
    Screen& s = prog.con.screen();
    s.Locate(row, 1);
    s.Print(prompt, false);
    // The 25 blanks fix the field's length and so the longest answer. FieldRow and FieldColumn
    // must be set before EditField, which reads them.
    prog.EditText = std::string(kAnswerWidth, ' ');
    prog.FieldRow = row;
    prog.FieldColumn = kAnswerColumn;
    EditField(prog);
    return NormaliseCopyDirectory(prog.EditText);
}

bool SameCopyDirectory(std::string_view first, std::string_view second) {
    // Equal texts match without touching the disk, so two empty answers are the same directory.
    if (first == second) return true;
    std::error_code ec;
    // Any error, such as a directory that does not exist, counts as different directories.
    const bool same = std::filesystem::equivalent(DirectoryOf(first), DirectoryOf(second), ec);
    return !ec && same;
}

void RefuseSameDirectory(Program& prog) {
    Screen& s = prog.con.screen();
    prog.con.Beep();
    s.Print("");
    s.Print("NO - YOU MUST USE DIFFERENT DRIVES OR DIRECTORIES!");
    prog.con.KeepLastWords("NO - YOU MUST USE DIFFERENT DRIVES OR DIRECTORIES!");
    // The record manager is stopped after the message and wait, so the refusal is shown first.
    prog.con.Wait(6);
    StopRecordManager(prog);
}

// Blanks columns 2 to 79 of row 25.
void BlankStatusLine(Program& prog) { prog.con.screen().Put(25, 2, std::string(78, ' ')); }

}  // namespace sx
