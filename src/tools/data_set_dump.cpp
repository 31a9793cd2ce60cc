/*
 * Writes every record of a data set image either as indented text or as one JSON object. Each
 * record kind has a static table of DumpFields, each holding a label, how the field's bytes are
 * read and a function that gives the Field for slot i. Show turns one slot into its text form, its
 * JSON value and an emptiness flag. TextRecords and JsonRecords walk the records in number order
 * through these tables. Text output can skip empty fields, while JSON always writes every field,
 * so every object of a kind has the same keys.
 */
#include "tools/data_set_dump.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "data/record_layout.h"
#include "platform/cp437.h"

namespace sx {

namespace {

// Number fields are read as integers, text fields are trimmed and converted from code page 437,
// and byte fields are shown as hexadecimal.
enum class Kind { Number, Text, Bytes };

// One field of a record layout as the dump shows it; count > 1 for repeated fields.
struct DumpField {
    const char* name;
    Kind kind;
    // A plain function pointer, so the tables hold only captureless lambdas and the layout's own
    // indexed functions such as person::SourceNumber.
    Field (*at)(int);
    // The number of slots; at is called with 0 through count - 1.
    int count;
};

// Single fields become a one-element group.
#define SX_ONE(ns, field) [](int) { return ns::field; }

const std::vector<DumpField>& PersonFields() {
    // Built once on the first call and kept for the rest of the program. The table order is the
    // order in which fields are printed.
    static const std::vector<DumpField> fields = {
        {"name key", Kind::Text, SX_ONE(person, NameKey), 1},
        {"name", Kind::Text, SX_ONE(person, Name), 1},
        {"additional text", Kind::Text, SX_ONE(person, AdditionalText), 1},
        {"reference", Kind::Text, SX_ONE(person, Reference), 1},
        {"sex", Kind::Text, SX_ONE(person, Sex), 1},
        {"birth date", Kind::Text, SX_ONE(person, BirthDate), 1},
        {"birth place", Kind::Number, [](int) { return person::EventLocation(0); }, 1},
        {"christening date", Kind::Text, SX_ONE(person, ChristeningDate), 1},
        {"christening place", Kind::Number, [](int) { return person::EventLocation(1); }, 1},
        {"death date", Kind::Text, SX_ONE(person, DeathDate), 1},
        {"death place", Kind::Number, [](int) { return person::EventLocation(2); }, 1},
        {"burial date", Kind::Text, SX_ONE(person, BurialDate), 1},
        {"burial place", Kind::Number, [](int) { return person::EventLocation(3); }, 1},
        {"fifth event date", Kind::Text, SX_ONE(person, FifthEventDate), 1},
        {"fifth event place", Kind::Number, [](int) { return person::EventLocation(4); }, 1},
        {"occupation", Kind::Text, SX_ONE(person, Occupation), 1},
        {"source", Kind::Number, person::SourceNumber, person::kSourceCount},
        {"source detail", Kind::Text, person::SourceDetail, person::kSourceCount},
        {"parents' marriage", Kind::Number, SX_ONE(person, ParentsMarriage), 1},
        {"parent link mark 1", Kind::Text, SX_ONE(person, ParentLinkMark1), 1},
        {"second parents' marriage", Kind::Number, SX_ONE(person, SecondParentsMarriage), 1},
        {"parent link mark 2", Kind::Text, SX_ONE(person, ParentLinkMark2), 1},
        {"own marriage", Kind::Number, person::Marriage, person::kMarriageCount},
        {"mail record", Kind::Number, SX_ONE(person, MailNumber), 1},
        {"message line", Kind::Text, person::MessageLine, person::kMessageLineCount},
        {"upkeep text A", Kind::Text, SX_ONE(person, UpkeepTextA), 1},
        {"upkeep flag", Kind::Text, SX_ONE(person, UpkeepFlag), 1},
        {"upkeep number A", Kind::Bytes, SX_ONE(person, UpkeepNumberA), 1},
        {"upkeep number B", Kind::Bytes, SX_ONE(person, UpkeepNumberB), 1},
        {"upkeep text B", Kind::Text, SX_ONE(person, UpkeepTextB), 1},
        {"end mark", Kind::Text, SX_ONE(person, EndMark), 1},
    };
    return fields;
}

const std::vector<DumpField>& MarriageFields() {
    static const std::vector<DumpField> fields = {
        {"husband", Kind::Number, SX_ONE(marriage, Husband), 1},
        {"wife", Kind::Number, SX_ONE(marriage, Wife), 1},
        {"marriage date", Kind::Text, SX_ONE(marriage, MarriageDate), 1},
        {"second date", Kind::Text, SX_ONE(marriage, SecondDate), 1},
        {"marriage place", Kind::Number, [](int) { return marriage::Location(0); }, 1},
        {"second date place", Kind::Number, [](int) { return marriage::Location(1); }, 1},
        {"source", Kind::Number, marriage::SourceNumber, marriage::kSourceCount},
        {"source detail", Kind::Text, marriage::SourceDetail, marriage::kSourceCount},
        {"marriage flag 1", Kind::Text, SX_ONE(marriage, Flag1), 1},
        {"marriage flag 2", Kind::Text, SX_ONE(marriage, Flag2), 1},
        {"marriage text", Kind::Text, SX_ONE(marriage, MarriageText), 1},
        {"child", Kind::Number, marriage::Child, marriage::kChildCount},
        {"upkeep text C", Kind::Text, SX_ONE(marriage, UpkeepTextC), 1},
        {"upkeep flag C", Kind::Text, SX_ONE(marriage, UpkeepFlagC), 1},
        {"reserved", Kind::Bytes, SX_ONE(marriage, Reserved), 1},
        {"upkeep text D", Kind::Text, SX_ONE(marriage, UpkeepTextD), 1},
        {"end mark", Kind::Text, SX_ONE(marriage, EndMark), 1},
    };
    return fields;
}

const std::vector<DumpField>& LocationFields() {
    static const std::vector<DumpField> fields = {
        {"name", Kind::Text, SX_ONE(location, Name), 1},
        {"upkeep text E", Kind::Text, SX_ONE(location, UpkeepTextE), 1},
        {"end mark", Kind::Text, SX_ONE(location, EndMark), 1},
    };
    return fields;
}

const std::vector<DumpField>& SourceFields() {
    static const std::vector<DumpField> fields = {
        {"text", Kind::Text, SX_ONE(source, Text), 1},
        {"upkeep text F", Kind::Text, SX_ONE(source, UpkeepTextF), 1},
        {"end mark", Kind::Text, SX_ONE(source, EndMark), 1},
    };
    return fields;
}

const std::vector<DumpField>& MailFields() {
    static const std::vector<DumpField> fields = {
        {"mail key", Kind::Text, SX_ONE(mail, MailKey), 1},
        {"address line", Kind::Text, mail::AddressLine, mail::kAddressLineCount},
        {"upkeep text G", Kind::Text, SX_ONE(mail, UpkeepTextG), 1},
        {"end mark", Kind::Text, SX_ONE(mail, EndMark), 1},
    };
    return fields;
}

#undef SX_ONE

// Two uppercase hex digits per byte, separated by single spaces: the bytes 0x00 and 0x1A give "00
// 1A". The four-byte buffer fits a space, two digits and the terminating NUL.
std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%s%02X", out.empty() ? "" : " ", b);
        out += buf;
    }
    return out;
}

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The shown value of one field and whether it is empty.
struct Shown {
    std::string text;  // readable text form
    std::string json;  // JSON value
    bool empty;
};

Shown Show(const std::string& rec, Kind kind, Field field) {
    switch (kind) {
        case Kind::Number: {
            // A number field is empty when it holds 0, so a zero link is hidden in the short text
            // dump.
            const std::int32_t n = GetNumber(rec, field);
            return {std::to_string(n), std::to_string(n), n == 0};
        }
        case Kind::Text: {
            // Trimming comes before conversion, so an all-blank field counts as empty.
            const std::string t = Cp437ToUtf8(GetTrimmed(rec, field));
            return {t, JsonString(t), t.empty()};
        }
        case Kind::Bytes: {
            const std::string raw = GetField(rec, field);
            // A byte field is empty only when every byte is NUL. Its JSON value is the hex text as
            // a string.
            return {Hex(raw), JsonString(Hex(raw)), raw == std::string(raw.size(), '\0')};
        }
    }
    // Reached only for a Kind outside the three cases; it shows as empty and as JSON null.
    return {"", "null", true};
}

// Spaces become underscores, apostrophes are dropped and letters are lowered: "parents' marriage"
// gives "parents_marriage".
std::string JsonKey(const char* name) {
    std::string key;
    for (const char* p = name; *p; ++p) {
        if (*p == ' ') key += '_';
        else if (*p != '\'') key += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    return key;
}

void TextRecords(std::ostream& out, const char* what, const std::map<std::int32_t, std::string>& records,
                 const std::vector<DumpField>& fields, bool all) {
    for (const auto& [number, rec] : records) {
        out << what << ' ' << number << '\n';
        for (const DumpField& f : fields) {
            for (int i = 0; i < f.count; ++i) {
                const Shown v = Show(rec, f.kind, f.at(i));
                // Without all, empty fields are left out, so a record may print only its header
                // line.
                if (v.empty && !all) continue;
                out << "  " << f.name;
                // Repeated fields are numbered from 1, so slot index 1 prints as "source 2".
                if (f.count > 1) out << ' ' << (i + 1);
                out << ": " << v.text << '\n';
            }
        }
    }
}

void JsonRecords(std::ostream& out, const char* key, const std::map<std::int32_t, std::string>& records,
                 const std::vector<DumpField>& fields, bool last) {
    out << "  \"" << key << "\": [";
    bool firstRecord = true;
    for (const auto& [number, rec] : records) {
        // The first record opens on a new line and a comma comes before each later one, which
        // keeps the array valid JSON.
        out << (firstRecord ? "\n" : ",\n") << "    {\"number\": " << number;
        firstRecord = false;
        for (const DumpField& f : fields) {
            out << ", \"" << JsonKey(f.name) << "\": ";
            // A single field gives a bare value. A repeated field gives an array with one value
            // per slot, empty slots included.
            if (f.count == 1) {
                out << Show(rec, f.kind, f.at(0)).json;
                continue;
            }
            out << '[';
            for (int i = 0; i < f.count; ++i) out << (i ? ", " : "") << Show(rec, f.kind, f.at(i)).json;
            out << ']';
        }
        out << '}';
    }
    // An empty map gives "[]" on the key's line. When last is true, no comma follows the closing
    // bracket.
    out << (firstRecord ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

}  // namespace

void DumpDataSet(const DataSetImage& image, std::ostream& out, const DumpOptions& options) {
    // The JSON form ignores allFields and always writes every field.
    if (options.json) {
        out << "{\n";
        // Only the mail collection passes last as true, since it is the final key in the object.
        JsonRecords(out, "people", image.people, PersonFields(), false);
        JsonRecords(out, "marriages", image.marriages, MarriageFields(), false);
        JsonRecords(out, "places", image.locations, LocationFields(), false);
        JsonRecords(out, "sources", image.sources, SourceFields(), false);
        JsonRecords(out, "mail", image.mails, MailFields(), true);
        out << "}\n";
        return;
    }
    // The text form writes the five collections one after another, with nothing between them but
    // each record's header line.
    TextRecords(out, "person", image.people, PersonFields(), options.allFields);
    TextRecords(out, "marriage", image.marriages, MarriageFields(), options.allFields);
    TextRecords(out, "place", image.locations, LocationFields(), options.allFields);
    TextRecords(out, "source", image.sources, SourceFields(), options.allFields);
    TextRecords(out, "mail", image.mails, MailFields(), options.allFields);
}

}  // namespace sx
