// Reads by number, highest numbers and the person count on the primary set.
#include "data/data_state.h"
#include "data/data_messages.h"
#include "data/file_set_io.h"
#include "data/record_access.h"

namespace sx {

namespace dm = data_messages;
namespace io = file_set_io;

namespace {

// Identifies the primary set's marriage buffer in the marriage read message.
constexpr int kMarriageBufferId = 2;

// Status 9 (an empty file) is not reported. Any other failure is shown with its caption followed
// by the status, then waits.
void LastNumber(DataState& prog, DataFile file, const char* caption) {
    io::GetLastNumber(prog, prog.Primary, file);
    if (prog.Status != 0 && prog.Status != kStatusEndOfFile) {
        dm::Line(prog, caption + dm::Num(prog.Status));
        prog.con.Wait(4);
    }
}

}  // namespace

namespace file_set_io {

void GetPersonIn(DataState& prog, FileSet& set) {
    // The number and name fields are blanked before the lookup.
    SetField(set.Person, person::Number, "");
    SetField(set.Person, person::Name, "");
    GetByNumber(prog, set, DataFile::Person, prog.XCODE);
    // A missing person (status 4) passes silently; other failures beep, show the status and the
    // number sought, then wait.
    if (prog.Status != 0 && prog.Status != kStatusKeyNotFound) {
        prog.con.Beep();
        dm::Line(prog, "GETEQUAL STAT=" + dm::Num(prog.Status));
        dm::Line(prog, "DID NOT FIND" + dm::Num(prog.XCODE));
        prog.con.Wait(4);
    }
}

}  // namespace file_set_io

void GetPerson(DataState& prog) { io::GetPersonIn(prog, prog.Primary); }

void GetMarriage(DataState& prog) {
    io::GetByNumber(prog, prog.Primary, DataFile::Marriage, prog.XCODE);
    // For the Sxaa5 program kind even status 4 counts as unexpected; other kinds accept a missing
    // marriage.
    const bool unexpected = prog.Kind == ProgramKind::Sxaa5
                                ? prog.Status != 0
                                : prog.Status != 0 && prog.Status != kStatusKeyNotFound;
    if (unexpected) {
        prog.con.Beep();
        dm::Line(prog, "marriage GETEQUAL STAT=" + dm::Num(prog.Status) + "NFCB3=" +
                           dm::Num(kMarriageBufferId));
        prog.con.Wait(2);
    }
}

void GetLocation(DataState& prog) {
    io::GetByNumber(prog, prog.Primary, DataFile::Location, prog.XCODE);
}

void LastPersonNumber(DataState& prog) { LastNumber(prog, DataFile::Person, "PERSON GETLAST STAT="); }
void LastMarriageNumber(DataState& prog) { LastNumber(prog, DataFile::Marriage, "MARR READLAST STAT="); }
void LastLocationNumber(DataState& prog) { LastNumber(prog, DataFile::Location, "LOC READLAST STAT="); }
void LastSourceNumber(DataState& prog) { LastNumber(prog, DataFile::Source, "SOURCE READLAST STAT="); }
void LastMailNumber(DataState& prog) { LastNumber(prog, DataFile::Mail, "MAIL READLAST STAT="); }

void CountPersons(DataState& prog) {
    // This is the data length offered to stat, which answers 22 if the statistics block is longer.
    constexpr std::uint16_t kStatBlockLength = 345;
    FileSet& set = prog.Primary;
    std::string key(64, ' ');
    std::uint16_t length = kStatBlockLength;
    BtrieveCall(*prog.Btrieve, kOpStat, prog.Status, set.Block(DataFile::Person), set.Person,
                length, key, 0);
    if (prog.Status != 0) {
        // The block holds no count after a failed request.
        prog.XCODE = 0;
        prog.con.Beep();
        dm::Line(prog, "GET STAT ERROR");
        prog.con.Wait(2);
        return;
    }
    std::uint32_t count = 0;
    // Bytes 6 to 9 hold the record count little-endian, as stat writes it. For example, 10 27 00
    // 00 gives 0x2710, which is 10000.
    for (int i = 9; i >= 6; --i) count = (count << 8) | static_cast<std::uint8_t>(set.Person[static_cast<std::size_t>(i)]);
    prog.XCODE = static_cast<std::int32_t>(count);
}

}  // namespace sx
