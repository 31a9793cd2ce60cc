// One ancestor's paragraph of the ahnentafel report, built from the person record, the
// marriages, the spouses and the places, in this order of pieces: number, name, code
// number, birth, occupation, marriages (not for a woman with one marriage: that one is
// told with her husband), the first word of the name before "died" when a spouse was
// named, death, burial, message lines and included text files; pieces are separated by
// one blank and the last "," becomes ".".
//
// Also the message lines written unformatted after the paragraph, and the text files that
// message lines beginning "$$" include. An included file is only ever opened as a plain
// file for reading (no device, directory or pipe).
//
// Owns nothing between calls; reads the person, marriage and location buffers (the person
// buffer holds a spouse afterwards).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reports/ahnentafel_settings.h"

namespace sx {

struct Aa5Program;
struct Program;

// True when the person record's name marks it as vacant: its first 10 characters,
// upper-cased, equal language text 65.
bool IsVacantPerson(const Program& prog, const std::string& personRecord);

// The character in front of person numbers (option NUMBR, "#" when 0 or out of range).
std::string NumberMark(const Program& prog);

// The name of place number (read into the location buffer), trimmed; blank when the
// number is 0 or has no record.
std::string PlaceName(Program& prog, std::int32_t number);

struct AhnentafelParagraph {
    std::string text;                    // the paragraph, trimmed on the right
    std::vector<std::int32_t> spouses;   // the spouses named in it
};

// Builds the paragraph of ahnentafel number k for the person record.
AhnentafelParagraph BuildParagraph(Aa5Program& prog, const AhnentafelSettings& settings, std::int64_t k,
                                   const std::string& personRecord);

// The lines of the message lines in the unformatted mode, each given to write in order
// (without the margin); stops early and returns false when write does.
bool ForEachUnformattedLine(Aa5Program& prog, const std::string& personRecord,
                            const std::function<bool(const std::string&)>& write);

}  // namespace sx
