// The two halves of a merge run, internal to the merge program: the start-up up to the
// final question (merge_startup.cpp) and the copy with its end texts (merge_copy.cpp).
#pragma once

#include "merge/merge_run.h"

namespace sx {

// Which file sets the start-up has opened (both must be closed on the way out).
struct MergeOpenSets {
    bool master = false;
    bool readFrom = false;
};

enum class MergeStart {
    Copy,           // the user answered Y: go on with the copy
    StopAndReturn,  // stop and return: no copying, hand over to the main program
    Ended,          // the program ends here (the record manager has been stopped)
    Failed,         // the READ FROM set is not whole: nothing is copied, the program ends
};

// Screen set-up, introduction, the two directories, the counts, the size check and the
// question. Leaves the next MASTER numbers in prog.Primary.Next* and the highest numbers
// in counts.
MergeStart MergeStartUp(Program& prog, MergeCounts& counts, MergeOpenSets& open);

// The copy into the MASTER and the end of the run (both sets closed, the record manager
// reset and stopped).
MergeOutcome MergeCopy(Program& prog, const MergeCounts& counts, const MergeHooks& hooks);

}  // namespace sx
