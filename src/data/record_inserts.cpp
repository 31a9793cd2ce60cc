// Lookups by text and inserts on the primary set (the files the copying programs write).
#include "data/data_state.h"
#include "data/data_messages.h"
#include "data/file_set_io.h"
#include "data/name_key.h"
#include "data/record_access.h"

namespace sx {

namespace dm = data_messages;
namespace io = file_set_io;

namespace {

// Blank key buffer, the record's number from XCODE, then insert on key 0.
std::int16_t Insert(DataState& prog, DataFile file) {
    FileSet& set = prog.Primary;
    // The key buffer is blanked before the insert: 4 bytes for marriages, whose only key is the
    // 4-byte number, 40 for the other files.
    set.KeyBuffer(file) = std::string(file == DataFile::Marriage ? 4 : 40, ' ');
    // Every file's number field is its first 4 bytes.
    SetNumber(set.Buffer(file), person::Number, prog.XCODE);
    // The status is returned; each caller shows its own message when it is not zero.
    return io::Send(prog, set, file, kOpInsert, 0);
}

}  // namespace

void FindLocationByName(DataState& prog) {
    io::Send(prog, prog.Primary, DataFile::Location, kOpGetEqual, 1);
    // Key not found is an expected answer and is left in prog.Status for the caller; only other
    // statuses beep, show a line and hold the screen for 3 seconds.
    if (prog.Status != 0 && prog.Status != kStatusKeyNotFound) {
        prog.con.Beep();
        dm::Line(prog, "EQUAL LOCATION NOT FOUND" + dm::Num(prog.Status));
        prog.con.Wait(3);
    }
}

// No message: every status, found or not, is left in prog.Status.
void FindSourceByText(DataState& prog) { io::Send(prog, prog.Primary, DataFile::Source, kOpGetEqual, 1); }

void NextSource(DataState& prog) {
    io::Send(prog, prog.Primary, DataFile::Source, kOpGetNext, 1);
    // Not found and end of file end a walk without a message; other statuses are shown without a
    // beep and wait 3 seconds.
    if (prog.Status != 0 && prog.Status != kStatusKeyNotFound && prog.Status != kStatusEndOfFile) {
        dm::Line(prog, " source NOT FOUND in NEXT routine  NSTAT=" + dm::Num(prog.Status));
        prog.con.Wait(3);
    }
}

void InsertPerson(DataState& prog) {
    std::string& rec = prog.Primary.Person;
    // The name key is built from the primary set and stored before the insert, so key 1 indexes
    // the new person.
    BuildNameKey(prog, prog.Primary);
    SetField(rec, person::NameKey, prog.NameKey);
    // Both upkeep numbers become four zero bytes, the stored form of none.
    SetBytes(rec, person::UpkeepNumberA, '\0');
    SetBytes(rec, person::UpkeepNumberB, '\0');
    SetField(rec, person::UpkeepTextA, "");
    SetField(rec, person::UpkeepFlag, " ");
    SetField(rec, person::UpkeepTextB, " ");
    SetField(rec, person::EndMark, "*");
    // On failure the number and name of the rejected person are shown and the screen waits 6
    // seconds.
    if (Insert(prog, DataFile::Person) != 0) {
        dm::Line(prog, "ERROR - INSERT STAT=" + dm::Num(prog.Status));
        dm::Line(prog, "$" + dm::Num(prog.XCODE) + GetField(rec, person::Name));
        prog.con.Wait(6);
    }
}

void InsertMarriage(DataState& prog) {
    std::string& rec = prog.Primary.Marriage;
    SetField(rec, marriage::UpkeepTextC, " ");
    SetField(rec, marriage::UpkeepFlagC, " ");
    SetField(rec, marriage::UpkeepTextD, "");
    SetField(rec, marriage::EndMark, "*");
    // A failed marriage insert shows the status, XCODE and the number written into the buffer,
    // then waits 4 seconds.
    if (Insert(prog, DataFile::Marriage) != 0) {
        dm::Line(prog, "ERROR - MARRIAGE INSERT STAT=" + dm::Num(prog.Status));
        dm::Line(prog, "XCODE&=" + dm::Num(prog.XCODE));
        dm::Line(prog, "FMARRCODE=" + GetField(rec, marriage::Number));
        prog.con.Wait(4);
    }
}

void InsertLocation(DataState& prog) {
    std::string& rec = prog.Primary.Location;
    SetField(rec, location::UpkeepTextE, " ");
    SetField(rec, location::EndMark, "*");
    // A failed location insert shows only its status, with no beep and no wait.
    if (Insert(prog, DataFile::Location) != 0) dm::Line(prog, "LOC INSERT STAT=" + dm::Num(prog.Status));
}

void InsertSource(DataState& prog) {
    std::string& rec = prog.Primary.Source;
    SetField(rec, source::UpkeepTextF, " ");
    SetField(rec, source::EndMark, "*");
    // A failed source insert beeps and shows the status but does not wait.
    if (Insert(prog, DataFile::Source) != 0) {
        prog.con.Beep();
        dm::Line(prog, "SOURCE INSERT STAT=" + dm::Num(prog.Status));
    }
}

void InsertMail(DataState& prog) {
    std::string& rec = prog.Primary.Mail;
    // The mail key, key 1, is blanked before every insert.
    SetField(rec, mail::MailKey, "");
    SetField(rec, mail::UpkeepTextG, " ");
    SetField(rec, mail::EndMark, "*");
    if (Insert(prog, DataFile::Mail) != 0) dm::Line(prog, "mail INSERT STAT=" + dm::Num(prog.Status));
}

}  // namespace sx
