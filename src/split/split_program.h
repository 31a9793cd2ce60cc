// The state of one run of the split program: everything of Program plus the two
// directories, the selection (the old-to-new number maps of people and marriages) and the
// counters that give selected records their new numbers.
//
// Invariants:
//  - Maps.Persons covers the CURRENT person numbers 1..HighestPerson and Maps.Marriages
//    the marriage numbers 1..the highest CURRENT marriage number; a number outside them
//    cannot be selected (no record can hold it).
//  - The selection only grows. A record gets its new number the first time it is selected
//    (NumberMap::Mark with NextNewPerson / NextNewMarriage), so new numbers follow the
//    order of first selection and the counts are Maps.Persons.Count() and
//    Maps.Marriages.Count().
//  - The new place, source and mail numbers are prog.Primary.NextLocation, NextSource and
//    NextMail (all 1 for the empty NEW files).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/program.h"
#include "data/copy_records.h"

namespace sx {

// The highest CURRENT person number the split program accepts is one below this.
inline constexpr std::int32_t kSplitPersonLimit = 31999;

struct SplitProgram : Program {
    SplitProgram(Console& console, std::filesystem::path currentDir)
        : Program(console, std::move(currentDir), ProgramKind::Sxsplit5) {}

    // The CURRENT (read) and NEW (written) directories as typed and normalised.
    std::string CurrentFiles;
    std::string NewFiles;
    // The highest CURRENT person number: the bound of every typed person number.
    std::int32_t HighestPerson = 0;
    // The selection: CURRENT number -> new number, 0 while not selected.
    CopyMaps Maps;
    // The next new person and marriage numbers.
    std::int32_t NextNewPerson = 1;
    std::int32_t NextNewMarriage = 1;
};

}  // namespace sx
