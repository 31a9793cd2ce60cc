// The merge copy: shifted maps, every READ FROM person and marriage written into the
// MASTER, and the end of the run.
#include "common/program.h"
#include "data/copy_records.h"
#include "data/data_files.h"
#include "merge/merge_steps.h"

namespace sx {

// READ FROM person n maps to MASTER number NextPerson + n - 1, so with NextPerson 101 person 3
// becomes 103, and marriages shift the same way.
CopyMaps ShiftedMaps(const Program& prog, const MergeCounts& counts) {
    CopyMaps maps{NumberMap(counts.ReadPersons), NumberMap(counts.ReadMarriages)};
    maps.Persons.FillShifted(prog.Primary.NextPerson);
    maps.Marriages.FillShifted(prog.Primary.NextMarriage);
    return maps;
}

MergeOutcome MergeCopy(Program& prog, const MergeCounts& counts, const MergeHooks& hooks) {
    Screen& s = prog.con.screen();
    const CopyMaps maps = ShiftedMaps(prog, counts);

    CopyLayout layout;
    layout.PeopleHeading = "WRITING TO MASTER NAME FILE";
    layout.MarriagesHeading = "WRITING NEW MARRIAGE FILE";
    layout.PersonPad = 60;
    layout.MarriagePad = 30;
    layout.WrittenFiles = "MASTER";
    layout.Progress = hooks.Progress;
    // Locations, sources and mails are counted as the next free number minus one, which is the
    // highest number in use.
    layout.Counted = {counts.MasterPersons, counts.MasterMarriages, prog.Primary.NextLocation - 1,
                      prog.Primary.NextSource - 1, prog.Primary.NextMail - 1};

    // On failure the files are closed and the record manager is stopped before returning, as on
    // success.
    if (CopyRecords(prog, maps, layout) != CopyResult::Done) {
        CloseAfterCopy(prog);
        StopRecordManager(prog);
        return MergeOutcome::Failed;
    }

    s.Print("");
    prog.con.Wait(1);
    s.Print("");
    s.Print("Copying is complete  ");
    prog.con.Wait(1);
    prog.con.Wait(1);
    s.Print("all done");
    // The files are closed before the integrity advice is shown, and the record manager is stopped
    // last.
    CloseAfterCopy(prog);
    prog.con.Wait(1);
    s.Print("");
    s.Print("You should run the Utility program item Q to check the file integrity ");
    prog.con.Refresh(true);
    prog.con.Wait(5);
    StopRecordManager(prog);
    return MergeOutcome::Merged;
}

}  // namespace sx
