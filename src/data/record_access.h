// The record operations on the primary file set: read by number, highest numbers, the
// person count, lookups by text, inserts, and the person search `FindPerson`.
//
// Every operation works on the program state: `XCODE` is the number in hand (in for the
// gets and inserts, out for the last-number and count operations), prog.Status the status
// of the last request, prog.Primary's buffers the records. A status an operation does not
// expect is shown on the screen at the cursor with the operation's fixed message and wait;
// no operation ends the program.
//
// Expected statuses: 4 after a get means there is no such record (no message); 9 after a
// last-number operation means the file is empty (XCODE = 0).
#pragma once

#include <cstdint>
#include <string>

namespace sx {

struct DataState;

// Reads by number (XCODE): the record comes into its buffer.
void GetPerson(DataState& prog);      // blanks number and name first: a miss leaves a blank name
void GetMarriage(DataState& prog);
void GetLocation(DataState& prog);    // no message; the caller tests the status

// Highest numbers: XCODE = the highest number in the file, 0 when it is empty (status 9).
void LastPersonNumber(DataState& prog);
void LastMarriageNumber(DataState& prog);
void LastLocationNumber(DataState& prog);
void LastSourceNumber(DataState& prog);
void LastMailNumber(DataState& prog);

// XCODE = the number of records in the person file. The statistics block overwrites the
// start of the person buffer.
void CountPersons(DataState& prog);

// Lookups by text (copying programs, on the files they write).
void FindLocationByName(DataState& prog);  // place name in prog.Primary.LocationKey; key 1
void FindSourceByText(DataState& prog);    // first 40 characters in prog.Primary.SourceKey; key 1
void NextSource(DataState& prog);          // the next source in key 1 order

// Inserts of the buffer's record under number XCODE (copying programs). Each sets the
// record's number, its upkeep fields and end mark (InsertPerson also the name key).
void InsertPerson(DataState& prog);
void InsertMarriage(DataState& prog);
void InsertLocation(DataState& prog);
void InsertSource(DataState& prog);
void InsertMail(DataState& prog);

// The result of `FindPerson`. MatchState: 0 nothing found, 1 a match and no further one,
// 2 a match and a further candidate (ask again with mode 2).
struct PersonMatch {
    int MatchState = 0;
    std::int32_t FoundNumber = 0;
};

// The person search. Mode 1: the first match for searchText (cut or padded to 40
// characters): the whole name when exactAllowed, "/" or "\" and a reference, else the
// name key of the text, where "? " at the start stands for an unknown given name and "?"
// in the surname's place for an unknown surname. Mode 2: the further candidate kept by the
// previous call. The search text may be replaced (by the found name or reference). The
// found person is not left in the buffer: read it with GetPerson. Never scans a file: at
// most five requests per call.
PersonMatch FindPerson(DataState& prog, int mode, std::string& searchText, bool exactAllowed);

}  // namespace sx
