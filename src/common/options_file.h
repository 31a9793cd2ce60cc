// The options file SXOPTION.DT5 in the program's current directory: reading it into the
// option variables (options.h), rewriting it, creating it with defaults, writing the
// remembered destination byte, and sending a printer code group.
//
// Byte layout (1980 bytes, 146 lines at fixed offsets; keywords are never compared):
//   each line: keyword padded to 5 | "=" | value | padding blanks | CR LF
//   lines   1-54  11 bytes at (n-1)*11         value 3
//   lines  55-63  22 bytes at 594+(n-55)*22    value 11, then 3 blanks
//   lines  64-68  66 bytes at 792+(n-64)*66    value 42, then 16 blanks
//   lines 69-146  11 bytes at 1122+(n-69)*11   value 3
// Value formats: numbers right-aligned in 3 ("  3", " 35", "255"); printer codes
// (Comp/Reg/Bold/Boff/Supr/SupX) as digits and one blank, cut to 3 and right-aligned
// (" 5 ", "27 ", "100"); character codes (Horz/Vert/Cor./Right/Down/Vbar) as digits and
// two blanks cut to 3 ("5  ", "27 ", "196"); Last1/Last2/NoMes right-aligned in 3;
// Othr1-5/OthrM left-aligned in 11; PathF/Init1-3 left-aligned in 42; filler lines
// "Othr " with blanks. Byte 1975 (the first value byte of line 146) holds the remembered
// report destination letter; WriteOptions leaves it blank.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/options.h"
#include "platform/byte_sink.h"

namespace sx {

struct Program;
struct LanguageTexts;

inline constexpr std::size_t kOptionsFileSize = 1980;
inline constexpr std::size_t kDestinationByteOffset = 1975;
inline constexpr int kOptionsLineCount = 146;
inline constexpr const char* kOptionsFileName = "SXOPTION.DT5";

enum class OptionsFileStatus {
    Ok,
    Missing,      // no SXOPTION.DT5 in the current directory
    WrongLength,  // not 1980 bytes: the callers create a new one
    ReadFailed,   // exists with the right length but cannot be read
    WriteFailed,  // the new file could not be written; the old one is untouched
};

// Where the options file of this program run lives (an existing file of the same name in
// another letter case is used).
std::filesystem::path OptionsFilePath(const Program& prog);

// Missing, WrongLength or Ok, without reading the contents.
OptionsFileStatus CheckOptionsFile(const Program& prog);

// Loads every option from the file. Number values are read the tolerant way
// (ParseInteger); NUMBR 0 becomes 35, empty Last1/Last2/NoMes become "[", "]", "#".
// Sets DataB, LineEnd, DataPath and StoredDestination. A file that is missing or not
// 1980 bytes long changes nothing and gives its status.
OptionsFileStatus ReadOptions(Program& prog);

// Rewrites the whole file from memory (crash-safe: temporary file, flush, rename).
// Afterwards DataB is FormB, LineEnd is CR LF and DataPath is PathF trimmed on the right.
OptionsFileStatus WriteOptions(Program& prog);

// Asks the colour question (unless the display is monochrome) and the data path, sets
// every option to its default and writes a new file.
OptionsFileStatus CreateOptionsFile(Program& prog);

// Writes the remembered destination letter (or a blank) as the single byte 1975 of an
// existing 1980-byte options file: one positioned write of one byte, flushed, so the file
// is never short. Returns false when the file is missing, of another length, or the
// write fails.
bool WriteDestinationByte(const Program& prog, char letter);

// Sends printer code group 1 (Reg), 2 (Comp), 3 (Bold) or 4 (Boff): nothing when the
// group's first code is 0 or less; otherwise each code from 0 to 255 as one byte, codes
// outside that range skipped. Other group numbers send nothing. Returns false when the
// output refused the bytes.
bool SendCodeGroup(const Program& prog, int group, ByteSink& out);

// The file image of a set of options (exactly 1980 bytes, line 146's value blank).
std::string EncodeOptions(const Options& options);
// Reads a 1980-byte file image into options (the rules of ReadOptions). Returns false,
// changing nothing, when the image has another length.
bool DecodeOptions(std::string_view image, Options& options);
// Every option to its default: the colour-screen colours (3, 1, 7) when colour is true,
// else the monochrome ones (7, 0, 15); Othr1-5 and OthrM from texts 100-105; PathF and
// Init1-3 empty.
void SetDefaultOptions(Options& options, bool colour, const LanguageTexts& texts);

}  // namespace sx
