// The read set: open, close and the record operations on prog.ReadSet.
#include "data/read_set.h"

#include "data/data_state.h"
#include "data/data_files.h"
#include "data/data_messages.h"
#include "data/file_set_io.h"

namespace sx {

namespace dm = data_messages;
namespace io = file_set_io;

namespace {

// The read set is only read: its files open read only, so a write-protected set (a
// backup copy) can be read.
constexpr std::int16_t kReadOnlyMode = -2;

// Identify the read set's marriage and location buffers in their read messages.
constexpr int kMarriageBufferId = 12;
// These ids are only printed: a failed marriage read ends with "NFCB13= 12 ".
constexpr int kLocationBufferId = 13;

}  // namespace

bool OpenReadFiles(DataState& prog, const std::string& directory) {
    // The path is kept before opening so that ReadSetWhole can name the unreadable file.
    prog.ReadPath = directory;
    FileSet& set = prog.ReadSet;

    io::ShowOpening(prog, directory, DataFile::Person);
    io::Open(prog, set, DataFile::Person, directory, kReadOnlyMode);
    // Blanking the row sends no request, so the status tested next is still the one from the
    // person file's open.
    io::BlankStatusRow(prog);

    // Only the person file's status decides the outcome: not loaded or not found gives false, and
    // any other error is shown while opening goes on.
    if (prog.Status == kStatusNotLoaded) {
        io::ShowRecordManagerMissing(prog);
        return false;
    }
    if (prog.Status == kStatusFileNotFound) {
        prog.con.Beep();
        dm::Line(prog, "");
        dm::Line(prog, "");
        dm::Line(prog, prog.Texts.Text(38) + directory);
        dm::Line(prog, "");
        dm::Line(prog, prog.Texts.Text(39));
        dm::Text(prog, " ");
        // The line typed is not used; it only holds the message until Enter.
        prog.con.LineInput();
        dm::Line(prog, "");
        dm::Line(prog, prog.Texts.Text(40));
        dm::KeepNotFound(prog, directory);
        // The record manager is stopped before the set is given up.
        StopRecordManager(prog);
        return false;
    }
    if (prog.Status != 0) {
        dm::Line(prog, "ERROR opening SXPERSON.DT5 file.   Btrieve error code=" + dm::Num(prog.Status));
        dm::Line(prog, "There is a problem with your data files.");
        dm::Line(prog, "Keep all existing backup copies of data files safe.");
        dm::Line(prog, "Write protect your existing backup copies of data files.");
        dm::Line(prog, "Make a new extra backup set of data files.  Then run RECMEND or DATFIX");
        prog.con.Wait(5);
        dm::Text(prog, "Print this screen then Push Enter ");
        prog.con.LineInput();
    }
    // Reached also after a person-file error, so true does not mean every file opened;
    // ReadSetWhole checks that.
    io::OpenOtherFiles(prog, set, directory, kReadOnlyMode);
    return true;
}

bool ReadSetWhole(DataState& prog, const std::string& setName) {
    for (DataFile file : kAllDataFiles) {
        // A position block whose handle is still 0 marks a file that did not open. The first such
        // file stops the copy with its message, so true means all five files opened.
        if (prog.ReadSet.Block(file).handle != 0) continue;
        prog.con.Beep();
        dm::Line(prog, "");
        dm::Line(prog, "COPYING STOPPED - this " + setName + " file can not be read:");
        dm::Line(prog, prog.ReadPath + std::string(SpecOf(file).name));
        dm::Line(prog, "Nothing was copied.");
        prog.con.Refresh(true);
        prog.con.Wait(6);
        return false;
    }
    return true;
}

void CloseReadFiles(DataState& prog) {
    // A file that did not open has nothing to close (and no status 3 to show).
    for (DataFile file : kAllDataFiles) {
        if (prog.ReadSet.Block(file).handle != 0) io::Close(prog, prog.ReadSet, file);
    }
}

namespace readset {

void GetPerson(DataState& prog) { io::GetPersonIn(prog, prog.ReadSet); }

void GetMarriage(DataState& prog) {
    // Reads the record whose number is in XCODE into the read set's marriage buffer. A failure
    // beeps, shows the status and waits.
    if (io::GetByNumber(prog, prog.ReadSet, DataFile::Marriage, prog.XCODE) != 0) {
        prog.con.Beep();
        dm::Line(prog, "marriage GETEQUAL STAT=" + dm::Num(prog.Status) + "NFCB13=" +
                           dm::Num(kMarriageBufferId));
        prog.con.Wait(2);
    }
}

void GetLocation(DataState& prog) {
    if (io::GetByNumber(prog, prog.ReadSet, DataFile::Location, prog.XCODE) != 0) {
        prog.con.Beep();
        dm::Line(prog, "loc GETEQUAL STAT=" + dm::Num(prog.Status) + "NFCB14=" +
                           dm::Num(kLocationBufferId) + "  XCODE=" + dm::Num(prog.XCODE));
        // Unlike the other gets, a failed location read also waits for Enter.
        dm::Text(prog, "PUSH ENTER ");
        prog.con.LineInput();
        prog.con.Wait(2);
    }
}

void GetSource(DataState& prog) {
    if (io::GetByNumber(prog, prog.ReadSet, DataFile::Source, prog.XCODE) != 0) {
        prog.con.Beep();
        dm::Line(prog, "SOURCE GETEQUAL STAT=" + dm::Num(prog.Status) + "XCODE=" + dm::Num(prog.XCODE));
        prog.con.Wait(2);
    }
}

void GetMail(DataState& prog) {
    if (io::GetByNumber(prog, prog.ReadSet, DataFile::Mail, prog.XCODE) != 0) {
        prog.con.Beep();
        dm::Line(prog, "mail GETEQUAL STAT=" + dm::Num(prog.Status) + "XCODE=" + dm::Num(prog.XCODE));
        prog.con.Wait(2);
    }
}

void LastPersonNumber(DataState& prog) {
    io::GetLastNumber(prog, prog.ReadSet, DataFile::Person);
    // End of file is the normal answer for an empty person file, so only other statuses get a
    // message. The wrong-settings status adds a hint on loading the record manager.
    if (prog.Status == 0 || prog.Status == kStatusEndOfFile) return;
    dm::Line(prog, "PERSON GETLAST STAT=" + dm::Num(prog.Status));
    if (prog.Status == kStatusWrongSettings) {
        prog.con.Beep();
        dm::Line(prog, "BTRIEVE not started correctly.");
        dm::Line(prog, "Stop this program and type ZA5 to load BTRIEVE correctly.");
    }
    prog.con.Wait(6);
}

// The other files' last numbers show no message.
void LastMarriageNumber(DataState& prog) { io::GetLastNumber(prog, prog.ReadSet, DataFile::Marriage); }
void LastLocationNumber(DataState& prog) { io::GetLastNumber(prog, prog.ReadSet, DataFile::Location); }
void LastSourceNumber(DataState& prog) { io::GetLastNumber(prog, prog.ReadSet, DataFile::Source); }
void LastMailNumber(DataState& prog) { io::GetLastNumber(prog, prog.ReadSet, DataFile::Mail); }

void ReadNextNumbers(DataState& prog) {
    // Order matters: the operations fill NextPerson to NextMail in turn. For example, a last
    // person number of 120 gives NextPerson 121.
    io::FillNextNumbers(prog, prog.ReadSet, {LastPersonNumber, LastMarriageNumber, LastLocationNumber,
                                             LastSourceNumber, LastMailNumber});
}

PersonMatch FindPerson(DataState& prog, int mode, std::string& searchText, bool exactAllowed) {
    // Uses the read set's own Search state, so a search running on the primary set is not
    // disturbed.
    return io::FindPersonIn(prog, prog.ReadSet, mode, searchText, exactAllowed);
}

}  // namespace readset

}  // namespace sx
