// Opening, creating and closing the primary file set (the five data files of the data
// path), and stopping the record manager, with every screen text these steps show.
//
// Owns: nothing beyond the program state (prog.Primary's position blocks and key
// buffers, prog.Status, prog.AuditFile).
//
// Lifecycle: closed -> OpenDataFiles -> open -> CloseDataFiles -> closed ->
// StopRecordManager just before the program ends. The report programs close with reset
// before the option screens and open again afterwards; the copying programs never reset
// on close.
//
// File names are the data path followed by the file name and one blank, for instance
// "C:\SX\SXPERSON.DT5 " or "/home/ann/sx/SXPERSON.DT5 "; the record manager accepts
// both separators and matches names in the data directory without regard to case.
//
// The creation specification of each file (sent with create) is 345 bytes for people,
// 32 marriages, 313 places and sources and 48 mail addresses: record length, page size
// 1024, key count, file flags (9 people, 8 the others), 16 bytes per key, then the
// 265-byte collating sequence for people, places and sources (record_layout.h).
#pragma once

#include <functional>

namespace sx {

struct DataState;

// Opens the five files of prog.DataPath in prog.OpenMode. Returns true when the program
// goes on (the files that could be opened are open, failures were shown), false when it
// must end: the record manager is missing (status 20), or the user refused to create
// missing data files (copying programs) or left with Esc (report programs); the record
// manager has then been stopped where the rules ask for it. editOptions runs the option
// screens when a report program's user wants to correct the data path; afterwards the
// data path gets its final separator and the person file is tried again.
bool OpenDataFiles(DataState& prog, const std::function<void()>& editOptions = {});

// Creates the five files empty in prog.DataPath. Returns false when the record manager is
// missing (status 20 on the person file): the program must end.
bool CreateDataFiles(DataState& prog);

// Closes the five files (and the audit file); with reset also releases everything the
// program holds in the record manager.
void CloseDataFiles(DataState& prog, bool reset);

// Stops the record manager (operation 25).
void StopRecordManager(DataState& prog);

// The next free numbers of the primary set (highest number + 1, or 1 for an empty file)
// into prog.Primary.Next*, and the person count into prog.PersonCount.
void ReadNextNumbers(DataState& prog);

}  // namespace sx
