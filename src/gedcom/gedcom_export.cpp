/*
 * Writes a data set out as GEDCOM 5.5.1 text in UTF-8 with CRLF line ends. ExportGedcom hands the
 * data set to an Exporter, which writes the header and a submitter, then the person, marriage and
 * source records in ascending number order, then the trailer, all through a Writer that appends to
 * the export's text. Fields are read from the stored CP437 records, with blanks collapsed, and
 * converted to UTF-8. Links are checked against the data set, and links to absent records are
 * dropped and counted. GedcomName turns a stored name into GEDCOM form, with the surname between
 * slashes.
 */
#include "gedcom/gedcom_export.h"

#include <algorithm>
#include <vector>

#include "data/record_layout.h"
#include "platform/cp437.h"
#include "gedcom/gedcom_convert.h"
#include "gedcom/gedcom_fields.h"

namespace sx {

namespace {

// Longest value written on one line (bytes); longer values go on in CONC lines.
constexpr std::size_t kMaxValue = 200;

// Only ASCII letters change; bytes above 127, as in UTF-8 or CP437 characters, pass through
// unchanged.
std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return u;
}

// Splits on single blanks, and runs of blanks yield no empty words, so "a  b " gives {"a", "b"}.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text) {
        if (c == ' ') {
            if (!w.empty()) words.push_back(std::move(w));
            w.clear();
        } else {
            w.push_back(c);
        }
    }
    if (!w.empty()) words.push_back(std::move(w));
    return words;
}

// Joins words[from, to) with one blank each; a `to` past the end is clamped, and from >= to gives
// an empty string.
std::string JoinWords(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < words.size(); ++i)
        out += (out.empty() ? "" : " ") + words[i];
    return out;
}

// A place to split a value for CONC: not inside a UTF-8 character, not beside a blank,
// not between the two "@" of an escaped "@".
std::size_t SplitPoint(const std::string& v, std::size_t limit) {
    // Tries cuts from the limit down to just above half of it, so a limit of 200 tries 200 down to
    // 101. The caller only passes values longer than the limit, so v[limit] exists.
    for (std::size_t i = limit; i > limit / 2; --i) {
        const auto c = static_cast<unsigned char>(v[i]);
        // A byte of the form 10xxxxxx continues a UTF-8 character, so a cut there would split the
        // character.
        if ((c & 0xC0) == 0x80) continue;
        if (v[i] == ' ' || v[i - 1] == ' ') continue;
        if (v[i] == '@' && v[i - 1] == '@') continue;
        return i;
    }
    // When no cut in the window qualifies, such as in a long run of blanks, the cut falls at the
    // limit anyway, stepping back only to get out of a UTF-8 character.
    std::size_t i = limit;
    while (i > 1 && (static_cast<unsigned char>(v[i]) & 0xC0) == 0x80) --i;
    return i;
}

class Writer {
public:
    // Keeps a reference to the output string, which must outlive the writer.
    explicit Writer(std::string& out) : out_(out) {}

    // An empty value leaves the tag alone on its line, as in "1 GEDC" or an empty CONT line.
    void Line(int level, std::string_view tag, std::string_view value = {}) {
        out_ += std::to_string(level);
        out_ += ' ';
        out_ += tag;
        if (!value.empty()) {
            out_ += ' ';
            out_ += value;
        }
        out_ += "\r\n";
    }

    void Record(std::string_view label, std::string_view tag) {
        out_ += "0 @";
        out_ += label;
        out_ += "@ ";
        out_ += tag;
        out_ += "\r\n";
    }

    // Writes a cross-reference such as "@F12@" for kind 'F' and number 12.
    void Pointer(int level, std::string_view tag, char kind, std::int32_t number) {
        Line(level, tag, "@" + std::string(1, kind) + std::to_string(number) + "@");
    }

    // UTF-8 text with "@" doubled; lines after the first as CONT, long lines with CONC.
    void Text(int level, std::string_view tag, std::string_view utf8) {
        // The "@" characters are doubled before the value is split, so lengths are measured on the
        // escaped text and SplitPoint has to keep each "@@" pair on one line.
        std::string escaped;
        for (char c : utf8) {
            escaped.push_back(c);
            if (c == '@') escaped.push_back('@');
        }
        std::size_t start = 0;
        bool first = true;
        while (true) {
            const std::size_t end = escaped.find('\n', start);
            // On the last line `end` is npos and the substring runs to the end. A trailing newline
            // therefore yields one more, empty CONT line.
            std::string line =
                escaped.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::string_view lineTag = first ? tag : std::string_view("CONT");
            int lineLevel = first ? level : level + 1;
            // A 450-byte first line of a level 1 NOTE becomes "1 NOTE" with at most 200 bytes,
            // followed by "2 CONC" lines of at most 200 bytes each. Continuation lines are always
            // one level below the tag, whether the piece began on the tag's own line or on a CONT
            // line.
            while (line.size() > kMaxValue) {
                const std::size_t cut = SplitPoint(line, kMaxValue);
                Line(lineLevel, lineTag, line.substr(0, cut));
                line.erase(0, cut);
                lineTag = "CONC";
                lineLevel = level + 1;
            }
            Line(lineLevel, lineTag, line);
            first = false;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }

private:
    std::string& out_;
};

// Runs of blanks are collapsed while the text is still CP437, and the text is converted
// afterwards.
std::string Utf8Trimmed(const std::string& record, Field field) {
    return Cp437ToUtf8(CollapseBlanks(GetField(record, field)));
}

class Exporter {
public:
    Exporter(const DataSetImage& data, const NameKeyWords& words, GedcomExport& out)
        : data_(data), words_(words), out_(out), w_(out.text) {}

    // The header names submitter record U1 and declares UTF-8, which matches Text writing its
    // bytes unchanged. Each record label is its number with a letter (I, F, S), the same form that
    // the Pointer calls produce.
    void Run() {
        w_.Line(0, "HEAD");
        w_.Line(1, "SOUR", "SXDATA");
        w_.Line(2, "NAME", "sxdata");
        w_.Line(1, "SUBM", "@U1@");
        w_.Line(1, "GEDC");
        w_.Line(2, "VERS", "5.5.1");
        w_.Line(2, "FORM", "LINEAGE-LINKED");
        w_.Line(1, "CHAR", "UTF-8");
        w_.Record("U1", "SUBM");
        w_.Line(1, "NAME", "sxdata");
        for (const auto& [number, rec] : data_.people) Person(number, rec);
        for (const auto& [number, rec] : data_.marriages) Marriage(number, rec);
        for (const auto& [number, rec] : data_.sources) {
            w_.Record("S" + std::to_string(number), "SOUR");
            w_.Text(1, "TITL", Utf8Trimmed(rec, source::Text));
        }
        w_.Line(0, "TRLR");
    }

private:
    // Number 0 marks an empty slot and is not counted. Any other number that is missing from the
    // map adds to missingLinks and makes the caller leave the link out.
    bool Exists(const std::map<std::int32_t, std::string>& file, std::int32_t number) {
        if (number == 0) return false;
        if (file.count(number)) return true;
        ++out_.missingLinks;
        return false;
    }

    // Writes nothing when neither a date nor a place remains. A location number with no record
    // counts as a missing link and drops only the place.
    void Event(int level, std::string_view tag, std::string_view type, const std::string& rec,
               Field date, Field location) {
        const std::string d = GedcomDate(Cp437ToUtf8(GetField(rec, date)));
        const std::int32_t loc = GetNumber(rec, location);
        std::string place;
        if (Exists(data_.locations, loc))
            place = Utf8Trimmed(data_.locations.at(loc), location::Name);
        if (d.empty() && place.empty()) return;
        w_.Line(level, tag);
        if (!type.empty()) w_.Text(level + 1, "TYPE", type);
        if (!d.empty()) w_.Text(level + 1, "DATE", d);
        if (!place.empty()) w_.Text(level + 1, "PLAC", place);
    }

    // Every slot is checked, not only those before the first empty one. Empty or missing sources
    // are skipped, and PAGE comes only with a non-empty detail.
    void Citations(const std::string& rec, int count, Field (*number)(int), Field (*detail)(int)) {
        for (int i = 0; i < count; ++i) {
            const std::int32_t s = GetNumber(rec, number(i));
            if (!Exists(data_.sources, s)) continue;
            w_.Pointer(1, "SOUR", 'S', s);
            const std::string page = Utf8Trimmed(rec, detail(i));
            if (!page.empty()) w_.Text(2, "PAGE", page);
        }
    }

    void Person(std::int32_t number, const std::string& rec) {
        ++out_.people;
        w_.Record("I" + std::to_string(number), "INDI");
        // The raw field is passed, not Utf8Trimmed text, because GedcomName collapses blanks and
        // converts the text itself.
        const std::string name = GedcomName(GetField(rec, person::Name), words_);
        if (!name.empty()) w_.Text(1, "NAME", name);
        // A sex value other than M or F is left out.
        const std::string sex = GetTrimmed(rec, person::Sex);
        if (sex == "M" || sex == "F") w_.Line(1, "SEX", sex);
        const std::string ref = Utf8Trimmed(rec, person::Reference);
        if (!ref.empty()) w_.Text(1, "REFN", ref);
        static constexpr std::string_view kTags[] = {"BIRT", "CHR", "DEAT", "BURI", "EVEN"};
        // Index 4 is written as EVEN with a fixed TYPE. The other four events use their own tags,
        // in the order of kTags.
        for (int e = 0; e < person::kEventCount; ++e) {
            Event(1, kTags[e], e == 4 ? kFifthEventType : std::string_view(), rec,
                  person::EventDate(e), person::EventLocation(e));
        }
        const std::string occupation = Utf8Trimmed(rec, person::Occupation);
        if (!occupation.empty()) w_.Text(1, "OCCU", occupation);
        const std::int32_t mailNumber = GetNumber(rec, person::MailNumber);
        // Non-empty address lines are joined by newlines, so Text writes them as ADDR with CONT
        // lines. An address with no text writes no RESI.
        if (Exists(data_.mails, mailNumber)) {
            std::string lines;
            for (int i = 0; i < mail::kAddressLineCount; ++i) {
                const std::string l = Utf8Trimmed(data_.mails.at(mailNumber), mail::AddressLine(i));
                if (!l.empty()) lines += (lines.empty() ? "" : "\n") + l;
            }
            if (!lines.empty()) {
                w_.Line(1, "RESI");
                w_.Text(2, "ADDR", lines);
            }
        }
        // Message lines are only trimmed on the right, so their inner spacing survives into the
        // note. Empty lines at the end are dropped, while empty lines between others remain as
        // empty CONT lines.
        std::vector<std::string> messages;
        for (int i = 0; i < person::kMessageLineCount; ++i) {
            messages.push_back(
                Cp437ToUtf8(std::string(TrimRight(GetField(rec, person::MessageLine(i))))));
        }
        while (!messages.empty() && messages.back().empty()) messages.pop_back();
        // The leading lines that hold titles go back as titles (not for a person without
        // a name: the import would take the first title as the name).
        std::size_t first = 0;
        if (!name.empty()) {
            for (; first < messages.size() && messages[first].starts_with(kTitlePrefix); ++first) {
                const std::string title = messages[first].substr(kTitlePrefix.size());
                if (title.empty() || CollapseBlanks(title) != title) break;  // would not come back
                w_.Text(1, "TITL", title);
            }
        }
        // Everything after the leading titles, including any later lines that look like titles,
        // goes into one NOTE with a line for each message line.
        if (first < messages.size()) {
            std::string note;
            for (std::size_t i = first; i < messages.size(); ++i) note += (i > first ? "\n" : "") + messages[i];
            w_.Text(1, "NOTE", note);
        }
        Citations(rec, person::kSourceCount, &person::SourceNumber, &person::SourceDetail);
        // Both parent-marriage fields become FAMC lines, the first field before the second.
        for (Field f : {person::ParentsMarriage, person::SecondParentsMarriage}) {
            const std::int32_t m = GetNumber(rec, f);
            if (Exists(data_.marriages, m)) w_.Pointer(1, "FAMC", 'F', m);
        }
        for (int i = 0; i < person::kMarriageCount; ++i) {
            const std::int32_t m = GetNumber(rec, person::Marriage(i));
            if (Exists(data_.marriages, m)) w_.Pointer(1, "FAMS", 'F', m);
        }
    }

    void Marriage(std::int32_t number, const std::string& rec) {
        ++out_.families;
        w_.Record("F" + std::to_string(number), "FAM");
        const std::int32_t husband = GetNumber(rec, marriage::Husband);
        if (Exists(data_.people, husband)) w_.Pointer(1, "HUSB", 'I', husband);
        const std::int32_t wife = GetNumber(rec, marriage::Wife);
        if (Exists(data_.people, wife)) w_.Pointer(1, "WIFE", 'I', wife);
        // The marriage uses location slot 0, and the second date uses slot 1 with a fixed TYPE.
        Event(1, "MARR", {}, rec, marriage::MarriageDate, marriage::Location(0));
        Event(1, "EVEN", kSecondDateType, rec, marriage::SecondDate, marriage::Location(1));
        // A child number with no record is skipped and counted but does not end the list.
        for (int i = 0; i < marriage::kChildCount; ++i) {
            const std::int32_t c = GetNumber(rec, marriage::Child(i));
            if (c == 0) break;  // the list ends at its first empty slot
            if (Exists(data_.people, c)) w_.Pointer(1, "CHIL", 'I', c);
        }
        Citations(rec, marriage::kSourceCount, &marriage::SourceNumber, &marriage::SourceDetail);
    }

    const DataSetImage& data_;
    const NameKeyWords& words_;
    GedcomExport& out_;
    Writer w_;
};

}  // namespace

// When the name holds the first marker and, after it, the second, the text between them is the
// surname and the markers themselves are not written. Otherwise the surname is found again from
// the name key.
std::string GedcomName(std::string_view storedName, const NameKeyWords& words) {
    const std::string name = CollapseBlanks(storedName);
    // An empty last1 would match at position 0 of any name, so it turns the marker search off.
    const std::size_t p = words.last1.empty() ? std::string::npos : name.find(words.last1);
    const std::size_t q =
        p == std::string::npos ? std::string::npos : name.find(words.last2, p + 1);
    std::string given, surname, after;
    bool slashes = true;
    if (q != std::string::npos) {
        given = CollapseBlanks(name.substr(0, p));
        surname = CollapseBlanks(name.substr(p + words.last1.size(), q - p - words.last1.size()));
        after = CollapseBlanks(name.substr(q + words.last2.size()));
    } else {
        // The word the name key takes as the surname: the rightmost word whose first five
        // characters make the key's surname part (with the prefix word before it, when the
        // key took that too).
        const std::vector<std::string> w = Words(name);
        // The key is built the way the stored field would build it, from the name fitted to the
        // field width, and only its first five characters are compared.
        const std::string key = BuildNameKey(FitText(name, person::Name.width), words).substr(0, 5);
        std::size_t found = w.size();
        bool withNext = false;
        // Scanning from the right makes the rightmost matching word win. A name of one word skips
        // the loop and gets no slashes.
        for (std::size_t i = w.size(); w.size() > 1 && i-- > 0;) {
            // The candidate is the text from word i to the end, fitted to five characters and
            // upper-cased. Commas in its fourth and fifth places become blanks before it is
            // compared with the key.
            std::string part = Upper(FitText(JoinWords(w, i, w.size()), 5));
            for (std::size_t k = 3; k < 5; ++k) {
                if (part[k] == ',') part[k] = ' ';
            }
            if (part != key) continue;
            found = i;
            const std::string upperWord = Upper(w[i]);
            // A matching word that is a listed prefix and has a word after it takes that word into
            // the surname too. For example, "Anna van Dijk" matched at "van", with VAN listed,
            // becomes "Anna /van Dijk/".
            withNext = i + 1 < w.size() && std::find(words.prefixes.begin(), words.prefixes.end(),
                                                     upperWord) != words.prefixes.end();
            break;
        }
        if (found == w.size() || found == 0) {
            // No surname (the key fell back to the first word): the name as it stands.
            slashes = false;
        } else {
            // "John Henry Smith" matched at "Smith" (found = 2) gives given "John Henry", surname
            // "Smith" and nothing after, so the result is "John Henry /Smith/".
            const std::size_t end = found + (withNext ? 2 : 1);
            given = JoinWords(w, 0, found);
            surname = JoinWords(w, found, end);
            after = JoinWords(w, end, w.size());
        }
    }
    std::string out;
    if (!slashes)
        out = name;
    else {
        // An empty given part gives "/Smith/" with no leading blank.
        out = given;
        if (!out.empty()) out += ' ';
        out += "/" + surname + "/";
        if (!after.empty()) out += " " + after;
    }
    // The parts are assembled in CP437 and converted to UTF-8 once, at the end.
    return Cp437ToUtf8(out);
}

// The exporter writes into out.text and the counters of out, and out is returned by value.
GedcomExport ExportGedcom(const DataSetImage& data, const NameKeyWords& words) {
    GedcomExport out;
    Exporter(data, words, out).Run();
    return out;
}

}  // namespace sx
