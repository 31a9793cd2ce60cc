// Requests on one file of a file set, shared by the primary-set and read-set operations.
// Internal to the data layer.
//
// Every request goes through BtrieveCall with the set's position block, record buffer and
// key buffer of that file; the status is left in prog.Status and returned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_state.h"
#include "data/record_access.h"
#include "data/record_layout.h"

namespace sx::file_set_io {

// One request on the file's record buffer (data length = the record length).
std::int16_t Send(DataState& prog, FileSet& set, DataFile file, std::int16_t op, int keyNumber);

// Get equal on key 0 for the number: the key buffer holds the encoded number.
std::int16_t GetByNumber(DataState& prog, FileSet& set, DataFile file, std::int32_t number);

// Get last on key 0 after the number field was zeroed and the key buffer blanked;
// prog.XCODE = the number of the buffer's record (0 for an empty file).
std::int16_t GetLastNumber(DataState& prog, FileSet& set, DataFile file);

// Opens one file: the key buffer holds path + name + blank.
std::int16_t Open(DataState& prog, FileSet& set, DataFile file, std::string_view path,
                  std::int16_t mode);

// Closes one file; with a message on a non-zero status.
void Close(DataState& prog, FileSet& set, DataFile file);

// The text shown at row 25, column 34 while a file is opened: language text 36 and the
// file name (path + name + blank).
void ShowOpening(DataState& prog, std::string_view path, DataFile file, std::string_view after = "");

// Blanks row 25 from column 2 (78 blanks).
void BlankStatusRow(DataState& prog);

// Opens the marriage, location, source and mail files after the person file, each with its
// open message on a non-zero status.
void OpenOtherFiles(DataState& prog, FileSet& set, std::string_view path, std::int16_t mode);

// GetPerson on a set: number and name blanked, get equal on key 0, message on a status
// other than 0 or 4.
void GetPersonIn(DataState& prog, FileSet& set);

// FindPerson on a set (the name key is built from that set's person buffer).
PersonMatch FindPersonIn(DataState& prog, FileSet& set, int mode, std::string& searchText,
                         bool exactAllowed);

// A record manager request without a file (reset, stop, transactions).
std::int16_t SendGlobal(DataState& prog, std::int16_t op);

// The record manager is not loaded (status 20): beep, an empty line, language text 37 and
// a wait of 4 seconds.
void ShowRecordManagerMissing(DataState& prog);

// The next free numbers of a set (highest number + 1, or 1 for an empty file) into
// set.Next*, through the set's own last-number operations in the order person, marriage,
// location, source, mail (each shows its own messages).
using LastNumberOperation = void (*)(DataState&);
void FillNextNumbers(DataState& prog, FileSet& set, const LastNumberOperation (&lastNumbers)[5]);

}  // namespace sx::file_set_io
