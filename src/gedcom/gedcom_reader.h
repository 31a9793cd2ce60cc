// GEDCOM lines and records: splits a decoded file into lines, reads each line's level,
// cross-reference label, tag and value, joins CONC/CONT continuations into the value
// they continue and builds the tree of records. Every fault of the file becomes a
// problem with its line number; reading never throws and never stops before the end of
// the file, except when the file does not begin like a GEDCOM file.
//
// Line form: level, blank, optional "@LABEL@" and blank, tag, optional blank and value.
// Lines end with CR LF, LF CR, CR or LF. Blank lines and leading blanks are tolerated.
// A value of the form "@X@" is a pointer; in any other value "@@" stands for "@".
// A CONT line continues its parent's value on a new line ("\n"), a CONC line continues
// it directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gedcom/gedcom_charset.h"

namespace sx {

struct GedcomNode {
    int line = 0;         // 1-based line of the file
    int level = 0;
    std::string label;    // cross-reference label without the "@" signs, or empty
    std::string tag;      // upper case
    std::string value;    // UTF-8, continuations joined
    std::string pointer;  // the label a pointer value points to, or empty
    std::vector<GedcomNode> children;

    // The first child with that tag, or nullptr.
    const GedcomNode* Child(std::string_view childTag) const;
    // The value of the first child with that tag, or "".
    std::string ChildValue(std::string_view childTag) const;
};

struct GedcomProblem {
    int line;
    std::string text;
};

struct GedcomFile {
    GedcomCharset charset = GedcomCharset::Utf8;
    std::vector<GedcomNode> records;  // level-0 records in file order; HEAD first, no TRLR
    std::vector<GedcomProblem> problems;
    bool trailerFound = false;        // the file ends with a 0 TRLR line
    int lineCount = 0;
    // Set when the file is not a GEDCOM file at all (nothing else is then read).
    std::string fatal;
};

// Reads decoded text (UTF-8).
GedcomFile ParseGedcom(std::string_view utf8);
// Detects the character set, decodes and reads; decoding notes become problems.
GedcomFile ReadGedcom(std::string_view bytes);

}  // namespace sx
