// The read set of the copying programs: the second set of five data files (CURRENT in the
// split program, READ FROM in the merge program), read through its own position blocks and
// record buffers (prog.ReadSet) while the primary set is the one written.
//
// Each operation behaves like its namesake on the primary set (record_access.h) and shares
// `XCODE` and the status with it; it never touches a primary-set buffer. The differences:
// the read set is never created, has no audit file and is closed without reset; the
// marriage, location, source and mail reads report every non-zero status (the location
// read then waits for Enter); the person last-number operation explains status 58 (a
// record manager started without the settings these files need); the other last-number
// operations show nothing.
#pragma once

#include <string>

#include "data/record_access.h"

namespace sx {

struct DataState;

// Opens the five files of directory (a data path ending in a separator, or empty) as the
// read set, read only (a write-protected set can be read); prog.ReadPath becomes that directory. Returns false when the program must end:
// the record manager is missing, or the person file is not there (the record manager has
// then been stopped).
bool OpenReadFiles(DataState& prog, const std::string& directory);

// True when all five files of the read set are open. Otherwise a copy from it would lose
// records or links: after a beep it shows that copying stops because the set's file
// (setName, e.g. "READ FROM"; the file's path on a line of its own) cannot be read, and
// waits 6 seconds.
bool ReadSetWhole(DataState& prog, const std::string& setName);

// Closes the read-set files that are open (no reset).
void CloseReadFiles(DataState& prog);

namespace readset {

void GetPerson(DataState& prog);
void GetMarriage(DataState& prog);
void GetLocation(DataState& prog);
void GetSource(DataState& prog);
void GetMail(DataState& prog);

void LastPersonNumber(DataState& prog);
void LastMarriageNumber(DataState& prog);
void LastLocationNumber(DataState& prog);
void LastSourceNumber(DataState& prog);
void LastMailNumber(DataState& prog);

// The next free numbers of the read set into prog.ReadSet.Next*, in the order person,
// marriage, location, source, mail.
void ReadNextNumbers(DataState& prog);

PersonMatch FindPerson(DataState& prog, int mode, std::string& searchText, bool exactAllowed);

}  // namespace readset

}  // namespace sx
