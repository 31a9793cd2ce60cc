// Turns a read GEDCOM file into the records of a data set, in memory.
//
// Individuals become people (numbered 1.. in file order), families become marriages
// (1.. in file order). Places, sources and mailing addresses get their numbers in the
// order they are first needed, people first and marriages second, as the copying
// programs number them: places are shared by name (without regard to letter case),
// sources by their whole text. Sources that nobody cites follow, in file order.
//
// Person fields: name (gedcom_fields.h), reference (REFN, else the GEDCOM label), birth,
// christening (CHR, else BAPM), death and burial dates and places, the fifth event (an
// EVEN of type "Other event"), occupation, sex, up to six source citations with their
// pages as details, titles and notes as the seven message lines (titles first, each
// beginning "Title: "; a person whose name is empty takes the first title as the name),
// the first address (of the person or
// of a residence) as a mail record, parents' marriages (FAMC in file order, two at most)
// and own marriages (FAMS order, eight at most). Marriage fields: husband, wife, date and
// place of the marriage, the second date (an EVEN of type "Second event"), three source
// citations, children in family order (24 at most).
//
// Links are made in both directions; a link the file states in one direction only is
// completed and logged as a fault. What a field or list cannot hold is logged as a loss,
// and the other side of a dropped link is dropped too, so that the data set stays
// consistent.
#pragma once

#include "data/name_key.h"
#include "data/data_set_image.h"
#include "gedcom/gedcom_reader.h"
#include "gedcom/import_log.h"

namespace sx {

// The title of the EVEN that holds the person's fifth event, and of the one that holds a
// marriage's second date.
inline constexpr std::string_view kFifthEventType = "Other event";
inline constexpr std::string_view kSecondDateType = "Second event";

struct GedcomConversion {
    DataSetImage records;
    ImportLog log;
    int individuals = 0;  // INDI records read
    int families = 0;     // FAM records read
};

// The file's own problems (file.problems) are copied into the log as faults.
GedcomConversion ConvertGedcom(const GedcomFile& file, const NameKeyWords& words);

}  // namespace sx
