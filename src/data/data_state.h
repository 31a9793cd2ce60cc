// The data state of one program run: the console the data-file operations show their
// messages on, the program kind, the language texts, the record manager, the record
// buffers, key buffers and position blocks of the file sets, the number in hand `XCODE`,
// the status of the last request, the next free numbers and the person count. The data
// layer takes this state (and nothing of the layers above it); the program state
// (common/program.h) derives from it.
//
// Owns: the record manager of the run (one per process, shared by both file sets), the
// primary set (the only set of the report programs; NEW / MASTER of the copying programs)
// and the read set (CURRENT / READ FROM), and the audit file while the primary set is open.
//
// Invariants: every record buffer keeps its file's record length (992, 242, 47, 241, 265)
// between operations; buffers, key buffers and position blocks are in file order person,
// marriage, location, source, mail. An operation on one set never touches the other set's
// buffers. `XCODE` and `Status` are shared by both sets.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "data/language_texts.h"
#include "data/record_manager.h"
#include "platform/console.h"

namespace sx {

// Which program runs: the data-file operations differ a little between them.
enum class ProgramKind { Sxaa5, Sxbox4, Sxsplit5, Sxmerge5, Tool };

// The five data files (record_layout.h). Declared here without its values so that this
// header, which every module sees through the program state, stays small.
enum class DataFile;

// What `FindPerson` keeps between its first call and the calls for the next match.
struct PersonSearchState {
    // The kind of the further candidate, which is also the key it was found on:
    // 1 name key, 2 name, 3 reference; 0 none.
    int Kind = 0;
    std::string Position = std::string(4, '\0');  // position of the further candidate
    // How the first call looked the text up.
    enum class Form {
        None,
        ExactName,       // the whole name (kind 2)
        Reference,       // the reference (kind 3)
        WholeKey,        // surname and given name known (kind 1)
        SurnameOnly,     // given name unknown (kind 1)
        GivenNameOnly,   // surname unknown (kind 2)
        Anything,        // both unknown (kind 1)
    };
    Form KeyForm = Form::None;
    std::string Key;   // the name key of the search text
    std::string Text;  // the search text (40 characters) as the first call left it
};

// One set of the five data files.
struct FileSet {
    FileSet();

    // Record buffers, laid out as the files' records.
    std::string Person;
    std::string Marriage;
    std::string Location;
    std::string Source;
    std::string Mail;
    // Key buffers: key value in, key of the record found out; the file name for open.
    std::string PersonKey;
    std::string MarriageKey;
    std::string LocationKey;
    std::string SourceKey;
    std::string MailKey;
    std::array<PositionBlock, 5> Blocks{};  // one per data file

    // The next free numbers (highest number + 1, or 1 for an empty file).
    std::int32_t NextPerson = 1;
    std::int32_t NextMarriage = 1;
    std::int32_t NextLocation = 1;
    std::int32_t NextSource = 1;
    std::int32_t NextMail = 1;

    PersonSearchState Search;

    std::string& Buffer(DataFile file);
    std::string& KeyBuffer(DataFile file);
    PositionBlock& Block(DataFile file);
};

struct DataState {
    DataState(Console& console, ProgramKind kind);
    virtual ~DataState() = default;
    DataState(const DataState&) = delete;
    DataState& operator=(const DataState&) = delete;

    // Where the data-file operations show their messages and ask their questions.
    Console& con;
    ProgramKind Kind;
    LanguageTexts Texts;

    // What the data layer reads of the program's options: the primary set's data path
    // (the operations complete it when the user corrects it) and the surname marks of the
    // name key. The program state above answers them from its options; alone, a data
    // state has a path of its own and the marks "[" and "]".
    virtual std::string& PrimaryPath() { return primaryPath_; }
    virtual std::pair<std::string, std::string> SurnameMarks() const { return {"[", "]"}; }

    // The number in hand: the record the get operations read, the result of the last-number
    // and count operations, the number the insert operations give the buffer's record.
    std::int32_t XCODE = 0;
    // The status of the last record-manager request.
    std::int16_t Status = 0;
    // The open mode of the primary set: 0, or -1 (accelerated) for the NEW files of the
    // split program.
    std::int16_t OpenMode = 0;

    FileSet Primary;
    FileSet ReadSet;
    // The read set's data path (the primary set's is `DataPath` of the options).
    std::string ReadPath;

    // The name key built last (`BuildNameKey`).
    std::string NameKey = std::string(10, ' ');
    // Records in the person file (`CountPersons`).
    std::int32_t PersonCount = 0;

    // SXAUDIT.TXT, held open for appending while the primary set is open (report programs).
    std::ofstream AuditFile;

    // The record manager of this run. Tests may replace it (for instance by one that is
    // not loaded) before the files are opened.
    std::unique_ptr<RecordManager> Btrieve;

private:
    std::string primaryPath_;
};

}  // namespace sx
