// One run of the merge program on a console: the introduction, the MASTER and READ FROM
// directories, the counts and the size check, the final question, and the copy of every
// READ FROM person and marriage into the MASTER under numbers above the MASTER's highest.
//
// Owns: the run's counts (MergeCounts) and the order of its steps. The record copy itself
// belongs to data/copy_records.h; the shared start-up steps to common/copy_startup.h.
//
// States: introduction -> MASTER open -> READ FROM open -> counts -> question -> copy ->
// end. Every way out before the copy (the user's refusals, an empty MASTER, too many
// people) is "stop and return": the open sets are closed, the record manager is stopped,
// and the caller hands over to the main program. Once the copy has begun there is no way
// back: it either commits everything or leaves the MASTER as it was.
#pragma once

#include <cstdint>
#include <functional>

#include "data/copy_records.h"

namespace sx {

struct Program;

enum class MergeOutcome {
    Merged,          // every READ FROM record was added to the MASTER
    Ended,           // the program ended without copying (missing files, same directory)
    Failed,          // the copy was stopped by a write error, or not begun because the
                     // READ FROM set could not be opened whole; the MASTER is unchanged
    RunMainProgram,  // stopped before copying: the caller hands over to the main program
};

// The highest numbers the run works with (0 for an empty file).
struct MergeCounts {
    std::int32_t MasterPersons = 0;
    std::int32_t MasterMarriages = 0;
    std::int32_t MasterLocations = 0;
    std::int32_t ReadPersons = 0;
    std::int32_t ReadMarriages = 0;
    std::int32_t ReadLocations = 0;
};

// The most people a merged MASTER may number.
inline constexpr std::int32_t kMergePersonLimit = 32000;

struct MergeHooks {
    // Called after every READ FROM number the copy handled (copy_records.h).
    std::function<void(CopyPhase, std::int32_t, std::int32_t)> Progress;
};

MergeOutcome RunMerge(Program& prog, const MergeHooks& hooks = {});

// The maps of the copy: READ FROM person n -> next MASTER person number + n - 1, and
// likewise for marriages, for every number up to the highest READ FROM ones.
CopyMaps ShiftedMaps(const Program& prog, const MergeCounts& counts);

}  // namespace sx
