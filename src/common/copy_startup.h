// The start-up steps the two copying programs (split and merge) share: the screen set-up
// with the title line, the built-in language texts, the introduction with its one-letter
// confirmation, the note about open files, the two directory prompts and how a typed
// answer becomes a data path, the refusal of one directory given twice, and the
// announcement of the way out before anything is copied.
//
// Owns nothing beyond one call: every step works on the Program (screen, language texts,
// field editor variables, record manager).
//
// Directory answers (NormaliseCopyDirectory): at most 25 characters as typed, trimmed on
// the right; a one-character answer gets ":" ("B" -> "B:"); an answer longer than 2
// characters that does not end in a separator ("\" or "/") gets one: "\" when the answer
// is written DOS-style (a drive letter or a "\" in it), else "/". An empty answer stays
// empty and means the current directory.
//
// Same directory (SameCopyDirectory): the two answers are the same directory when their
// normalised texts are equal, or when both name an existing directory and it is one and the
// same on disk (another spelling: a trailing separator, "./", "..", a symbolic link, or
// letter case on a case-blind disk). Copying a data set onto itself would destroy it, so
// the check goes by what the names point at, not only by their text.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sx {

struct Program;

// How a copying program's run ends.
enum class CopyOutcome {
    Ended,           // finished, refused or stopped: the program ends
    RunMainProgram,  // stopped before copying: the caller hands over to the main program
};

// Screen set-up: cursor shapes for the display (monochrome: lines 12-13, insert 0-13;
// colour: 6-7, insert 0-7), field colours 7 on 0, mouse reset, clear screen, the title
// line (e.g. "SXSPLIT version 5.0"), colour 7 on 0 with border 0, and the cursor hidden at
// row 1, column 1.
void CopyScreenSetup(Program& prog, std::string_view title);

// The language texts the copying programs set themselves (8-19, 23-31, 34-40, 57, 61, 63)
// and the surname marks "[" and "]"; the exact-name step of the person search is off
// (these programs read no options file).
void SetCopyLanguageTexts(Program& prog);

// Prints the introduction lines (one line each), then the prompt, and reads a plain line.
// True when the answer is the letter, in either case (and nothing else).
bool IntroduceAndConfirm(Program& prog, std::span<const std::string_view> lines, std::string_view prompt,
                         char letter);

// The way out before copying: an empty line, "Program stopping - no copying done" and
// "Loading ZA5ROVO.EXE  ". The caller then hands over to the main program.
void AnnounceStopAndReturn(Program& prog);

// An empty line, then at row 22, column 1 the dashed line, the two lines of the note about
// the FILES= setting, and three empty lines.
void ShowFilesNote(Program& prog);

// The data path of a typed directory answer (rules above).
std::string NormaliseCopyDirectory(std::string_view typed);

// Shows the prompt at (row, 1) and reads the answer with the field editor at (row, 53),
// starting from 25 blanks. Returns the normalised answer.
std::string AskCopyDirectory(Program& prog, int row, std::string_view prompt);

// Whether two normalised directory answers name the same directory (rules above).
bool SameCopyDirectory(std::string_view first, std::string_view second);

// The refusal of one directory twice: beep, an empty line, "NO - YOU MUST USE DIFFERENT
// DRIVES OR DIRECTORIES!", a 6-second wait (a key ends it), and the record manager
// stopped. The program then ends.
void RefuseSameDirectory(Program& prog);

// Row 25 blanked from column 2 (78 blanks).
void BlankStatusLine(Program& prog);

}  // namespace sx
