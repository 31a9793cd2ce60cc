/*
 * Loads LANGUAGE.SXR for a program's start-up: when the file is not found it asks for a diskette
 * and looks once more, then checks that the path is a regular file of at least
 * kLanguageFileMinBytes, reads its lines into prog.Texts and rejects too few lines before applying
 * the changes for the program kind. Each failure shows its message at row 18, column 13 through
 * ShowFailure and returns false.
 */
#include "common/language_file.h"

#include "platform/ascii_case.h"

#include <system_error>

#include "common/program.h"
#include "common/text_lines.h"
#include "common/text_utils.h"
#include "platform/dos.h"

namespace sx {

namespace {

constexpr int kMessageRow = 18;
constexpr int kMessageColumn = 13;

// The count check in LoadLanguageFile fails when Texts.Count() is below these: 292 lines for
// SXBOX4, 281 for the others.
int MinimumLines(ProgramKind kind) { return kind == ProgramKind::Sxbox4 ? 292 : 281; }

// Shows a failure message where the start-up messages stand.
void ShowFailure(Program& prog, const std::string& message, double waitSeconds) {
    prog.con.screen().Put(kMessageRow, kMessageColumn, message);
    prog.con.KeepLastWords(message);
    prog.con.Refresh(true);
    // Only a positive wait pauses, so the invalid-size message, shown with 0, does not wait.
    if (waitSeconds > 0) prog.con.Wait(waitSeconds);
}

}  // namespace

void ApplyLanguageTextChanges(Program& prog) {
    LanguageTexts& texts = prog.Texts;
    if (prog.Kind == ProgramKind::Sxbox4) {
        // The bound on Count() keeps Set inside the loaded list.
        for (int n = 187; n <= 281 && n <= texts.Count(); ++n) texts.Set(n, "");
        return;
    }
    if (prog.Kind != ProgramKind::Sxaa5) return;

    std::string name = TrimBlanks(texts.Text(87));
    // "Name:" becomes "Name"; a lone ":" is kept because the size must exceed 1.
    if (name.size() > 1 && name.back() == ':') name.pop_back();
    if (texts.Count() >= 87) texts.Set(87, name);

    for (int n = 262; n <= 281 && n <= texts.Count(); ++n) {
        std::string word = TrimBlanksRight(texts.Text(n));
        for (char& c : word) c = AsciiLower(c);
        // "SMITH" becomes "Smith"; a one-character text stays lower case.
        if (word.size() > 1) word[0] = AsciiUpper(word[0]);
        texts.Set(n, word);
    }
}

bool LoadLanguageFile(Program& prog) {
    Screen& screen = prog.con.screen();
    std::filesystem::path path = prog.CurrentDir / kLanguageFileName;

    if (FindFile(path) != 0) {
        const std::string prompt = "Insert diskette with LANGUAGE.SXR file and press Enter ";
        screen.Put(kMessageRow, kMessageColumn, prompt);
        screen.Locate(kMessageRow, kMessageColumn + static_cast<int>(prompt.size()));
        const bool cursorWasVisible = screen.CursorVisible();
        screen.ShowCursor(true);
        // The input width is what remains of the row after the 55-character prompt.
        prog.con.LineInput(Screen::Cols - kMessageColumn - static_cast<int>(prompt.size()));
        screen.ShowCursor(cursorWasVisible);
        screen.Put(kMessageRow, 1, std::string(78, ' '));
        if (FindFile(path) != 0) {
            ShowFailure(prog, "Can not find LANGUAGE.SXR  file", 3);
            return false;
        }
    }
    path = ResolveName(path);

    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, ec) : 0;
    // A non-regular path gives size 0, and an error from either filesystem call also fails the
    // check.
    if (!regular || ec || size < static_cast<std::uintmax_t>(kLanguageFileMinBytes)) {
        ShowFailure(prog, "Invalid LANGUAGE.SXR  file - use VA5RARUR.EXE ", 0);
        return false;
    }

    screen.Put(15, 30, "Reading LANGUAGE.SXR ");
    if (prog.Kind == ProgramKind::Sxbox4) screen.Put(11, 33, "  Box chart   ");
    prog.con.Refresh();

    const TextLinesResult result = LoadTextLines(path, prog.Texts.lines);
    // Clearing the lines on a read error lets the line-count check below report it.
    if (result.error != 0) prog.Texts.lines.clear();  // a failed load counts as no lines

    if (prog.Texts.Count() < MinimumLines(prog.Kind)) {
        prog.Texts.lines.clear();
        ShowFailure(prog,
                    prog.Kind == ProgramKind::Sxbox4
                        ? "Invalid LANGUAGE.SXR  file - get current version "
                        : "Invalid LANGUAGE.SXR  file - get the current one ",
                    2);
        return false;
    }

    ApplyLanguageTextChanges(prog);
    if (prog.Kind == ProgramKind::Sxaa5) {
        // Twenty-five blanks cover the 21-character reading message.
        screen.Put(15, 30, std::string(25, ' '));
        screen.Put(11, 33, " More reports ");
    }
    return true;
}

}  // namespace sx
