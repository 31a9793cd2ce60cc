/*
 * Carries out single record-manager requests on one file of a file set, through BtrieveCall with
 * that file's position block, record buffer and key buffer, leaving the status in prog.Status. Get
 * by number, get last and open first fill the key buffer and then send. The opening and status-row
 * helpers write row 25 of the screen. FillNextNumbers runs five bound last-number operations and
 * turns the number each leaves in prog.XCODE into a set's next free number.
 */
#include "data/file_set_io.h"

#include "data/data_messages.h"

namespace sx::file_set_io {

namespace dm = data_messages;

std::int16_t Send(DataState& prog, FileSet& set, DataFile file, std::int16_t op, int keyNumber) {
    // The data length sent is the file's full record length, so the buffer must keep that length
    // between requests.
    std::uint16_t length = static_cast<std::uint16_t>(RecordLength(file));
    BtrieveCall(*prog.Btrieve, op, prog.Status, set.Block(file), set.Buffer(file), length,
                set.KeyBuffer(file), static_cast<std::int16_t>(keyNumber));
    return prog.Status;
}

std::int16_t GetByNumber(DataState& prog, FileSet& set, DataFile file, std::int32_t number) {
    set.KeyBuffer(file) = EncodeNumber(number);
    return Send(prog, set, file, kOpGetEqual, 0);
}

std::int16_t GetLastNumber(DataState& prog, FileSet& set, DataFile file) {
    std::string& buffer = set.Buffer(file);
    // Every file's number field is its first 4 bytes.
    SetBytes(buffer, person::Number, '\0');
    // The blank key takes the width the constructor gives this file's key buffer: 4 for marriage,
    // 40 for the others.
    set.KeyBuffer(file) = std::string(file == DataFile::Marriage ? 4 : 40, ' ');
    Send(prog, set, file, kOpGetLast, 0);
    prog.XCODE = GetNumber(buffer, person::Number);
    return prog.Status;
}

std::int16_t Open(DataState& prog, FileSet& set, DataFile file, std::string_view path,
                  std::int16_t mode) {
    std::string& key = set.KeyBuffer(file);
    // The record manager gets the file name from the key buffer, ended by a blank, and the open
    // mode in the key-number slot. No data is sent (length 0).
    key = std::string(path) + std::string(SpecOf(file).name) + " ";
    std::string& data = set.Buffer(file);
    std::uint16_t length = 0;
    BtrieveCall(*prog.Btrieve, kOpOpen, prog.Status, set.Block(file), data, length, key, mode);
    return prog.Status;
}

void Close(DataState& prog, FileSet& set, DataFile file) {
    static constexpr const char* kCaptions[] = {"close STAT=", "MARR close STAT=",
                                                "LOCATE close STAT=", "SOURCE close STAT=",
                                                "MAIL close STAT="};
    std::string& data = set.Buffer(file);
    std::uint16_t length = 0;
    BtrieveCall(*prog.Btrieve, kOpClose, prog.Status, set.Block(file), data, length,
                set.KeyBuffer(file), 0);
    if (prog.Status != 0) {
        // The caption is chosen by the file's enum value in file order. For example, status 3 on
        // the marriage file prints "MARR close STAT= 3 ".
        dm::Line(prog, kCaptions[static_cast<int>(file)] + dm::Num(prog.Status));
    }
}

void ShowOpening(DataState& prog, std::string_view path, DataFile file, std::string_view after) {
    std::string text = prog.Texts.Text(36) + std::string(path) + std::string(SpecOf(file).name) +
                       " " + std::string(after);
    prog.con.screen().Put(25, 34, text);
}

void BlankStatusRow(DataState& prog) { prog.con.screen().Put(25, 2, std::string(78, ' ')); }

void OpenOtherFiles(DataState& prog, FileSet& set, std::string_view path, std::int16_t mode) {
    struct Step {
        DataFile file;
        const char* caption;
        const char* after;
    };
    static constexpr Step kSteps[] = {
        {DataFile::Marriage, "MARR open STAT=", ""},
        {DataFile::Location, "LOCATE open STAT=", ""},
        {DataFile::Source, "SOURCE open STAT=", ""},
        {DataFile::Mail, "SXMAIL open STAT=", "  "},
    };
    for (const Step& step : kSteps) {
        ShowOpening(prog, path, step.file, step.after);
        // A file that fails gets its message, and the loop still goes on to the next file.
        if (Open(prog, set, step.file, path, mode) != 0) {
            dm::Line(prog, step.caption + dm::Num(prog.Status));
        }
    }
}

std::int16_t SendGlobal(DataState& prog, std::int16_t op) {
    std::string data;
    std::string key;
    std::uint16_t length = 0;
    // Passes the primary set's person block, empty data and key buffers, and length 0.
    BtrieveCall(*prog.Btrieve, op, prog.Status, prog.Primary.Block(DataFile::Person), data,
                length, key, 0);
    return prog.Status;
}

void FillNextNumbers(DataState& prog, FileSet& set, const LastNumberOperation (&lastNumbers)[5]) {
    std::int32_t FileSet::*const next[5] = {&FileSet::NextPerson, &FileSet::NextMarriage, &FileSet::NextLocation,
                                            &FileSet::NextSource, &FileSet::NextMail};
    for (int i = 0; i < 5; ++i) {
        lastNumbers[i](prog);
        // The member pointers pair operation i with field i. For example, a last marriage number
        // of 57 gives NextMarriage 58, and end of file gives 1. The operations act on the set they
        // are bound to; set only receives the results.
        set.*next[i] = prog.Status == kStatusEndOfFile ? 1 : prog.XCODE + 1;
    }
}

void ShowRecordManagerMissing(DataState& prog) {
    prog.con.Beep();
    dm::Line(prog, "");
    dm::Line(prog, prog.Texts.Text(37));
    // Text 37 is printed and is also kept as the program's last words.
    prog.con.KeepLastWords(prog.Texts.Text(37));
    prog.con.Wait(4);
}

}  // namespace sx::file_set_io
