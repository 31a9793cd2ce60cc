// Loading the language file LANGUAGE.SXR from the program's current directory into
// prog.Texts, with the checks, screen messages and waits of the start-up.
//
// File format: CP437 text, lines ending in CR LF (the rule of text_lines.h); line n is
// language text n, kept exactly as stored. A valid file is at least 200 bytes long and has
// more than 280 lines (SXAA5) or more than 291 lines (SXBOX4).
// After loading, SXAA5 trims text 87 and drops a final ":" from it, and recases texts
// 262-281 ("SMITH" -> "Smith"); SXBOX4 empties texts 187-281 instead.
#pragma once

#include <string>
#include <vector>

namespace sx {

struct Program;

inline constexpr const char* kLanguageFileName = "LANGUAGE.SXR";
inline constexpr int kLanguageFileMinBytes = 200;

// Loads the language file. Returns false when the program may not go on (file missing,
// too short, unreadable or with too few lines); the reason has then been shown on the
// screen, with the waits of the start-up. Never ends the program itself.
bool LoadLanguageFile(Program& prog);

// The changes made to the texts after loading, for the program kind (above).
void ApplyLanguageTextChanges(Program& prog);

}  // namespace sx
