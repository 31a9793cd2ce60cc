// Shapes GEDCOM values into the fixed-width CP437 fields of the data files: the person's
// 40-character name with surname marks, place names of 40 characters, and notes as
// message lines of 78 characters.
//
// Name field: given names first, surname last, as GEDCOM writes them ("John /Smith/ Jr."
// gives "John Smith Jr."). The surname goes between the surname marks only where the name
// key would not find the same surname without them (a leading surname, a surname of
// several words the key does not take whole, a last word the key rule skips), so that the
// export, which writes the surname the key finds, gives the same field back. A name too long for the field loses middle given names first,
// then the words after the surname, then is cut.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/name_key.h"

namespace sx {

inline constexpr std::size_t kNameWidth = 40;
inline constexpr std::size_t kPlaceWidth = 40;
inline constexpr std::size_t kMessageWidth = 78;
inline constexpr std::size_t kDateWidth = 15;
// A GEDCOM title (TITL) kept in a message line begins with this; the export writes the
// leading message lines that begin with it back as titles.
inline constexpr std::string_view kTitlePrefix = "Title: ";

struct FittedText {
    std::string text;  // CP437, at most the field width, no trailing blanks
    bool cut = false;  // something of the value did not fit
};

// `gedcomName` is a NAME value in UTF-8 (surname between slashes). Characters CP437 lacks
// become their closest letters; those without one become "?" and go to `missing`.
FittedText NameField(std::string_view gedcomName, const NameKeyWords& words,
                     std::vector<char32_t>* missing = nullptr);

// A CP437 place name fitted to 40 characters: a longer one is cut after the last whole
// part (parts are separated by commas) that fits, or at 40 characters.
FittedText PlaceField(std::string_view place);

// CP437 text as message lines: its own lines ("\n"), each wrapped at blanks to at most
// 78 characters (a word longer than a line is cut into pieces). Trailing blanks are
// removed; empty lines are kept.
std::vector<std::string> MessageLines(std::string_view text);

// A CP437 GEDCOM date fitted to the 15-character date field. The escape of the default
// (Gregorian) calendar is dropped; a range too long for the field ("BET 1899 AND 1905",
// "FROM 1899 TO 1905") is written as "1899-1905" (`reshaped`); what still does not fit
// is cut.
struct FittedDate {
    std::string text;
    bool reshaped = false;
    bool cut = false;
};
FittedDate DateField(std::string_view date);

// The GEDCOM form of a stored date: a range "A-B" of two dates with years becomes
// "BET A AND B"; any other date is written as stored.
std::string GedcomDate(std::string_view stored);

// Blanks, tabs and line ends at both ends removed; inner runs of them made one blank.
std::string CollapseBlanks(std::string_view text);

}  // namespace sx
