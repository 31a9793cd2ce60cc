// Opening, creating and closing the primary file set.
#include "data/data_files.h"

#include "platform/ascii_case.h"

#include <cctype>

#include "data/data_state.h"
#include "data/data_messages.h"
#include "data/file_set_io.h"
#include "data/record_access.h"
#include "platform/dos.h"
#include "platform/keys.h"

namespace sx {

namespace dm = data_messages;
namespace io = file_set_io;

namespace {

// Opens the primary data set, creating it or letting the user correct the data path when the
// person file is missing, and closes it again, stops the record manager and reads the next free
// numbers. OpenDataFiles tries the person file alone first and loops: after a creation or a path
// correction it tries again, so the other four files are opened only once that loop is left. Every
// step reports through prog.Status, which each call overwrites and the code reads straight after
// it.
bool IsReportProgram(const DataState& prog) {
    return prog.Kind == ProgramKind::Sxaa5 || prog.Kind == ProgramKind::Sxbox4;
}

// The data path gets its final separator after the user corrected it.
void FinishDataPath(std::string& path) {
    // Only a path longer than three characters without a final separator gets '/', so "C:\" stays
    // as it is and "C:\SX" becomes "C:\SX/".
    if (path.size() > 3 && path.back() != '\\' && path.back() != '/') path += '/';
}

void OpenAuditFile(DataState& prog) {
    const std::filesystem::path name = ResolveName(NativePath(prog.PrimaryPath() + "SXAUDIT.TXT"));
    if (prog.AuditFile.is_open()) prog.AuditFile.close();
    // Opening for appending creates the file when it is missing; nothing is written.
    prog.AuditFile.clear();
    prog.AuditFile.open(name, std::ios::binary | std::ios::app);
}

}  // namespace

bool OpenDataFiles(DataState& prog, const std::function<void()>& editOptions) {
    Screen& screen = prog.con.screen();
    // Trims the text and gives it exactly one trailing blank, so repeated opens do not keep
    // lengthening it.
    prog.Texts.Set(36, std::string(TrimRight(prog.Texts.Text(36))) + " ");

    for (;;) {
        io::ShowOpening(prog, prog.PrimaryPath(), DataFile::Person);
        io::Open(prog, prog.Primary, DataFile::Person, prog.PrimaryPath(), prog.OpenMode);
        io::BlankStatusRow(prog);

        // With no record manager nothing can be opened or stopped, so this returns at once.
        if (prog.Status == kStatusNotLoaded) {
            io::ShowRecordManagerMissing(prog);
            return false;
        }
        if (prog.Status == kStatusFileNotFound) {
            if (IsReportProgram(prog)) prog.con.Beep();
            screen.Locate(25, 1);
            dm::Line(prog, std::string(78, ' '));
            dm::Line(prog, "");
            dm::Line(prog, prog.Texts.Text(38) + prog.PrimaryPath());
            dm::Line(prog, "");
            dm::Line(prog, prog.Texts.Text(39));
            dm::Text(prog, " ");
            const std::string answer = prog.con.LineInput();
            dm::Line(prog, "");
            // A matching answer creates the five files and then tries the person file again; a
            // failed creation ends the program.
            if (AsciiUpper(answer) == prog.Texts.Text(63)) {
                if (!CreateDataFiles(prog)) return false;
                continue;
            }
            // Copying programs cannot go on without the files: they keep the missing path, stop
            // the record manager and end.
            if (!IsReportProgram(prog)) {
                dm::Line(prog, "");
                dm::Line(prog, prog.Texts.Text(40));
                dm::KeepNotFound(prog, prog.PrimaryPath());
                StopRecordManager(prog);
                return false;
            }
            dm::Line(prog, "");
            dm::Line(prog, prog.Texts.Text(57));
            dm::Line(prog, "");
            dm::Text(prog, std::string(TrimRight(prog.Texts.Text(61))) + " or ESC ");
            // Esc ends a report program; any other key runs the option screens and tries again
            // with the corrected path.
            if (prog.con.WaitKey() == key::Esc) {
                dm::Line(prog, prog.Texts.Text(40));
                dm::KeepNotFound(prog, prog.PrimaryPath());
                StopRecordManager(prog);
                return false;
            }
            if (editOptions) editOptions();
            FinishDataPath(prog.PrimaryPath());
            continue;
        }
        // Any other failure is shown and waits for Enter, but the loop still ends and the
        // remaining files are opened anyway.
        if (prog.Status != 0) {
            dm::Line(prog, "ERROR opening SXPERSON.DT5 file.   Btrieve error code=" +
                               dm::Num(prog.Status));
            dm::Line(prog, "Something is wrong with your data files.");
            dm::Line(prog, "Keep all existing backup copies of data files safe.");
            dm::Line(prog, "Write protect your existing backup copies of data files.");
            dm::Line(prog, "Make a new extra backup set of data files.  Then run DATFIX or RECMEND ");
            prog.con.Wait(5);
            dm::Text(prog, "Print this screen and then Push Enter ");
            prog.con.LineInput();
        }
        break;
    }

    io::OpenOtherFiles(prog, prog.Primary, prog.PrimaryPath(), prog.OpenMode);
    if (IsReportProgram(prog)) OpenAuditFile(prog);
    io::BlankStatusRow(prog);
    return true;
}

bool CreateDataFiles(DataState& prog) {
    for (DataFile file : kAllDataFiles) {
        const std::string name = prog.PrimaryPath() + std::string(SpecOf(file).name) + " ";
        dm::Line(prog, prog.Texts.Text(34) + name);
        std::string creation = CreationSpec(file);
        std::string key = name;
        auto length = static_cast<std::uint16_t>(creation.size());
        PositionBlock& block = prog.Primary.Block(file);
        // Each file is created in turn; a failure is shown and creation goes on with the next
        // file, except a missing record manager on the person file.
        BtrieveCall(*prog.Btrieve, kOpCreate, prog.Status, block, creation, length, key, 0);
        if (prog.Status != 0) dm::Line(prog, "Error during CREATE.   STAT=" + dm::Num(prog.Status));
        if (file == DataFile::Person && prog.Status == kStatusNotLoaded) {
            prog.con.Beep();
            dm::Line(prog, "");
            dm::Line(prog, prog.Texts.Text(35));
            prog.con.KeepLastWords(prog.Texts.Text(35));
            prog.con.Wait(4);
            return false;
        }
    }
    return true;
}

void CloseDataFiles(DataState& prog, bool reset) {
    for (DataFile file : kAllDataFiles) io::Close(prog, prog.Primary, file);
    if (prog.AuditFile.is_open()) prog.AuditFile.close();
    // The reset is sent only when it is asked for; a failure is reported but the files stay
    // closed.
    if (reset && io::SendGlobal(prog, kOpReset) != 0) {
        dm::Line(prog, "RESET STAT=" + dm::Num(prog.Status));
    }
}

void StopRecordManager(DataState& prog) {
    if (io::SendGlobal(prog, kOpStop) != 0) dm::Line(prog, "error stop STAT=" + dm::Num(prog.Status));
}

void ReadNextNumbers(DataState& prog) {
    io::FillNextNumbers(prog, prog.Primary, {LastPersonNumber, LastMarriageNumber, LastLocationNumber,
                                             LastSourceNumber, LastMailNumber});
    // CountPersons leaves the count in prog.XCODE, so it is copied out before anything else
    // overwrites it.
    CountPersons(prog);
    prog.PersonCount = prog.XCODE;
}

}  // namespace sx
