// The alternate keys file ALTKEYS.DT5 and the mapping of Alt keys to macro slots.
//
// ALTKEYS.DT5 lives in the program's current directory: 38 records of 81 bytes, record r
// (1-38) at byte offset (r - 1) * 81, holding key index r + 15:
//   bytes 0-77   the macro text, then "<", then blanks up to 78 bytes
//   byte  78     "*"
//   bytes 79-80  carriage return, line feed
// An empty key is "<" and 77 blanks. A complete file is 3078 bytes; a shorter one (or a
// missing one) is initialised with 38 empty keys when the keys are loaded. Bytes after
// record 38 are ignored.
//
// Safety: a whole file is only ever written through a temporary file that is renamed
// over the old one, so no half-written file is left. A single record is written in place
// only into a complete file. A file of the right length that holds control bytes (not a
// text file) is kept as it is; those bytes read as blanks, so a macro never types a
// control byte into a field and Alt-F10 never stores one.
#pragma once

#include <string>
#include <string_view>

namespace sx {

struct Program;

inline constexpr int kAltKeyRecordLength = 81;
inline constexpr int kAltKeyFileLength = 38 * kAltKeyRecordLength;  // 3078
inline constexpr const char* kAltKeyFileName = "ALTKEYS.DT5";

// The key index 16-53 of a macro key, or 0 for any other key. A two-character key whose
// code is 16-53 is its own index; Alt+1..4 (codes 120-123) map to 26-29, Alt+5..9
// (124-128) to 39-43, Alt+0, minus, equals (129-131) to 51-53.
int AltKeyIndex(const std::string& key);

// The macro text a field's text defines for Alt-F10 with the cursor at position pos:
// the text with trailing blanks removed when it reaches the cursor (at least pos - 1
// characters), otherwise the field's first pos - 1 characters, blanks included; then "<";
// blank-padded (or cut) to 78 characters, control bytes made blanks.
std::string MacroTextFromField(std::string_view editText, int pos);

// A 78-character macro text with every control byte (code below 31) made a blank.
std::string SanitiseMacroText(std::string_view text);

// The 81-byte record of a 78-character macro text.
std::string AltKeyRecord(std::string_view text78);

enum class AltKeysLoad {
    Loaded,       // a complete file was read
    Initialised,  // the file was missing or short and now holds 38 empty keys
    Unavailable,  // the file could not be written or read; every key is empty
};

// Fills prog.AltKeyTable from ALTKEYS.DT5 in prog.CurrentDir, initialising the file first
// when it is missing or shorter than 3078 bytes.
AltKeysLoad LoadAltKeys(Program& prog);

// Stores a 78-character macro text under key index 16-53: into prog.AltKeyTable and into
// ALTKEYS.DT5 at once (in place when the file is complete, otherwise the whole table is
// written as a new complete file). False when the file could not be written; the table
// holds the text either way.
bool StoreAltKey(Program& prog, int keyIndex, std::string_view text78);

}  // namespace sx
