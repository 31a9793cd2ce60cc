/*
 * Turns the drafted people, families and sources into fixed-width CP437 records in the
 * DataSetImage, and logs as a loss every character, field part or citation that cannot be kept.
 * BuildRecords makes one RecordBuilder, which writes every person, then every family, then a
 * source record for each SOUR record. Places and source texts get numbers from the builder's maps
 * the first time they are met, so the order of calls in WritePerson and WriteFamily fixes that
 * numbering. Places are shared by collated name and sources by whole stored text, while each mail
 * address gets a record of its own.
 */
#include <algorithm>
#include <unordered_set>

#include "data/record_layout.h"
#include "platform/cp437.h"
#include "gedcom/gedcom_charset.h"
#include "gedcom/gedcom_drafts.h"
#include "gedcom/gedcom_fields.h"

namespace sx::gedcom {

namespace {

class RecordBuilder {
public:
    // Keeps references only, so the drafts, words, log and image must outlive the builder.
    RecordBuilder(const Drafts& d, const NameKeyWords& words, ImportLog& log, DataSetImage& out)
        : d_(d), words_(words), log_(log), out_(out) {}

    // UTF-8 to CP437; characters without a CP437 form are logged.
    std::string Cp437(std::string_view utf8, int line, const std::string& who) {
        std::vector<char32_t> missing;
        std::string text = Utf8ToCp437Closest(utf8, &missing);
        LogMissing(missing, utf8, line, who, log_);
        return text;
    }

    // Cuts to `width` bytes and logs both the whole text and the dropped tail in UTF-8; a 30-byte
    // text in a 24-wide field keeps bytes 0-23 and logs the last 6 as not kept.
    std::string Fit(std::string text, std::size_t width, int line, const std::string& who,
                    const char* what) {
        if (text.size() > width) {
            log_.Loss(line, who + ": " + what + " " + Quoted(Cp437ToUtf8(text)) + " cut to " +
                                std::to_string(width) + " characters: " +
                                Quoted(Cp437ToUtf8(text.substr(width))) + " not kept");
            text.resize(width);
        }
        return text;
    }

    std::string Date(std::string_view utf8, int line, const std::string& who) {
        FittedDate d = DateField(Cp437(utf8, line, who));
        // A reshaped date and a cut date are logged alike, quoting the file's own text rather than
        // the CP437 form.
        if (d.reshaped || d.cut) {
            log_.Loss(line, who + ": date " + Quoted(CollapseBlanks(utf8)) + " is longer than " +
                                std::to_string(kDateWidth) + " characters; kept as " +
                                Quoted(Cp437ToUtf8(d.text)));
        }
        return d.text;
    }

    std::int32_t PlaceNumber(const GedcomNode* place, const std::string& who) {
        // No PLAC node and a place whose fitted text is empty both give 0, the number for no
        // place.
        if (!place) return 0;
        FittedText fitted = PlaceField(Cp437(place->value, place->line, who));
        if (fitted.text.empty()) return 0;
        if (fitted.cut) {
            log_.Loss(place->line, who + ": place " + Quoted(CollapseBlanks(place->value)) +
                                       " cut to " + std::to_string(kPlaceWidth) +
                                       " characters: " + Quoted(fitted.text));
        }
        // Places that collate equal within the name field's width share one number, so a
        // difference past that width or one that Collate ignores does not make a second record.
        const std::string key = Collate(FitText(fitted.text, location::Name.width));
        auto it = places_.find(key);
        if (it != places_.end()) return it->second;
        // Numbers run 1, 2, 3 in first-met order because each new key adds exactly one map entry.
        const auto number = static_cast<std::int32_t>(places_.size() + 1);
        places_.emplace(key, number);
        std::string rec = BlankRecord(DataFile::Location);
        SetNumber(rec, location::Number, number);
        SetField(rec, location::Name, fitted.text);
        SetField(rec, location::UpkeepTextE, " ");
        SetField(rec, location::EndMark, "*");
        out_.locations.emplace(number, std::move(rec));
        return number;
    }

    // The stored text of a citation's source: the SOUR record's text (worked out once per
    // record) or the citation's own text, in CP437 and cut to the field.
    std::string SourceText(const Citation& c, const std::string& who) {
        // A SOUR record's text is worked out and logged once, under "source @label@" and the
        // record's own line; `d_.sourceText` must hold every cited source node, since `at` throws
        // otherwise.
        if (c.source) {
            auto known = sourceTextOf_.find(c.source);
            if (known != sourceTextOf_.end()) return known->second;
            const std::string label = "source @" + c.source->label + "@";
            std::string text =
                Fit(CollapseBlanks(Cp437(d_.sourceText.at(c.source), c.source->line, label)),
                    source::Text.width, c.source->line, label, "source text");
            sourceTextOf_.emplace(c.source, text);
            return text;
        }
        return Fit(CollapseBlanks(Cp437(c.text, c.line, who)), source::Text.width, c.line, who,
                   "source text");
    }

    // The number of the source record with that text, made when first needed.
    std::int32_t SourceNumber(const std::string& text) {
        // Unlike places, the key is the whole stored text with no collation, so texts differing
        // only in case get separate source records.
        auto it = sourceTexts_.find(text);
        if (it != sourceTexts_.end()) return it->second;
        const auto number = static_cast<std::int32_t>(sourceTexts_.size() + 1);
        sourceTexts_.emplace(text, number);
        std::string rec = BlankRecord(DataFile::Source);
        SetNumber(rec, source::Number, number);
        SetField(rec, source::Text, text);
        SetField(rec, source::UpkeepTextF, " ");
        SetField(rec, source::EndMark, "*");
        out_.sources.emplace(number, std::move(rec));
        return number;
    }

    // Citations that end up equal once stored (same source text, same detail) are stored
    // once.
    void WriteCitations(std::string& rec, const std::vector<Citation>& citations, int slots,
                        Field (*numberField)(int), Field (*detailField)(int),
                        const std::string& who) {
        // Every number slot is zeroed first, so slots left unused read as no source.
        for (int i = 0; i < slots; ++i) SetNumber(rec, numberField(i), 0);
        std::vector<std::pair<std::string, std::string>> stored;
        for (const Citation& c : citations) {
            std::string text = SourceText(c, who);
            // A citation whose text is blank takes no slot and is not logged.
            if (CollapseBlanks(text).empty()) continue;
            // The detail is fitted to the width of the slot it would take, capped at the last
            // slot, so that the duplicate test below compares stored forms; with 3 slots and 3
            // stored, slot 2's width is used.
            const Field detail = detailField(static_cast<int>(
                std::min<std::size_t>(stored.size(), static_cast<std::size_t>(slots - 1))));
            std::string page =
                Fit(Cp437(c.page, c.line, who), detail.width, c.line, who, "citation detail");
            // The duplicate test comes before the full test, so a repeat of a kept citation is
            // dropped silently even when every slot is taken.
            if (std::find(stored.begin(), stored.end(), std::make_pair(text, page)) != stored.end())
                continue;
            if (stored.size() == static_cast<std::size_t>(slots)) {
                log_.Loss(
                    c.line,
                    who + ": citation of " +
                        (c.source ? "@" + c.source->label + "@" : Quoted(CollapseBlanks(c.text))) +
                        (c.page.empty() ? "" : " (" + c.page + ")") +
                        " not kept (the record holds " + std::to_string(slots) + " citations)");
                continue;
            }
            const int slot = static_cast<int>(stored.size());
            // SourceNumber is called only for kept citations, so a text met only in dropped
            // citations gets no record here.
            SetNumber(rec, numberField(slot), SourceNumber(text));
            SetField(rec, detailField(slot), page);
            stored.emplace_back(std::move(text), std::move(page));
        }
    }

    // Gives 0 when there is no ADDR node or when no line remains after blank lines are dropped.
    std::int32_t MailNumber(const GedcomNode* addr, const std::string& who) {
        if (!addr) return 0;
        std::vector<std::string> lines;
        std::string joined;
        for (const std::string& l : MessageLines(addr->value)) {
            std::string line = CollapseBlanks(l);
            if (!line.empty()) {
                lines.push_back(line);
                joined += line + "\n";
            }
        }
        // Parts of the address that its text does not already hold.
        auto missingPart = [&](const char* tag) {
            std::string v = CollapseBlanks(addr->ChildValue(tag));
            return joined.find(v) == std::string::npos ? v : std::string();
        };
        for (const char* tag : {"ADR1", "ADR2", "ADR3"}) {
            std::string v = missingPart(tag);
            if (!v.empty()) lines.push_back(v);
        }
        // CITY, STAE and POST that remain share one line.
        std::string city = CollapseBlanks(missingPart("CITY") + " " + missingPart("STAE") + " " +
                                          missingPart("POST"));
        if (!city.empty()) lines.push_back(city);
        if (std::string v = missingPart("CTRY"); !v.empty()) lines.push_back(v);
        // Only children other than the seven address parts are logged; a part left out because the
        // text already holds it is not.
        for (const GedcomNode& c : addr->children) {
            static const std::unordered_set<std::string> kParts = {"ADR1", "ADR2", "ADR3", "CITY",
                                                                   "STAE", "POST", "CTRY"};
            if (!kParts.count(c.tag))
                log_.Loss(c.line, who + ": " + Describe(c) + " of the address not kept");
        }
        if (lines.empty()) return 0;
        // Each call makes a new record numbered one past those in the image, so two people with
        // the same address get two mail records.
        const auto number = static_cast<std::int32_t>(out_.mails.size() + 1);
        std::string rec = BlankRecord(DataFile::Mail);
        SetNumber(rec, mail::Number, number);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // With n lines allowed, lines n+1 onward are joined with " / " into a single loss
            // entry and dropped.
            if (i == static_cast<std::size_t>(mail::kAddressLineCount)) {
                std::string rest;
                for (std::size_t k = i; k < lines.size(); ++k)
                    rest += (rest.empty() ? "" : " / ") + lines[k];
                log_.Loss(addr->line, who + ": address lines " + Quoted(rest) +
                                          " not kept (the record holds " +
                                          std::to_string(mail::kAddressLineCount) + " lines)");
                break;
            }
            // Each kept line is fitted to its own field separately.
            const Field f = mail::AddressLine(static_cast<int>(i));
            SetField(
                rec, f,
                Fit(Cp437(lines[i], addr->line, who), f.width, addr->line, who, "address line"));
        }
        SetField(rec, mail::UpkeepTextG, " ");
        SetField(rec, mail::EndMark, "*");
        out_.mails.emplace(number, std::move(rec));
        return number;
    }

    // The message lines: the titles not taken as the name, then the notes, while there is
    // room. What was kept where is logged once for a person with titles.
    void WriteMessageLines(std::string& rec, const PersonDraft& p, std::size_t firstTitle,
                           std::string kept) {
        // `used` counts the message lines filled so far and is shared by titles and notes; `put`
        // returns the range [first, used) it filled, and once every line is taken, each later text
        // is logged whole as a loss.
        int used = 0;
        const auto put = [&](const std::string& text, int line, const char* what) {
            const int first = used;
            const std::vector<std::string> lines = MessageLines(Cp437(text, line, p.who));
            std::size_t i = 0;
            for (; i < lines.size() && used < person::kMessageLineCount; ++i) {
                SetField(rec, person::MessageLine(used++), lines[i]);
            }
            if (i < lines.size()) {
                std::string rest;
                for (std::size_t k = i; k < lines.size(); ++k)
                    rest += (rest.empty() ? "" : " / ") + lines[k];
                log_.Loss(line, p.who + ": " + what + " text " + Quoted(Cp437ToUtf8(rest)) +
                                    " not kept (the record holds " +
                                    std::to_string(person::kMessageLineCount) + " message lines)");
            }
            return std::pair{first, used};
        };
        const auto span = [](std::pair<int, int> lines) {
            return lines.second - lines.first == 1
                       ? "message line " + std::to_string(lines.first + 1)
                       : "message lines " + std::to_string(lines.first + 1) + "-" +
                             std::to_string(lines.second);
        };
        const int titlesFrom = used;
        for (std::size_t t = firstTitle; t < p.titles.size(); ++t) {
            // Starting at `firstTitle` skips a title already used as the name.
            put(std::string(kTitlePrefix) + p.titles[t].text, p.titles[t].line, "title");
        }
        if (used > titlesFrom) kept += (kept.empty() ? "" : "; ") + std::string("titles in ") + span({titlesFrom, used});
        const int notesFrom = used;
        for (const Note& n : p.notes) put(n.text, n.line, "note");
        if (p.titles.empty()) return;
        if (used > notesFrom) kept += "; notes in " + span({notesFrom, used});
        if (!kept.empty()) log_.Kept(p.node->line, p.who + ": " + kept);
    }

    // The name field: the name, or for a person whose name is empty the first title.
    // `firstTitle` receives the first title left for the message lines.
    std::string PersonName(const PersonDraft& p, std::size_t& firstTitle, std::string& kept) {
        firstTitle = 0;
        // The name is returned as drafted when it has non-blank text or when there is no title to
        // take its place.
        if (!CollapseBlanks(p.name).empty() || p.titles.empty()) return p.name;
        const Note& title = p.titles.front();
        std::string value = title.text;
        std::replace(value.begin(), value.end(), '/', ' ');  // no surname marks in a title
        std::vector<char32_t> missing;
        const FittedText name = NameField(value, words_, &missing);
        LogMissing(missing, value, title.line, p.who, log_);
        if (name.cut) {
            log_.Loss(title.line, p.who + ": title " + Quoted(title.text) + " is longer than " +
                                      std::to_string(kNameWidth) + " characters; kept as " +
                                      Quoted(Cp437ToUtf8(name.text)));
        }
        // The first title is now the name, so the message lines start from the second title.
        firstTitle = 1;
        kept = "title " + Quoted(title.text) + " as the name";
        return name.text;
    }

    void WritePerson(std::size_t i) {
        const PersonDraft& p = d_.people[i];
        std::string rec = BlankRecord(DataFile::Person);
        // Persons are numbered by draft position plus one, which is why the 0-based parent and
        // marriage indices below also add one.
        SetNumber(rec, person::Number, static_cast<std::int32_t>(i + 1));
        std::size_t firstTitle = 0;
        std::string kept;
        const std::string name = PersonName(p, firstTitle, kept);
        SetField(rec, person::Name, name);
        SetField(rec, person::NameKey, BuildNameKey(FitText(name, person::Name.width), words_));
        // A reference taken from the file wins; otherwise the INDI record's cross-reference label
        // and line stand in.
        const std::string ref = p.referenceLine ? p.reference : p.node->label;
        const int refLine = p.referenceLine ? p.referenceLine : p.node->line;
        SetField(rec, person::Reference,
                 Fit(CollapseBlanks(Cp437(ref, refLine, p.who)), person::Reference.width, refLine,
                     p.who, "reference"));
        for (int e = 0; e < person::kEventCount; ++e) {
            const Event& ev = p.events[static_cast<std::size_t>(e)];
            // Events without a node leave the blank record's date field as it is.
            if (!ev.node) continue;
            const int line = ev.node->line;
            SetField(rec, person::EventDate(e), Date(ev.date, line, p.who));
        }
        // Mail address, places and sources in the order the copying programs number them.
        SetNumber(rec, person::MailNumber, MailNumber(p.address, p.who));
        for (int e = 0; e < person::kEventCount; ++e) {
            SetNumber(rec, person::EventLocation(e),
                      PlaceNumber(p.events[static_cast<std::size_t>(e)].place, p.who));
        }
        WriteCitations(rec, p.citations, person::kSourceCount, &person::SourceNumber,
                       &person::SourceDetail, p.who);
        if (p.occupation) {
            const int line = p.occupation->line;
            SetField(rec, person::Occupation,
                     Fit(CollapseBlanks(Cp437(p.occupation->value, line, p.who)),
                         person::Occupation.width, line, p.who, "occupation"));
        }
        SetField(rec, person::Sex, p.sex);
        // Only the first two parent families and the first kMarriageCount own marriages are
        // written, and no log entry is made here for the rest; 0 means none.
        if (!p.parents.empty())
            SetNumber(rec, person::ParentsMarriage, p.parents[0] + 1);
        else
            SetNumber(rec, person::ParentsMarriage, 0);
        SetNumber(rec, person::SecondParentsMarriage, p.parents.size() > 1 ? p.parents[1] + 1 : 0);
        for (int k = 0; k < person::kMarriageCount; ++k) {
            const auto ku = static_cast<std::size_t>(k);
            SetNumber(rec, person::Marriage(k), ku < p.own.size() ? p.own[ku] + 1 : 0);
        }
        WriteMessageLines(rec, p, firstTitle, std::move(kept));
        // The upkeep and end fields get fixed fill values, whatever the drafts hold.
        SetBytes(rec, person::UpkeepNumberA, '\0');
        SetBytes(rec, person::UpkeepNumberB, '\0');
        SetField(rec, person::UpkeepFlag, " ");
        SetField(rec, person::UpkeepTextB, " ");
        SetField(rec, person::EndMark, "*");
        out_.people.emplace(static_cast<std::int32_t>(i + 1), std::move(rec));
    }

    void WriteFamily(std::size_t i) {
        const FamilyDraft& f = d_.families[i];
        std::string rec = BlankRecord(DataFile::Marriage);
        // Families are numbered by draft position plus one, matching the numbers WritePerson gives
        // to parents and marriages.
        SetNumber(rec, marriage::Number, static_cast<std::int32_t>(i + 1));
        SetNumber(rec, marriage::Husband, f.husband + 1);
        SetNumber(rec, marriage::Wife, f.wife + 1);
        // Slot 0 is the marriage and slot 1 the second event, for both dates and places.
        const Event* events[2] = {&f.marriage, &f.second};
        const Field dates[2] = {marriage::MarriageDate, marriage::SecondDate};
        for (int k = 0; k < 2; ++k) {
            if (!events[k]->node) continue;
            const int line = events[k]->node->line;
            SetField(rec, dates[k], Date(events[k]->date, line, f.who));
        }
        // Both places are numbered after both dates and before the citations, the same order
        // persons use.
        for (int k = 0; k < 2; ++k)
            SetNumber(rec, marriage::Location(k), PlaceNumber(events[k]->place, f.who));
        WriteCitations(rec, f.citations, marriage::kSourceCount, &marriage::SourceNumber,
                       &marriage::SourceDetail, f.who);
        // Children past kMarriageCount's counterpart, kChildCount, are not written.
        for (int k = 0; k < marriage::kChildCount; ++k) {
            const auto ku = static_cast<std::size_t>(k);
            SetNumber(rec, marriage::Child(k), ku < f.children.size() ? f.children[ku] + 1 : 0);
        }
        SetBytes(rec, marriage::Reserved, '\0');
        SetField(rec, marriage::UpkeepTextC, " ");
        SetField(rec, marriage::UpkeepFlagC, " ");
        SetField(rec, marriage::EndMark, "*");
        out_.marriages.emplace(static_cast<std::int32_t>(i + 1), std::move(rec));
    }

    void WriteRecords() {
        // All persons come before all families, so places and sources first met on people get the
        // lowest numbers.
        for (std::size_t i = 0; i < d_.people.size(); ++i) WritePerson(i);
        for (std::size_t i = 0; i < d_.families.size(); ++i) WriteFamily(i);
        // Every SOUR record gets a source record, cited or not, unless its text is blank; a cited
        // one returns its existing number, because SourceText is cached per node and SourceNumber
        // is keyed by text.
        for (const GedcomNode* s : d_.sources) {
            Citation c;
            c.source = s;
            c.line = s->line;
            // `who` is left empty because a citation with a source logs under the source's own
            // label.
            const std::string text = SourceText(c, {});
            if (!CollapseBlanks(text).empty()) SourceNumber(text);
        }
    }

private:
    const Drafts& d_;
    const NameKeyWords& words_;
    ImportLog& log_;
    DataSetImage& out_;
    std::unordered_map<std::string, std::int32_t> places_;       // collated name -> number
    std::unordered_map<std::string, std::int32_t> sourceTexts_;  // whole text -> number
    std::unordered_map<const GedcomNode*, std::string> sourceTextOf_;
};

}  // namespace

// The place and source maps live only for this call, so their numbering starts at 1 each time.
void BuildRecords(const Drafts& d, const NameKeyWords& words, ImportLog& log, DataSetImage& out) {
    RecordBuilder(d, words, log, out).WriteRecords();
}

}  // namespace sx::gedcom
