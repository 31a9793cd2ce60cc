/*
 * Reads the parsed GEDCOM tree into Drafts. Each INDI and FAM record gets one draft, in file
 * order, holding the kept lines as strings, node pointers and draft indices, and each source
 * record gets its text. DraftReader indexes all records and their labels first, then reads people,
 * then families, then source records, and finally reports note records that nothing referred to.
 * Lines without a field go to the log as losses. Broken pointers, repeated labels and duplicate
 * links go to the log as faults.
 */
#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_drafts.h"
#include "gedcom/gedcom_fields.h"
#include "gedcom/gedcom_convert.h"

namespace sx::gedcom {

// Only ASCII letters are raised; other bytes, including UTF-8 sequences, pass unchanged.
std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return u;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Builds a one-line summary for log entries. It takes the tag, then the pointer as "@X@" or else
// the value, then the TYPE, DATE and PLAC values, and for ADDR the address parts. Empty parts are
// skipped and blanks collapsed, so a DEAT with value "Y" and PLAC "Leeds" gives "DEAT Y Leeds".
std::string Describe(const GedcomNode& n) {
    std::string s = n.tag;
    auto add = [&](std::string_view v) {
        if (!v.empty()) s += " " + CollapseBlanks(v);
    };
    add(n.pointer.empty() ? n.value : "@" + n.pointer + "@");
    add(n.ChildValue("TYPE"));
    add(n.ChildValue("DATE"));
    add(n.ChildValue("PLAC"));
    if (n.tag == "ADDR") {
        for (const char* part : {"ADR1", "ADR2", "ADR3", "CITY", "STAE", "POST", "CTRY"})
            add(n.ChildValue(part));
    }
    return s;
}

// Writes one loss entry per field, naming every character the CP437 conversion could not
// represent, such as 0x1F600 as "U+1F600" and 0x41 as "U+0041". Nothing is logged when the list is
// empty.
void LogMissing(const std::vector<char32_t>& missing, std::string_view utf8, int line,
                const std::string& who, ImportLog& log) {
    if (missing.empty()) return;
    std::string list;
    for (char32_t ch : missing) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
        list += (list.empty() ? "" : " ") + std::string(buf);
    }
    log.Loss(line, who + ": " + Quoted(CollapseBlanks(utf8)) +
                       ": characters without a CP437 form written as \"?\": " + list);
}

namespace {

// Tags that hold only housekeeping of the writing program.
bool IsHousekeeping(std::string_view tag) {
    // Lines with these tags are skipped silently wherever a record or sub-line is read.
    return tag == "CHAN" || tag == "RIN" || tag == "_UID" || tag == "UID" || tag == "_UPD" ||
           tag == "CREA" || tag == "EXID";
}

class DraftReader {
public:
    DraftReader(const GedcomFile& file, const NameKeyWords& words, ImportLog& log, Drafts& d)
        : file_(file), words_(words), log_(log), d_(d) {}

    // The order matters. All records are indexed before any is read, so that pointers to later
    // records resolve. Notes are marked used while people, families and source records are read,
    // and only after that are unused note records reported.
    void Run() {
        IndexRecords();
        for (PersonDraft& p : d_.people) ReadPerson(p);
        for (FamilyDraft& f : d_.families) ReadFamily(f);
        for (const GedcomNode* s : d_.sources) d_.sourceText.emplace(s, SourceRecordText(*s));
        for (const GedcomNode* n : noteRecords_) {
            if (!usedNotes_.count(n))
                log_.Loss(n->line, "note @" + n->label + "@ " + Quoted(CollapseBlanks(n->value)) +
                                       " is attached to nothing; not kept");
        }
    }

private:
    using LabelMap = std::unordered_map<std::string, std::pair<const GedcomNode*, int>>;

    // ---- Records and labels ----------------------------------------------------------

    void IndexRecords() {
        // Drafts are created in file order, so a person's or family's index is its position among
        // the INDI or FAM records. Sources and notes carry index 0 and are reached through their
        // node. Records of any other kind, except header and submitter records, are logged as
        // lost.
        for (const GedcomNode& r : file_.records) {
            if (r.tag == "INDI") {
                d_.people.push_back({});
                d_.people.back().node = &r;
                Label(r, indi_, static_cast<int>(d_.people.size()) - 1);
            } else if (r.tag == "FAM") {
                d_.families.push_back({});
                d_.families.back().node = &r;
                Label(r, fam_, static_cast<int>(d_.families.size()) - 1);
            } else if (r.tag == "SOUR") {
                Label(r, sour_, 0);
                d_.sources.push_back(&r);
            } else if (r.tag == "NOTE" || r.tag == "SNOTE") {
                Label(r, note_, 0);
                noteRecords_.push_back(&r);
            } else if (r.tag == "HEAD" || r.tag == "SUBM" || r.tag == "SUBN") {
                // The header and the submitter describe the file, not the family.
            } else {
                log_.Loss(r.line, "record " + Describe(r) + LabelText(r) + " not kept");
            }
        }
    }

    static std::string LabelText(const GedcomNode& r) {
        return r.label.empty() ? std::string() : " @" + r.label + "@";
    }

    template <typename Map>
    void Label(const GedcomNode& r, Map& map, int index) {
        if (r.label.empty()) return;
        // labels_ is shared by every record kind, so a label repeated on a record of another kind
        // is also refused. The repeated record keeps its draft but cannot be linked to, and the
        // fault quotes the first record's line.
        if (!labels_.emplace(r.label, r.line).second) {
            log_.Fault(r.line, "label @" + r.label + "@ is used again (first on line " +
                                   std::to_string(labels_[r.label]) +
                                   "); links go to the first record");
            return;
        }
        map.emplace(r.label, std::make_pair(&r, index));
    }

    // The index a pointer leads to in `map`, or -1 (logged when the pointer is dangling).
    template <typename Map>
    int Resolve(const GedcomNode& n, const Map& map, const std::string& who, const char* kind) {
        // An empty or VOID pointer gives no link. Only a plain value in place of a pointer is
        // reported; VOID passes silently. A found pointer returns the draft index stored by Label.
        if (n.pointer.empty() || n.pointer == "VOID") {
            if (n.pointer.empty() && !n.value.empty()) {
                log_.Fault(n.line, who + ": " + n.tag + " " + Quoted(n.value) +
                                       " is not a pointer; not read");
            }
            return -1;
        }
        auto it = map.find(n.pointer);
        if (it == map.end()) {
            log_.Fault(n.line, who + ": " + n.tag + " points to @" + n.pointer + "@, which is no " +
                                   kind + " record of the file; link not made");
            return -1;
        }
        return it->second.second;
    }

    const GedcomNode* ResolveNode(
        const GedcomNode& n,
        const std::unordered_map<std::string, std::pair<const GedcomNode*, int>>& map,
        const std::string& who, const char* kind) {
        // Resolve has already found the label in the map, so at cannot throw here.
        if (Resolve(n, map, who, kind) < 0) return nullptr;
        return map.at(n.pointer).first;
    }

    // ---- People ----------------------------------------------------------------------

    static std::string PlainName(std::string_view gedcomName) {
        // Slashes around the surname become blanks, so "Ann /Lee/" gives "Ann Lee".
        std::string s(gedcomName);
        std::replace(s.begin(), s.end(), '/', ' ');
        return CollapseBlanks(s);
    }

    void ReadPerson(PersonDraft& p) {
        const GedcomNode& r = *p.node;
        const GedcomNode* nameNode = r.Child("NAME");
        // who starts every log entry for the person, as in "@I1@ Ann Lee", or "INDI" when the
        // record has no label.
        p.who = (r.label.empty() ? std::string("INDI") : "@" + r.label + "@") +
                (nameNode ? " " + PlainName(NameValue(*nameNode)) : std::string());
        // Checked before the loop, so a BAPM is lost whenever the record has a CHR, even a CHR
        // that comes after it.
        const bool hasChr = r.Child("CHR") != nullptr;
        for (const GedcomNode& c : r.children) {
            const std::string& t = c.tag;
            // Each child line goes to one reader. An EVEN whose TYPE, blank-collapsed and
            // case-folded, equals kFifthEventType fills the fifth event. Any other EVEN or unknown
            // tag is lost, though its citations are kept.
            if (t == "NAME")
                ReadName(p, c);
            else if (t == "SEX")
                ReadSex(p, c);
            else if (t == "BIRT")
                ReadEvent(p, c, kEventBirth);
            else if (t == "CHR")
                ReadEvent(p, c, kEventChristening);
            else if (t == "BAPM" && !hasChr)
                ReadEvent(p, c, kEventChristening);
            else if (t == "DEAT")
                ReadEvent(p, c, kEventDeath);
            else if (t == "BURI")
                ReadEvent(p, c, kEventBurial);
            else if (t == "EVEN" &&
                     Upper(CollapseBlanks(c.ChildValue("TYPE"))) == Upper(kFifthEventType))
                ReadEvent(p, c, kEventFifth);
            else if (t == "OCCU")
                ReadOccupation(p, c);
            else if (t == "REFN")
                ReadReference(p, c);
            else if (t == "FAMC")
                ReadLink(p, c, p.parents, p.parentLines);
            else if (t == "FAMS")
                ReadLink(p, c, p.own, p.ownLines);
            else if (t == "NOTE" || t == "SNOTE")
                ReadNote(p.notes, c, p.who);
            else if (t == "TITL")
                ReadTitle(p, c);
            else if (t == "SOUR")
                ReadCitation(p.citations, c, p.who);
            else if (t == "ADDR")
                ReadAddress(p, c);
            else if (t == "RESI")
                ReadResidence(p, c);
            else if (IsHousekeeping(t))
                continue;
            else
                LoseNode(p, c);
        }
    }

    // A fact the person record has no field for; its citations are kept.
    void LoseNode(PersonDraft& p, const GedcomNode& c) {
        // Only citations directly under the lost line are kept.
        log_.Loss(c.line, p.who + ": " + Describe(c) + " not kept");
        CollectCitations(p.citations, c, p.who);
    }

    void CollectCitations(std::vector<Citation>& into, const GedcomNode& n,
                          const std::string& who) {
        for (const GedcomNode& c : n.children) {
            if (c.tag == "SOUR") ReadCitation(into, c, who);
        }
    }

    static std::string NameValue(const GedcomNode& n) {
        // A blank value falls back to the parts: GIVN "Ann" and SURN "Lee" give "Ann /Lee/".
        // Without a surname, the given name alone is returned.
        if (!CollapseBlanks(n.value).empty()) return n.value;
        std::string given = n.ChildValue("GIVN"), surname = n.ChildValue("SURN");
        if (surname.empty()) return given;
        return given + " /" + surname + "/";
    }

    void ReadName(PersonDraft& p, const GedcomNode& c) {
        const std::string value = NameValue(c);
        // Only the first non-blank name is kept. A later name is logged as lost, a blank one is
        // dropped silently, and both keep their citations.
        if (!p.name.empty() || CollapseBlanks(value).empty()) {
            if (!CollapseBlanks(value).empty())
                log_.Loss(c.line,
                          p.who + ": second name " + Quoted(PlainName(value)) + " not kept");
            CollectCitations(p.citations, c, p.who);
            return;
        }
        std::vector<char32_t> missing;
        FittedText name = NameField(value, words_, &missing);
        LogMissing(missing, value, c.line, p.who, log_);
        if (name.cut) {
            log_.Loss(c.line, p.who + ": name " + Quoted(PlainName(value)) + " is longer than " +
                                  std::to_string(kNameWidth) + " characters; kept as " +
                                  Quoted(name.text));
        }
        // An empty fitted name is stored as a single blank. This keeps p.name non-empty, so any
        // later NAME counts as a second name.
        p.name = name.text.empty() ? std::string(" ") : name.text;
        for (const GedcomNode& s : c.children) {
            const std::string& t = s.tag;
            // Name parts are skipped because the name value already holds them, or NameValue built
            // it from them.
            if (t == "GIVN" || t == "SURN" || t == "NPFX" || t == "NSFX" || t == "SPFX" ||
                t == "TYPE" || IsHousekeeping(t))
                continue;
            if (t == "SOUR")
                ReadCitation(p.citations, s, p.who);
            else if (t == "NOTE" || t == "SNOTE")
                ReadNote(p.notes, s, p.who);
            else
                log_.Loss(s.line, p.who + ": " + Describe(s) + " of the name not kept");
        }
    }

    // A title is kept as the name (when the name is empty) or in a message line.
    void ReadTitle(PersonDraft& p, const GedcomNode& c) {
        // Titles are kept blank-collapsed, with their line; blank ones are dropped without a log
        // entry.
        if (!CollapseBlanks(c.value).empty()) p.titles.push_back({c.line, CollapseBlanks(c.value)});
        CollectCitations(p.citations, c, p.who);
        LoseSubLines(c, p.who, " of the title");
    }

    void ReadSex(PersonDraft& p, const GedcomNode& c) {
        const std::string v = Upper(CollapseBlanks(c.value));
        // The value is case-folded, so "m" counts as M. The first M or F wins, a repeat of the
        // same sex is silent, and U or an empty value is ignored.
        if (v == "M" || v == "F") {
            if (p.sex.empty())
                p.sex = v;
            else if (p.sex != v)
                log_.Loss(c.line, p.who + ": second sex " + v + " not kept");
        } else if (!v.empty() && v != "U") {
            log_.Loss(c.line,
                      p.who + ": sex " + Quoted(c.value) + " not kept (the record holds M or F)");
        }
        CollectCitations(p.citations, c, p.who);
        LoseSubLines(c, p.who, " of the sex");
    }

    // Sub-lines without a field (citations are read by the caller).
    void LoseSubLines(const GedcomNode& n, const std::string& who, const std::string& of) {
        for (const GedcomNode& s : n.children) {
            if (s.tag != "SOUR" && !IsHousekeeping(s.tag))
                log_.Loss(s.line, who + ": " + Describe(s) + of + " not kept");
        }
    }

    void ReadEvent(PersonDraft& p, const GedcomNode& c, int slot) {
        // slot indexes p.events, one entry per event kind. The first line of a kind wins; a later
        // one is lost, with its citations kept.
        Event& e = p.events[static_cast<std::size_t>(slot)];
        if (e.node) {
            LoseNode(p, c);
            return;
        }
        e.node = &c;
        ReadEventDetails(e, c, p.who, p.citations, &p.notes);
    }

    void ReadEventDetails(Event& e, const GedcomNode& c, const std::string& who,
                          std::vector<Citation>& citations, std::vector<Note>* notes) {
        for (const GedcomNode& s : c.children) {
            const std::string& t = s.tag;
            if (t == "DATE") {
                // The date text is kept as written. The place is kept as its node, and a FORM
                // under it is accepted without a note.
                e.date = s.value;
                for (const GedcomNode& d : s.children)
                    log_.Loss(d.line, who + ": " + Describe(d) + " of the date not kept");
            } else if (t == "PLAC") {
                e.place = &s;
                for (const GedcomNode& d : s.children) {
                    if (d.tag != "FORM")
                        log_.Loss(d.line, who + ": " + Describe(d) + " of the place not kept");
                }
            } else if (t == "SOUR") {
                ReadCitation(citations, s, who);
            } else if ((t == "NOTE" || t == "SNOTE") && notes) {
                ReadNote(*notes, s, who);
            } else if (t == "TYPE" || IsHousekeeping(t)) {
                continue;
            } else {
                log_.Loss(s.line, who + ": " + Describe(s) + " of " + c.tag + " not kept");
            }
        }
        // An event's own value is lost unless it is blank or "Y"; an EVEN's value is not checked
        // here.
        if (c.tag != "EVEN" && !CollapseBlanks(c.value).empty() &&
            Upper(CollapseBlanks(c.value)) != "Y") {
            log_.Loss(c.line, who + ": text " + Quoted(c.value) + " of " + c.tag + " not kept");
        }
    }

    void ReadOccupation(PersonDraft& p, const GedcomNode& c) {
        if (p.occupation) {
            LoseNode(p, c);
            return;
        }
        // The node is kept whole; only its citations and notes are read now.
        p.occupation = &c;
        for (const GedcomNode& s : c.children) {
            if (s.tag == "SOUR")
                ReadCitation(p.citations, s, p.who);
            else if (s.tag == "NOTE" || s.tag == "SNOTE")
                ReadNote(p.notes, s, p.who);
            else if (!IsHousekeeping(s.tag) && s.tag != "TYPE")
                log_.Loss(s.line, p.who + ": " + Describe(s) + " of the occupation not kept");
        }
    }

    void ReadReference(PersonDraft& p, const GedcomNode& c) {
        // referenceLine 0 means no REFN yet, since file lines start at 1. The first REFN wins, and
        // its sub-lines are not examined.
        if (p.referenceLine != 0) {
            log_.Loss(c.line, p.who + ": second reference " + Quoted(c.value) + " not kept");
            return;
        }
        p.reference = c.value;
        p.referenceLine = c.line;
    }

    void ReadLink(PersonDraft& p, const GedcomNode& c, std::vector<int>& list,
                  std::vector<int>& lines) {
        const int f = Resolve(c, fam_, p.who, "family");
        if (f < 0) return;
        // The same family twice in one list is a fault. The list and its line vector stay
        // parallel, with one line per index.
        if (std::find(list.begin(), list.end(), f) != list.end()) {
            log_.Fault(c.line, p.who + ": " + c.tag + " @" + c.pointer + "@ given twice");
            return;
        }
        list.push_back(f);
        lines.push_back(c.line);
        for (const GedcomNode& s : c.children) {
            if (s.tag == "PEDI" || s.tag == "_FREL" || s.tag == "_MREL") {
                const std::string v = Upper(CollapseBlanks(s.value));
                // A pedigree that is blank, BIRTH or NATURAL is accepted; any other value, such as
                // ADOPTED, is logged as lost.
                if (v.empty() || v == "BIRTH" || v == "NATURAL") continue;
            }
            if (IsHousekeeping(s.tag)) continue;
            log_.Loss(s.line,
                      p.who + ": " + Describe(s) + " of the link to @" + c.pointer + "@ not kept");
        }
    }

    void ReadNote(std::vector<Note>& notes, const GedcomNode& c, const std::string& who) {
        // A pointer note takes the record's text and marks the record used. An inline note keeps
        // its own value, and an empty inline note is dropped.
        if (!c.pointer.empty()) {
            const GedcomNode* r = ResolveNode(c, note_, who, "note");
            if (r) {
                usedNotes_.insert(r);
                notes.push_back({c.line, r->value});
            }
        } else if (!c.value.empty()) {
            notes.push_back({c.line, c.value});
        }
    }

    void ReadCitation(std::vector<Citation>& into, const GedcomNode& c, const std::string& who) {
        Citation cit;
        cit.line = c.line;
        if (!c.pointer.empty()) {
            cit.source = ResolveNode(c, sour_, who, "source");
            if (!cit.source) return;
        } else {
            cit.text = c.value;
            // An empty inline citation or a dangling source pointer adds nothing; Resolve has
            // already logged the pointer.
            if (CollapseBlanks(cit.text).empty()) return;
        }
        cit.page = CollapseBlanks(c.ChildValue("PAGE"));
        // A citation with the same source node, text and page as one already in the list is
        // dropped silently, before its sub-lines are examined, so their losses are not logged
        // again.
        const bool repeated = std::any_of(into.begin(), into.end(), [&](const Citation& o) {
            return o.source == cit.source && o.text == cit.text && o.page == cit.page;
        });
        if (repeated) return;
        for (const GedcomNode& s : c.children) {
            if (s.tag == "PAGE" || IsHousekeeping(s.tag)) continue;
            std::string what = Describe(s);
            // A DATA line is logged in one entry with its children appended, such as "DATA, TEXT
            // abc".
            if (s.tag == "DATA") {
                for (const GedcomNode& d : s.children) what += ", " + Describe(d);
            }
            log_.Loss(s.line,
                      who + ": " + what + " of the citation " +
                          (cit.source ? "@" + c.pointer + "@" : Quoted(CollapseBlanks(cit.text))) +
                          " not kept");
        }
        into.push_back(std::move(cit));
    }

    void ReadAddress(PersonDraft& p, const GedcomNode& c) {
        // Only the first address is kept, whether it comes from ADDR or from an ADDR under RESI.
        if (p.address) {
            log_.Loss(c.line,
                      p.who + ": second address " + Quoted(CollapseBlanks(c.value)) + " not kept");
            return;
        }
        p.address = &c;
    }

    // A residence gives the person's address; its date and place have no field.
    void ReadResidence(PersonDraft& p, const GedcomNode& c) {
        // A RESI with any value, or with any sub-line other than ADDR, SOUR and housekeeping (such
        // as DATE, PLAC or NOTE), becomes one loss entry. Describe fills that entry with the
        // residence's date and place.
        bool lost = !CollapseBlanks(c.value).empty();
        for (const GedcomNode& s : c.children) {
            if (s.tag == "ADDR")
                ReadAddress(p, s);
            else if (s.tag == "SOUR")
                ReadCitation(p.citations, s, p.who);
            else if (!IsHousekeeping(s.tag))
                lost = true;
        }
        if (lost) log_.Loss(c.line, p.who + ": " + Describe(c) + " not kept");
    }

    // ---- Families --------------------------------------------------------------------

    void ReadFamily(FamilyDraft& f) {
        const GedcomNode& r = *f.node;
        f.who = r.label.empty() ? std::string("FAM") : "@" + r.label + "@";
        for (const GedcomNode& c : r.children) {
            const std::string& t = c.tag;
            if (t == "HUSB" || t == "WIFE") {
                // slot aliases the husband or wife index. A value of 0 or more counts as filled,
                // so the first HUSB or WIFE wins.
                int& slot = t == "HUSB" ? f.husband : f.wife;
                const int person = Resolve(c, indi_, f.who, "individual");
                if (person < 0) continue;
                if (slot >= 0) {
                    log_.Fault(c.line,
                               f.who + ": second " + t + " @" + c.pointer + "@; link not made");
                    continue;
                }
                // One person cannot hold both roles: a WIFE pointing to the husband already read
                // is refused, and vice versa.
                if (person == (t == "HUSB" ? f.wife : f.husband)) {
                    log_.Fault(c.line, f.who + ": @" + c.pointer + "@ is both husband and wife; " +
                                           t + " link not made");
                    continue;
                }
                slot = person;
                (t == "HUSB" ? f.husbandLine : f.wifeLine) = c.line;
                LoseSubLines(c, f.who, " of " + t + " @" + c.pointer + "@");
            } else if (t == "CHIL") {
                const int child = Resolve(c, indi_, f.who, "individual");
                if (child < 0) continue;
                // Duplicate children are refused; children and childLines stay parallel.
                if (std::find(f.children.begin(), f.children.end(), child) != f.children.end()) {
                    log_.Fault(c.line, f.who + ": child @" + c.pointer + "@ listed twice");
                    continue;
                }
                f.children.push_back(child);
                f.childLines.push_back(c.line);
                for (const GedcomNode& s : c.children) {
                    const std::string v = Upper(CollapseBlanks(s.value));
                    if ((s.tag == "_FREL" || s.tag == "_MREL" || s.tag == "PEDI") &&
                        (v.empty() || v == "NATURAL" || v == "BIRTH"))
                        continue;
                    log_.Loss(s.line, f.who + ": " + Describe(s) + " of child @" + c.pointer +
                                          "@ not kept");
                }
            } else if (t == "MARR" && !f.marriage.node) {
                // Only the first MARR is read; a second one falls through to the final branch and
                // is lost. Notes under the event are also passed to LoseNotes, because the
                // marriage has no note field.
                f.marriage.node = &c;
                ReadEventDetails(f.marriage, c, f.who, f.citations, nullptr);
                LoseNotes(f, c);
            } else if (t == "EVEN" && !f.second.node &&
                       Upper(CollapseBlanks(c.ChildValue("TYPE"))) == Upper(kSecondDateType)) {
                f.second.node = &c;
                ReadEventDetails(f.second, c, f.who, f.citations, nullptr);
                LoseNotes(f, c);
            } else if (t == "SOUR") {
                ReadCitation(f.citations, c, f.who);
            } else if (IsHousekeeping(t)) {
                continue;
            } else {
                // Family-level notes are logged with their text, which also marks a note record
                // used. Citations under any lost line are still gathered.
                log_.Loss(c.line,
                          f.who + ": " +
                              (t == "NOTE" || t == "SNOTE" ? "note " + NoteText(c) : Describe(c)) +
                              " not kept (a marriage record has no field for it)");
                CollectCitations(f.citations, c, f.who);
            }
        }
    }

    // Marks a referenced note record used, so a note lost here is not reported again as attached
    // to nothing. A dangling pointer is shown as "@X@" without a fault.
    std::string NoteText(const GedcomNode& c) {
        if (c.pointer.empty()) return Quoted(CollapseBlanks(c.value));
        auto it = note_.find(c.pointer);
        if (it == note_.end()) return "@" + c.pointer + "@";
        usedNotes_.insert(it->second.first);
        return Quoted(CollapseBlanks(it->second.first->value));
    }

    void LoseNotes(FamilyDraft& f, const GedcomNode& event) {
        for (const GedcomNode& s : event.children) {
            if (s.tag == "NOTE" || s.tag == "SNOTE")
                log_.Loss(s.line,
                          f.who + ": note " + NoteText(s) + " of " + event.tag + " not kept");
        }
    }
    // The title is the first non-blank of TITL, ABBR and TEXT, else the label, and AUTH and PUBL
    // follow after "; ". TITL "Parish register" with PUBL "County office" gives "Parish register;
    // County office".
    std::string SourceRecordText(const GedcomNode& s) {
        std::string title = s.ChildValue("TITL");
        if (CollapseBlanks(title).empty()) title = s.ChildValue("ABBR");
        bool textUsed = false;
        if (CollapseBlanks(title).empty()) {
            title = s.ChildValue("TEXT");
            // textUsed keeps the TEXT line from being logged as lost once it has served as the
            // title.
            textUsed = true;
        }
        if (CollapseBlanks(title).empty()) title = "@" + s.label + "@";
        std::string text = CollapseBlanks(title);
        for (const char* tag : {"AUTH", "PUBL"}) {
            const std::string v = CollapseBlanks(s.ChildValue(tag));
            if (!v.empty()) text += "; " + v;
        }
        const std::string who = "source @" + s.label + "@";
        // Every other child, notes included, is logged as lost.
        for (const GedcomNode& c : s.children) {
            const std::string& t = c.tag;
            if (t == "TITL" || t == "AUTH" || t == "PUBL" || t == "ABBR" || IsHousekeeping(t) ||
                (t == "TEXT" && textUsed))
                continue;
            log_.Loss(c.line,
                      who + ": " +
                          (t == "NOTE" || t == "SNOTE" ? "note " + NoteText(c) : Describe(c)) +
                          " not kept");
        }
        return text;
    }

    const GedcomFile& file_;
    const NameKeyWords& words_;
    ImportLog& log_;
    Drafts& d_;
    // Note records in file order, kept for the report of unused notes at the end of Run.
    std::vector<const GedcomNode*> noteRecords_;
    // Note records reached through a pointer, by ReadNote or NoteText.
    std::unordered_set<const GedcomNode*> usedNotes_;
    std::unordered_map<std::string, int> labels_;  // label -> line of its record
    // Each maps a label to its record node and draft index; the index is 0 for sources and notes.
    LabelMap indi_, fam_, sour_, note_;
};

}  // namespace

// The reader fills d through its reference and lives only for this call.
Drafts ReadDrafts(const GedcomFile& file, const NameKeyWords& words, ImportLog& log) {
    Drafts d;
    DraftReader(file, words, log, d).Run();
    return d;
}

}  // namespace sx::gedcom
