// One run of the merge program: start-up, then the copy or a way out.
#include "merge/merge_run.h"

#include "common/copy_startup.h"
#include "common/program.h"
#include "data/data_files.h"
#include "data/read_set.h"
#include "merge/merge_steps.h"

namespace sx {

MergeOutcome RunMerge(Program& prog, const MergeHooks& hooks) {
    MergeCounts counts;
    MergeOpenSets open;
    const MergeStart start = MergeStartUp(prog, counts, open);
    switch (start) {
        case MergeStart::Copy:
            return MergeCopy(prog, counts, hooks);
        case MergeStart::Ended:
            return MergeOutcome::Ended;
        case MergeStart::Failed:
        case MergeStart::StopAndReturn:
            break;
    }
    const bool failed = start == MergeStart::Failed;
    if (!failed) AnnounceStopAndReturn(prog);
    // Nothing was written; the sets are closed before the main program takes over.
    if (open.readFrom) CloseReadFiles(prog);
    if (open.master) CloseDataFiles(prog, false);
    StopRecordManager(prog);
    return failed ? MergeOutcome::Failed : MergeOutcome::RunMainProgram;
}

}  // namespace sx
