// The merge program's start-up: introduction, MASTER and READ FROM directories, counts,
// the size check and the final question.
#include <array>
#include <string>
#include <string_view>

#include "common/copy_startup.h"
#include "common/text_utils.h"
#include "common/program.h"
#include "data/data_files.h"
#include "data/read_set.h"
#include "data/record_access.h"
#include "merge/merge_steps.h"

namespace sx {

namespace {

// The array length must equal the number of lines given, here 19, blank lines included;
// IntroduceAndConfirm receives the whole array.
constexpr std::array<std::string_view, 19> kIntroduction = {
    "This is a program for use with STIRPEX version 5.",
    "",
    "The purpose of this program is to add together two sets of DATA files. ",
    "There will be a MASTER set of files which will get added to,",
    "and a READ FROM set which is the set being added to the MASTER set.",
    "As people are read from the READ FROM set and added to the MASTER set, they",
    "will have new numbers assigned.",
    "  ",
    "IT IS POSSIBLE TO DESTROY YOUR EXISTING FILES IF YOU ACCIDENTLY COPY ",
    "OVER THEM WITH THIS PROGRAM.  THEREFORE:",
    "",
    "BE SURE TO HAVE BACKUP COPIES OF ALL YOUR DATA FILES BEFORE PROCEEDING",
    "",
    "Everyone from the READ FROM files will be added, and no links will be made",
    "between the two sets of files.   ",
    "When this program is finished, use STIRPEX add routine to call up the",
    "names to link (using F8 or the people's numbers).  You may also need to use",
    "the modify routine to change the order of children where the link was made.",
    "",
};

// A number as the screen shows it: leading blank when not negative, one trailing blank.

// The next free number after a last-number request: 1 for an empty file.
std::int32_t NextNumber(const Program& prog) { return prog.Status == kStatusEndOfFile ? 1 : prog.XCODE + 1; }

// Opens the MASTER files and takes their next numbers. False: the start-up ends here
// (outcome in result).
bool OpenMaster(Program& prog, const std::string& directory, MergeOpenSets& open,
                MergeStart& result) {
    Screen& s = prog.con.screen();
    prog.DataPath = directory;
    // OpenMode is set before OpenDataFiles, so the open uses it.
    prog.OpenMode = 0;
    // If the files cannot be opened, the start-up ends with Ended and nothing is marked open.
    if (!OpenDataFiles(prog)) {
        result = MergeStart::Ended;
        return false;
    }
    // The flag is set as soon as the open succeeds, so the caller still closes the MASTER set when
    // the empty-file branch below returns false.
    open.master = true;
    // This request sets prog.Status and prog.XCODE; an empty person file ends the start-up before
    // any other number is read.
    LastPersonNumber(prog);
    if (prog.Status == kStatusEndOfFile) {
        // The cursor may still stand in the answer field: the message gets a line of its own.
        if (s.CursorCol() != 1) s.Print("");
        s.Print("The MASTER files are empty.  ");
        prog.con.KeepLastWords("The MASTER files are empty.");
        prog.con.Wait(6);
        // result carries StopAndReturn, and open.master stays true for the caller.
        result = MergeStart::StopAndReturn;
        return false;
    }
    // NextNumber reads prog.Status and prog.XCODE left by the request just before it, so each
    // Last*Number call must come directly before its own NextNumber. For example, a last person
    // number of 120 gives 121, and an empty marriage file gives 1.
    prog.Primary.NextPerson = NextNumber(prog);
    LastMarriageNumber(prog);
    prog.Primary.NextMarriage = NextNumber(prog);
    LastLocationNumber(prog);
    prog.Primary.NextLocation = NextNumber(prog);
    LastSourceNumber(prog);
    prog.Primary.NextSource = NextNumber(prog);
    LastMailNumber(prog);
    prog.Primary.NextMail = NextNumber(prog);
    BlankStatusLine(prog);
    return true;
}

// The highest READ FROM person, marriage and location numbers (0 for an empty file).
void ReadFromCounts(Program& prog, MergeCounts& counts) {
    readset::LastPersonNumber(prog);
    // The value is taken from XCODE as it stands, not through NextNumber, so these are highest
    // numbers, not next numbers, and Status is not looked at.
    counts.ReadPersons = prog.XCODE;
    readset::LastMarriageNumber(prog);
    counts.ReadMarriages = prog.XCODE;
    readset::LastLocationNumber(prog);
    counts.ReadLocations = prog.XCODE;
    BlankStatusLine(prog);
}

// The MASTER figures come from MergeStartUp (next number minus one); the READ FROM figures come
// from ReadFromCounts.
void ShowCounts(Program& prog, const MergeCounts& counts) {
    Screen& s = prog.con.screen();
    s.Print("");
    s.Print("");
    s.Print("Master file currently contains:");
    s.Print(SignedNumber(counts.MasterPersons) + "people");
    s.Print(SignedNumber(counts.MasterMarriages) + "marriages");
    s.Print(SignedNumber(counts.MasterLocations) + "locations");
    s.Print("");
    s.Print("Read from file currently contains:");
    s.Print(SignedNumber(counts.ReadPersons) + "people");
    s.Print(SignedNumber(counts.ReadMarriages) + "marriages");
    s.Print(SignedNumber(counts.ReadLocations) + "locations");
    s.Print("");
}

}  // namespace

MergeStart MergeStartUp(Program& prog, MergeCounts& counts, MergeOpenSets& open) {
    Screen& s = prog.con.screen();
    CopyScreenSetup(prog, "SXMERGE version 5.0");
    SetCopyLanguageTexts(prog);

    // The run stops before any directory is asked for unless the answer matches 'M'.
    if (!IntroduceAndConfirm(prog, kIntroduction,
                             "Type M to merge the files now or anything else to stop. ", 'M')) {
        return MergeStart::StopAndReturn;
    }
    ShowFilesNote(prog);

    const std::string master =
        AskCopyDirectory(prog, 22, "Which drive\\directory contains the MASTER files    ");
    MergeStart result = MergeStart::Copy;
    // On false, OpenMaster has already put Ended or StopAndReturn into result.
    if (!OpenMaster(prog, master, open, result)) return result;
    // The counts are the next numbers minus one: NextPerson 121 gives 120 people, and an empty
    // marriage file (NextMarriage 1) gives 0 marriages.
    counts.MasterPersons = prog.Primary.NextPerson - 1;
    counts.MasterMarriages = prog.Primary.NextMarriage - 1;
    counts.MasterLocations = prog.Primary.NextLocation - 1;

    const std::string readFrom =
        AskCopyDirectory(prog, 24, "Which drive\\directory contains the READ FROM files    ");
    // The same directory for both sets is refused. Both flags are cleared because an Ended outcome
    // leaves nothing for the caller to close.
    if (SameCopyDirectory(master, readFrom)) {
        RefuseSameDirectory(prog);
        open = {};
        return MergeStart::Ended;
    }
    if (!OpenReadFiles(prog, readFrom)) {
        // The record manager is stopped (or missing): nothing is open any more.
        open = {};
        return MergeStart::Ended;
    }
    open.readFrom = true;
    // If the READ FROM set is not whole, the run returns Failed with both open flags still set, so
    // the caller closes both sets.
    if (!ReadSetWhole(prog, "READ FROM")) return MergeStart::Failed;
    ReadFromCounts(prog, counts);
    ShowCounts(prog, counts);

    // The sum is widened to 64 bits so that two large 32-bit numbers cannot overflow. For example,
    // NextPerson 121 plus 500 READ FROM people gives 621, which is compared with the limit.
    if (static_cast<std::int64_t>(prog.Primary.NextPerson) + counts.ReadPersons > kMergePersonLimit) {
        for (const char* line : {"This version does not handle that many names.",
                                 "Contact Halvern about a newer version of this program."}) {
            s.Print(line);
            // Each line is also kept as last words, so it is repeated after the screen is gone.
            prog.con.KeepLastWords(line);
        }
        // The wait lasts up to 8 seconds, and a key ends it early.
        prog.con.Wait(8);
        return MergeStart::StopAndReturn;
    }

    s.Print("");
    s.Print("Ready to add to master file?  Y or N ", false);
    const std::string answer = prog.con.LineInput();
    // Only a lone Y or y goes on to the copy. Any other text, including "yes" or "Y " with a
    // blank, stops the run.
    if (answer == "Y" || answer == "y") return MergeStart::Copy;
    s.Print(" PROGRAM STOPS - YOU ARE NOT READY");
    return MergeStart::StopAndReturn;
}

}  // namespace sx
