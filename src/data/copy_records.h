// Copying records from the read set into the primary (written) set under new numbers: the
// part the split and the merge program share.
//
// Owns: the old-to-new number maps (NumberMap), the record copier that translates one
// person or marriage with its links and carries places, sources and mailing addresses over
// on first need (RecordCopier), the copy loop over every person and marriage with its
// progress lines (CopyRecords), and the closing of both sets after a copy.
//
// Invariants:
//  - A NumberMap covers the old numbers 1..Highest(), sized to the highest number actually
//    found in the read set (no fixed size, so a large set cannot overflow it). Old number 0,
//    a negative one or one above Highest() translates to 0 (no link).
//  - A zero link stays zero; any other link goes through its map, so a link to a record
//    that is not copied becomes zero.
//  - Places are shared by name through the written set's location key (names that differ
//    only in letter case are one place); sources by their whole 234-character text (two
//    texts equal in the first 40 characters but different after stay two); every copied
//    mailing address becomes a record of its own. A blank name or text gives no link; a
//    place or source the read set does not hold gives no link either (never the name or
//    text of an earlier record).
//  - New place, source and mail numbers are taken from prog.Primary.NextLocation,
//    NextSource and NextMail, which advance with every insert.
//  - CopyRecords runs the whole copy inside one record-manager transaction: either every
//    record is written and committed, or the written set is left exactly as it was before
//    (a write the record manager refuses aborts the transaction at once, and a process
//    that dies before the end never commits). The transaction's end commits the five
//    files one after another: a failure there (a full disk at the commit) can leave the
//    files committed before it with their part of the copy; the highest numbers of the
//    five files, taken before the copy, tell the screen whether that happened.
//  - The progress line is drawn for every record; the console is asked to show it without
//    force, so a terminal is redrawn at most a few dozen times a second.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/record_layout.h"

namespace sx {

struct DataState;

// Old number -> new number for the numbers 1..Highest(); 0 = not mapped.
class NumberMap {
public:
    NumberMap() = default;
    // Numbers 1..highest (none when highest < 1), all unmapped.
    explicit NumberMap(std::int32_t highest);

    std::int32_t Highest() const { return static_cast<std::int32_t>(map_.size()); }
    // The new number of oldNumber; 0 when unmapped or outside 1..Highest().
    std::int32_t operator[](std::int32_t oldNumber) const;
    // How many old numbers are mapped.
    std::int32_t Count() const { return count_; }

    // Maps oldNumber to newNumber; an old number outside 1..Highest() is ignored.
    void Set(std::int32_t oldNumber, std::int32_t newNumber);
    // Gives oldNumber the next number of counter (and advances it) when it has none yet.
    // Returns true when it was newly mapped; false when it already was, or is out of range.
    bool Mark(std::int32_t oldNumber, std::int32_t& counter);
    // Maps every old number n to first + n - 1.
    void FillShifted(std::int32_t first);

private:
    std::vector<std::int32_t> map_;  // index n - 1
    std::int32_t count_ = 0;
};

struct CopyMaps {
    NumberMap Persons;
    NumberMap Marriages;
};

// Translates records of the read set into the primary set's buffers. Keeps what it has
// carried over already (read-set place and source number -> written number), so every
// place and source is read and looked up once per copy.
//
// A write that the record manager refuses for a reason other than a duplicate key (a full
// disk, an I/O error, a file held by another process, a file that is not open) marks the
// copier failed; the caller then stops and aborts the transaction.
class RecordCopier {
public:
    RecordCopier(DataState& prog, const CopyMaps& maps);

    // The written number of read-set place / source / mailing address oldNumber (0 -> 0).
    // A place is looked up by name in the written set and inserted under NextLocation when
    // missing; a source likewise by its whole text under NextSource; a mailing address is
    // always inserted under NextMail.
    std::int32_t Place(std::int32_t oldNumber);
    std::int32_t Source(std::int32_t oldNumber);
    std::int32_t Mail(std::int32_t oldNumber);

    // prog.ReadSet.Person -> prog.Primary.Person: the unchanged fields copied, own
    // marriages translated and closed up, parents' marriages with their link marks, the
    // "$$" reminders shown, the mailing address, places and sources carried over. The
    // caller then inserts it under its new number.
    void TranslatePerson();
    // prog.ReadSet.Marriage -> prog.Primary.Marriage: husband, wife and children translated
    // (children closed up), places and sources carried over, reserved bytes zero.
    void TranslateMarriage();

    // True after a refused write; FailStatus() is its status.
    bool Failed() const { return failStatus_ != 0; }
    std::int16_t FailStatus() const { return failStatus_; }
    // Looks at prog.Status after an insert and marks the copier failed when it is one that
    // ends the copy.
    void CheckWrite();

private:
    DataState& prog_;
    const CopyMaps& maps_;
    // Read-set place / source number -> written number (0 = no link), once carried over.
    std::unordered_map<std::int32_t, std::int32_t> places_;
    std::unordered_map<std::int32_t, std::int32_t> sources_;
    std::int16_t failStatus_ = 0;
};

enum class CopyPhase { People, Marriages };

// What differs between the programs' copies.
struct CopyLayout {
    std::string PeopleHeading;                    // "WRITING NEW NAME FILE" (split)
    std::string MarriagesHeading = "WRITING NEW MARRIAGE FILE";
    int PersonPad = 0;                            // blanks after the old person number
    int MarriagePad = 0;                          // blanks after the old marriage number
    std::string WrittenFiles = "NEW";             // named in the failure message
    // The highest numbers of the written files (person, marriage, location, source, mail;
    // 0 for an empty file) when the program counted them. When they moved since (another
    // program wrote there), the copy stops before it writes: its numbers would collide.
    std::array<std::int32_t, kDataFileCount> Counted{};
    // Called after every old number (handled or passed over): the phase, the number and
    // the highest number of that phase. Tests and benchmarks watch the copy through it.
    std::function<void(CopyPhase, std::int32_t, std::int32_t)> Progress;
};

enum class CopyResult {
    Done,    // everything written and committed
    // The copy did not finish: the transaction was aborted, so nothing was written; or its
    // end failed part-way, and the screen says whether the written files are as they were.
    Failed,
};

// The copy: two empty lines, the people heading and an empty line; every old person
// number 1..maps.Persons.Highest(): its progress line, then (when mapped and readable)
// the translated person inserted under its new number; a wait of 2 seconds; two empty
// lines, the marriages heading and an empty line; every old marriage number likewise.
// All inside one transaction, committed at the end. The new place, source and mail
// counters are prog.Primary.Next*.
CopyResult CopyRecords(DataState& prog, const CopyMaps& maps, const CopyLayout& layout);

// The progress line at the cursor's row: the old number at column 1 followed by pad
// blanks, and (ShowNewNumber) "new number is " and the new number at column 10. The
// console is refreshed without force (throttled).
void ShowOldNumber(DataState& prog, std::int32_t oldNumber, int pad);
void ShowNewNumber(DataState& prog, std::int32_t newNumber);

// After the copy: closes the read set and the primary set (no reset), then sends the
// record-manager reset and prints "RESET STAT=" and the status when it fails.
void CloseAfterCopy(DataState& prog);

}  // namespace sx
