// Internal to the GEDCOM import: what is read from the file's individuals and families
// before any record is built, and the three steps that follow the reading.
//
// Drafts hold UTF-8 text as the file gives it and links as indices into the draft lists
// (person i becomes person number i + 1, family i marriage number i + 1). The steps:
//   ReadDrafts          records of the file -> drafts; faults (dangling pointers, second
//                       husbands...) and losses (facts without a field) go to the log;
//   CompleteLinks /     both directions of every link; the limits of the records (two
//   LimitLinks          parent families, eight marriages, 24 children), dropping both
//                       sides of what does not fit;
//   ReportAncestorLoops people who are their own ancestors (logged, kept);
//   BuildRecords        drafts -> record buffers, with places, sources and mailing
//                       addresses numbered in the order they are first needed.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/name_key.h"
#include "data/data_set_image.h"
#include "gedcom/gedcom_reader.h"
#include "gedcom/import_log.h"

namespace sx::gedcom {

constexpr int kEventBirth = 0;
constexpr int kEventChristening = 1;
constexpr int kEventDeath = 2;
constexpr int kEventBurial = 3;
constexpr int kEventFifth = 4;

struct Citation {
    const GedcomNode* source = nullptr;  // the SOUR record, or nullptr for a text citation
    std::string text;                    // the citation's own text (no SOUR record)
    std::string page;
    int line = 0;
};

struct Event {
    const GedcomNode* node = nullptr;
    std::string date;
    const GedcomNode* place = nullptr;  // the PLAC line
};

struct Note {
    int line;
    std::string text;
};

struct PersonDraft {
    const GedcomNode* node = nullptr;
    std::string who;  // "@I1@ John Smith", for the log
    std::string name;          // CP437, fitted (gedcom_fields.h)
    std::string reference;     // REFN, else the label
    int referenceLine = 0;
    std::array<Event, 5> events;
    const GedcomNode* occupation = nullptr;
    std::string sex;           // "M", "F" or empty
    std::vector<Citation> citations;
    std::vector<Note> notes;
    std::vector<Note> titles;  // TITL values, in file order
    const GedcomNode* address = nullptr;
    std::vector<int> parents;  // family indices, in order; lines of the links beside
    std::vector<int> parentLines;
    std::vector<int> own;
    std::vector<int> ownLines;
};

struct FamilyDraft {
    const GedcomNode* node = nullptr;
    std::string who;
    int husband = -1;
    int wife = -1;
    int husbandLine = 0;
    int wifeLine = 0;
    std::vector<int> children;
    std::vector<int> childLines;
    Event marriage;
    Event second;
    std::vector<Citation> citations;
};

struct Drafts {
    std::vector<PersonDraft> people;
    std::vector<FamilyDraft> families;
    std::vector<const GedcomNode*> sources;                        // SOUR records in file order
    std::unordered_map<const GedcomNode*, std::string> sourceText;  // their texts
};

Drafts ReadDrafts(const GedcomFile& file, const NameKeyWords& words, ImportLog& log);
void CompleteLinks(Drafts& d, ImportLog& log);
void LimitLinks(Drafts& d, ImportLog& log);
void ReportAncestorLoops(const Drafts& d, ImportLog& log);
void BuildRecords(const Drafts& d, const NameKeyWords& words, ImportLog& log, DataSetImage& out);

// Small text helpers shared by the steps.
std::string Upper(std::string_view s);
std::string Quoted(std::string_view s);
// Logs the characters a CP437 conversion of `utf8` had to write as "?".
void LogMissing(const std::vector<char32_t>& missing, std::string_view utf8, int line,
                const std::string& who, ImportLog& log);
// A short account of a line and its sub-lines: tag, value, TYPE, DATE, PLAC (and the
// parts of an address).
std::string Describe(const GedcomNode& n);

}  // namespace sx::gedcom
