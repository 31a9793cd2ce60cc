// The settings of one ahnentafel report and the screen that asks for them: relationships
// (headings), message lines, print size, left margin, characters per line, lines per
// page, page numbers and the first page number, code numbers, occupation and its
// abbreviation. Every answer passes through the field editor, prefilled with the default
// of the report destination:
//
//   setting           P / A         B              D
//   print size        "C" (132)     "U" (9999)     not asked (79)
//   left margin       "5 "          "0 "           "0 "
//   lines per page    "57  "        "9999"         "20  "
//   page numbers      "Y"           "N"            not asked (off)
//
// Owns nothing beyond the settings value; the print-size answer sends its printer code
// group to the report channel at once.
#pragma once

#include <string>

namespace sx {

struct Aa5Program;
class ReportChannel;

enum class MessageLineMode { None, All, Starred, Unformatted };

struct AhnentafelSettings {
    bool relationships = true;
    MessageLineMode messages = MessageLineMode::None;
    int margin = 0;           // blanks in front of every line
    int width = 80;           // W: characters per line after the margin
    int linesPerPage = 60;    // L
    bool pageNumbers = false;
    int firstPage = 1;
    bool codeNumbers = false;
    bool occupation = false;
    std::string abbreviation = "occ.";

    std::string MarginText() const { return std::string(static_cast<std::size_t>(margin > 0 ? margin : 0), ' '); }
};

// The person count above which no page table is kept and no index is offered.
inline constexpr int kIndexPersonLimit = 7500;

// Clears the screen and asks every setting for the channel's destination. highestPerson
// decides the message about the index limit.
AhnentafelSettings AskAhnentafelSettings(Aa5Program& prog, ReportChannel& channel, std::int32_t highestPerson);

}  // namespace sx
