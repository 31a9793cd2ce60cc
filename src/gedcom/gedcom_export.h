// Writes a data set as a GEDCOM 5.5.1 file in UTF-8 (lineage-linked form) that other
// family-history programs import.
//
// Person i becomes INDI @Ii@, marriage m FAM @Fm@, source s SOUR @Ss@; a submitter
// record @U1@ is written because the 5.5.1 header must name one. Per person: NAME
// (surname between slashes: the marked surname, else the word the name key takes as the
// surname), SEX, REFN (the reference), BIRT, CHR, DEAT, BURI and the fifth event (an
// EVEN of type "Other event") with DATE and PLAC, OCCU, the mail record as a RESI
// address, the leading message lines that begin "Title: " as TITL (not for a person
// without a name), the other message lines as one NOTE (a line per CONT), the citations as SOUR
// pointers with the detail as PAGE, FAMC (parents' marriage, then the second) and FAMS
// in slot order. Per marriage: HUSB, WIFE, MARR, the second date (an EVEN of type
// "Second event"), CHIL in family order, citations. Per source: TITL with the text.
//
// Text is converted from CP437; "@" in a value is written "@@"; a value longer than a
// line may hold is continued with CONC lines, never split beside a blank. Links to
// records the data set does not hold are left out and counted.
#pragma once

#include <string>

#include "data/name_key.h"
#include "data/data_set_image.h"

namespace sx {

struct GedcomExport {
    std::string text;        // the whole file, UTF-8, CR LF line ends
    int people = 0;
    int families = 0;
    int missingLinks = 0;    // links to records that do not exist, left out
};

GedcomExport ExportGedcom(const DataSetImage& data, const NameKeyWords& words);

// The NAME value of a stored (CP437) name, in UTF-8.
std::string GedcomName(std::string_view storedName, const NameKeyWords& words);

}  // namespace sx
