// The commit record: what makes the end of a transaction that wrote several data files of
// one directory all-or-nothing. Internal to the data layer (the record manager).
//
// The files of a data set commit one after the other, each on its own. Before the first
// of them commits, the record manager writes SXCOMMIT.JNL into the set's directory,
// listing every file the transaction wrote and the positions it inserted there, and syncs
// it (file and directory). After the last file has committed (each commit synced), the
// record is removed and the directory synced: that removal is the moment the transaction
// counts as done. A record found on disk therefore always belongs to a transaction that
// did not finish; the next open of a file of that directory undoes it (removes the listed
// positions from every listed file, each in a synced transaction of its own) and then
// removes the record, so the set is as it was before the transaction. Undoing is
// possible because a transaction only inserts, at positions above every existing one.
//
// While a program commits, it holds a write lock (an open-file-description lock) on the
// record; an open that finds a locked record waits for it (up to the busy timeout, then
// status 85), one that finds it unlocked knows the writer is gone and undoes.
//
// Byte layout of SXCOMMIT.JNL (numbers little-endian):
//   0   8  "SXCOMMIT"
//   8   4  format version (1)
//   12  4  entry count n
//   then n entries: 2 name length L, L bytes file name (in the record's directory),
//                   8 first position, 8 last position
//   then 4  FNV-1a checksum of every byte before it
// A record that is shorter, longer or whose checksum does not match was cut off while it
// was written, before any file committed: it is removed and nothing is undone.
// The record is written under a temporary name (".SXCOMMIT.JNL.XXXXXX", locked) and
// linked to its name when complete; an unlocked temporary left by a killed program is
// removed by the next open.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix_file.h"

namespace sx::commit_record {

inline constexpr const char* kFileName = "SXCOMMIT.JNL";

struct Entry {
    std::string fileName;  // in the record's directory
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// The record of one transaction while it commits. Destroying it releases the lock but
// leaves the record on disk unless Remove succeeded: a transaction that could neither
// finish nor be undone is undone by the next open.
class Record {
public:
    Record() = default;

    // Writes, syncs and locks the record in `dir` (waiting up to `busyTimeout` for a
    // record another program is committing under). Status 0, 18 (disk full), 85 (busy),
    // 46 (no write access) or 2.
    static std::int16_t Write(const std::filesystem::path& dir, const std::vector<Entry>& entries,
                              std::chrono::milliseconds busyTimeout, Record& out);
    // Removes the record and syncs the directory: the transaction is done.
    std::int16_t Remove();

private:
    std::filesystem::path dir_;
    FileDescriptor fd_;  // holds the lock while the transaction commits
};

// Finishes what an interrupted transaction left in `dir`: undoes it when its record is
// there and no program holds it. Status 0 when the directory holds no unfinished
// transaction (any more), 85 when a program is committing there longer than
// `busyTimeout`, 46 when the undo needs write access that is missing, or the status of
// the undo that failed (the record then stays for the next open).
std::int16_t Recover(const std::filesystem::path& dir, std::chrono::milliseconds busyTimeout);

}  // namespace sx::commit_record
