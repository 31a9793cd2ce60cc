/*
 * Runs the import as a fixed sequence over one Drafts value. The reader's problems enter the log
 * first, then drafts are read, links completed and limited, ancestor loops reported, and records
 * built. The counts are the sizes of the draft lists.
 */
#include "gedcom/gedcom_convert.h"

#include "gedcom/gedcom_drafts.h"

namespace sx {

GedcomConversion ConvertGedcom(const GedcomFile& file, const NameKeyWords& words) {
    GedcomConversion out;
    for (const GedcomProblem& p : file.problems) out.log.Fault(p.line, p.text);
    gedcom::Drafts drafts = gedcom::ReadDrafts(file, words, out.log);
    gedcom::CompleteLinks(drafts, out.log);
    gedcom::LimitLinks(drafts, out.log);
    gedcom::ReportAncestorLoops(drafts, out.log);
    gedcom::BuildRecords(drafts, words, out.log, out.records);
    out.individuals = static_cast<int>(drafts.people.size());
    out.families = static_cast<int>(drafts.families.size());
    return out;
}

}  // namespace sx
