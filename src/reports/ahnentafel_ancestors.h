// The ancestors of one person in ahnentafel order, gathered breadth first through the work
// file SXTEMPAH.DAT in the current directory: the person is 1, the father of number k is
// 2k and the mother 2k + 1.
//
// SXTEMPAH.DAT: random-access records of 17 bytes, record 1 at offset 0:
//   offset 0, 6 bytes   person number, decimal, left-justified, blank-filled
//   offset 6, 11 bytes  ahnentafel number, decimal, right-justified, blank-filled
// The file is the queue of the search and then the list of ancestors in increasing
// ahnentafel number. It is not emptied first: records beyond the ones written in a run
// stay but are never read.
//
// Invariants of the gathering: the parents of a number above 1,000,000,000 are not
// followed. A person reached along two different lines is listed once per number. A line
// is not followed beyond a person who already stands on that same line (from the entry
// back to number 1 through k/2, k/4, ...): such a person is his or her own ancestor in
// the data, and following the loop would never end; it is shown once, by name, and the
// gathering goes on with the other lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/fixed_record_file.h"

namespace sx {

struct Program;

inline constexpr const char* kAncestorWorkFileName = "SXTEMPAH.DAT";
inline constexpr std::size_t kAncestorRecordLength = 17;
inline constexpr std::int64_t kHighestFollowedNumber = 1'000'000'000;
// The highest person number the work file's six digits hold.
inline constexpr std::int32_t kHighestWorkFilePerson = 999'999;

struct AncestorEntry {
    std::int32_t person = 0;
    std::int64_t number = 0;
};

std::string EncodeAncestorRecord(const AncestorEntry& entry);
AncestorEntry DecodeAncestorRecord(std::string_view record);

// The open work file. Records are counted from 0 here (record 1 of the file is index 0).
class AncestorWorkFile {
public:
    AncestorWorkFile() = default;
    AncestorWorkFile(const AncestorWorkFile&) = delete;
    AncestorWorkFile& operator=(const AncestorWorkFile&) = delete;

    // Opens the file for reading and writing, creating it when it is missing; its contents
    // are kept. False with a reason in error when it cannot be opened.
    bool Open(const std::filesystem::path& path, std::string& error) { return file_.Open(path, error); }
    bool Write(std::int64_t index, const AncestorEntry& entry) { return file_.Write(index, EncodeAncestorRecord(entry)); }
    bool Read(std::int64_t index, AncestorEntry& entry);

private:
    FixedRecordFile file_{kAncestorRecordLength};
};

// Gathers the ancestors of person into the open work file, showing "Please wait - reading
// ancestors" and the person in hand on row 8. Returns the number of records written, or
// -1 when the work file failed (the reason has been shown).
std::int64_t GatherAncestors(Program& prog, std::int32_t person, AncestorWorkFile& file);

}  // namespace sx
