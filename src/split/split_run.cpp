// One run of the split program.
#include "split/split_run.h"

#include "data/data_files.h"
#include "data/read_set.h"
#include "split/selection_menu.h"
#include "split/split_startup.h"

namespace sx {

// The new numbers in prog.Maps drive CopyRecords. The end texts appear only when it reports Done,
// but closing and stopping happen either way.
SplitOutcome CopySelection(SplitProgram& prog, const SplitHooks& hooks) {
    Screen& s = prog.con.screen();
    CopyLayout layout;
    layout.PeopleHeading = "WRITING NEW NAME FILE";
    layout.WrittenFiles = "NEW";
    layout.Progress = hooks.Progress;
    const CopyResult result = CopyRecords(prog, prog.Maps, layout);
    if (result == CopyResult::Done) {
        s.Print("");
        prog.con.Wait(1);
        s.Print("");
        s.Print("Copying is complete  ");
        prog.con.Wait(1);
        s.Print("");
        s.Print("");
        s.Print("All done!");
    }
    // The files are closed after a failed copy as well, before the record manager is stopped at
    // the end.
    CloseAfterCopy(prog);
    prog.con.Wait(1);
    if (result == CopyResult::Done) {
        s.Print("");
        s.Print("You should run the Utility program item Q to check the file integrity ");
    }
    prog.con.Wait(5);
    StopRecordManager(prog);
    return result == CopyResult::Done ? SplitOutcome::Copied : SplitOutcome::Failed;
}

SplitOutcome RunSplit(SplitProgram& prog, const SplitHooks& hooks) {
    // Start-up has already closed what it opened on every way out, so those outcomes are returned
    // as they are.
    switch (SplitStartUp(prog)) {
        case SplitStart::Select: break;
        case SplitStart::StopAndReturn: return SplitOutcome::RunMainProgram;
        case SplitStart::Ended: return SplitOutcome::Ended;
        case SplitStart::Failed: return SplitOutcome::Failed;
    }
    if (RunSelectionMenu(prog) == MenuChoice::Quit) {
        // Nothing was written: both sets are closed as they are.
        CloseDataFiles(prog, false);
        CloseReadFiles(prog);
        StopRecordManager(prog);
        return SplitOutcome::Quit;
    }
    // The menu returns only Copy or Quit, so reaching here means at least one person is selected.
    return CopySelection(prog, hooks);
}

}  // namespace sx
