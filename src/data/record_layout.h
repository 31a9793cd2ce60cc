// Record layouts of the five data files of a data set, the stored form of record numbers
// and text fields, the alternate collating sequence and the key table of every file.
//
// Owns: every byte offset and width of every record field (this header is the only place
// that names them), the creation specification of each file and the helpers that read and
// write fields inside a fixed-length record buffer.
//
// Layout rules:
//  - A record buffer is a std::string of exactly the file's record length (992 people,
//    242 marriages, 47 places, 241 sources, 265 mail addresses), CP437 bytes.
//  - Record numbers are 32-bit signed integers stored in 4 bytes, most significant byte
//    first, so that comparing the bytes orders the records by number; four zero bytes
//    mean "none".
//  - Text fields are fixed width, left-aligned and blank-padded; a longer value is cut.
//  - The last byte of every record holds the record end mark "*".
//  - Key positions in a key table count from 1 (byte offset + 1); every key is an
//    extended-type "string" key (flag 256, type 0).
//  - The alternate collating sequence is 265 bytes: byte 0xAC, the name "STIRPEX " and a
//    256-byte table mapping "a"-"z" to "A"-"Z" and every other byte to itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sx {

// ---------------------------------------------------------------------------------------
// Fields

// One field of a record: byte offset (from 0) and width.
struct Field {
    std::size_t offset;
    std::size_t width;
    constexpr std::size_t end() const { return offset + width; }
};

// The i-th (0-based) of `count` consecutive fields of equal width starting at `first`.
constexpr Field Repeated(Field first, int i) {
    return Field{first.offset + static_cast<std::size_t>(i) * first.width, first.width};
}

inline constexpr char kRecordEndMark = '*';

// Person record, SXPERSON.DT5.
namespace person {
inline constexpr std::size_t kLength = 992;
inline constexpr Field Number{0, 4};                 // key 0
inline constexpr Field NameKey{4, 10};               // key 1
inline constexpr Field Name{14, 40};                 // key 2
inline constexpr Field AdditionalText{54, 40};
inline constexpr Field Reference{94, 15};            // key 3
inline constexpr int kEventCount = 5;                // birth, christening, death, burial, fifth
inline constexpr Field EventLocationFirst{109, 4};   // 5 x 4: location numbers of the events
constexpr Field EventLocation(int i) { return Repeated(EventLocationFirst, i); }
inline constexpr int kSourceCount = 6;
inline constexpr Field SourceNumberFirst{129, 4};    // 6 x 4
constexpr Field SourceNumber(int i) { return Repeated(SourceNumberFirst, i); }
inline constexpr Field SourceDetailFirst{153, 20};   // 6 x 20
constexpr Field SourceDetail(int i) { return Repeated(SourceDetailFirst, i); }
inline constexpr Field BirthDate{273, 15};
inline constexpr Field ChristeningDate{288, 15};
inline constexpr Field DeathDate{303, 15};
inline constexpr Field BurialDate{318, 15};
inline constexpr Field FifthEventDate{333, 15};
inline constexpr Field EventDateFirst{273, 15};      // the five dates in event order
constexpr Field EventDate(int i) { return Repeated(EventDateFirst, i); }
inline constexpr Field Occupation{348, 25};
inline constexpr Field Sex{373, 1};                  // "M" or "F"
inline constexpr Field ParentsMarriage{374, 4};
inline constexpr int kMarriageCount = 8;
inline constexpr Field MarriageFirst{378, 4};        // 8 x 4: own marriages, used slots first
constexpr Field Marriage(int i) { return Repeated(MarriageFirst, i); }
inline constexpr int kMessageLineCount = 7;
inline constexpr Field MessageLineFirst{410, 78};    // 7 x 78
constexpr Field MessageLine(int i) { return Repeated(MessageLineFirst, i); }
inline constexpr Field UpkeepTextA{956, 11};
inline constexpr Field UpkeepFlag{967, 1};
inline constexpr Field UpkeepNumberA{968, 4};
inline constexpr Field UpkeepNumberB{972, 4};
inline constexpr Field MailNumber{976, 4};
inline constexpr Field SecondParentsMarriage{980, 4};
inline constexpr Field ParentLinkMark1{984, 1};
inline constexpr Field ParentLinkMark2{985, 1};
inline constexpr Field UpkeepTextB{986, 5};
inline constexpr Field EndMark{991, 1};
}  // namespace person

// Marriage record, SXMARR.DT5.
namespace marriage {
inline constexpr std::size_t kLength = 242;
inline constexpr Field Number{0, 4};                 // key 0
inline constexpr Field Husband{4, 4};
inline constexpr Field Wife{8, 4};
inline constexpr Field MarriageDate{12, 15};
inline constexpr Field SecondDate{27, 15};
inline constexpr int kLocationCount = 2;
inline constexpr Field LocationFirst{42, 4};         // 2 x 4
constexpr Field Location(int i) { return Repeated(LocationFirst, i); }
inline constexpr int kSourceCount = 3;
inline constexpr Field SourceDetailFirst{50, 20};    // 3 x 20
constexpr Field SourceDetail(int i) { return Repeated(SourceDetailFirst, i); }
inline constexpr Field SourceNumberFirst{110, 4};    // 3 x 4
constexpr Field SourceNumber(int i) { return Repeated(SourceNumberFirst, i); }
inline constexpr Field Flag1{122, 1};
inline constexpr Field Flag2{123, 1};
inline constexpr Field MarriageText{124, 4};
inline constexpr Field UpkeepTextC{128, 4};
inline constexpr Field UpkeepFlagC{132, 1};
inline constexpr Field Reserved{165, 4};             // never read nor copied
inline constexpr int kChildCount = 24;
// Children 1-8 at 133, children 9-24 at 169 (the reserved bytes lie between).
constexpr Field Child(int i) {
    return i < 8 ? Field{133 + static_cast<std::size_t>(i) * 4, 4}
                 : Field{169 + static_cast<std::size_t>(i - 8) * 4, 4};
}
inline constexpr Field UpkeepTextD{233, 8};
inline constexpr Field EndMark{241, 1};
}  // namespace marriage

// Location record, SXLOCATE.DT5.
namespace location {
inline constexpr std::size_t kLength = 47;
inline constexpr Field Number{0, 4};                 // key 0
inline constexpr Field Name{4, 40};                  // key 1, unique, case-blind
inline constexpr Field UpkeepTextE{44, 2};
inline constexpr Field EndMark{46, 1};
}  // namespace location

// Source record, SXSOURCE.DT5.
namespace source {
inline constexpr std::size_t kLength = 241;
inline constexpr Field Number{0, 4};                 // key 0
inline constexpr Field Text{4, 234};                 // key 1 = its first 40 characters
inline constexpr Field KeyText{4, 40};
inline constexpr Field UpkeepTextF{238, 2};
inline constexpr Field EndMark{240, 1};
}  // namespace source

// Mail-address record, SXMAIL.DT5.
namespace mail {
inline constexpr std::size_t kLength = 265;
inline constexpr Field Number{0, 4};                 // key 0
inline constexpr Field MailKey{4, 10};               // key 1
inline constexpr int kAddressLineCount = 6;
inline constexpr Field AddressLineFirst{14, 40};     // 6 x 40
constexpr Field AddressLine(int i) { return Repeated(AddressLineFirst, i); }
inline constexpr Field UpkeepTextG{254, 10};
inline constexpr Field EndMark{264, 1};
}  // namespace mail

// ---------------------------------------------------------------------------------------
// Numbers and text fields

// 32-bit signed number -> 4 bytes, most significant first.
std::string EncodeNumber(std::int32_t value);
// 4 bytes, most significant first -> number; a value shorter than 4 bytes gives 0. Only
// the first 4 bytes of a longer value are read.
std::int32_t DecodeNumber(std::string_view bytes);

// `text` cut or blank-padded to exactly `width` bytes.
std::string FitText(std::string_view text, std::size_t width);
// `text` without trailing blanks.
std::string_view TrimRight(std::string_view text);

// Field access inside a record buffer. A buffer shorter than the field's end is first
// extended with blanks (setters) or read as if blank-padded (getters), so no access ever
// leaves the buffer.
std::string GetField(const std::string& record, Field field);          // raw bytes
std::string GetTrimmed(const std::string& record, Field field);        // trailing blanks off
void SetField(std::string& record, Field field, std::string_view text); // blank-filling
void SetBytes(std::string& record, Field field, char fill);             // every byte = fill
std::int32_t GetNumber(const std::string& record, Field field);        // DecodeNumber
void SetNumber(std::string& record, Field field, std::int32_t value);   // EncodeNumber

// ---------------------------------------------------------------------------------------
// Files, keys and the collating sequence

enum class DataFile { Person = 0, Marriage = 1, Location = 2, Source = 3, Mail = 4 };
inline constexpr int kDataFileCount = 5;
// The five files in the order they are created, opened and closed.
inline constexpr std::array<DataFile, kDataFileCount> kAllDataFiles{
    DataFile::Person, DataFile::Marriage, DataFile::Location, DataFile::Source,
    DataFile::Mail};

// Key flags of the record manager.
inline constexpr std::uint16_t kKeyDuplicates = 1;
inline constexpr std::uint16_t kKeyModifiable = 2;
inline constexpr std::uint16_t kKeySegmented = 16;   // the next key entry continues this key
inline constexpr std::uint16_t kKeyNull = 8;         // all-null-value keys are not indexed
inline constexpr std::uint16_t kKeyAltCollation = 32;
inline constexpr std::uint16_t kKeyExtendedType = 256;
// File flags.
inline constexpr std::uint16_t kFileVariableLength = 1;
inline constexpr std::uint16_t kFileCompression = 8;

inline constexpr std::uint16_t kPageSize = 1024;

// One key (single segment) of a file: number, 1-based position, length, flags, null value.
struct KeySpec {
    int number;
    std::uint16_t position;
    std::uint16_t length;
    std::uint16_t flags;
    std::uint8_t nullValue;
};

// What a file holds and how it is created.
struct FileSpec {
    DataFile file;
    std::string_view name;           // e.g. "SXPERSON.DT5"
    std::uint16_t recordLength;
    std::uint16_t fileFlags;
    std::span<const KeySpec> keys;
    bool altCollation;               // the collating sequence is stored with the file
};

const FileSpec& SpecOf(DataFile file);
// Record length of a file (992, 242, 47, 241, 265).
std::size_t RecordLength(DataFile file);
// A record buffer of the file's length, all blanks.
std::string BlankRecord(DataFile file);

// The creation specification sent with the create operation: record length, page size,
// key count, file flags (16-bit little-endian), 16 bytes per key (position, length,
// flags, extended type 0 at +10, null value at +11), then the 265-byte collating sequence
// for the files that use it. 345 bytes for people, 32 marriages, 313 places and sources,
// 48 mail; bytes that are "not set" are zero.
std::string CreationSpec(DataFile file);

inline constexpr std::size_t kCollatingSequenceLength = 265;
// The 256-byte table: entry i is i in upper case for "a"-"z", else i.
const std::array<std::uint8_t, 256>& CollatingTable();
// The 265 bytes stored with the files: 0xAC, "STIRPEX ", the table.
std::string CollatingSequence();
// `text` translated byte by byte through the table (case-blind key order).
std::string Collate(std::string_view text);

}  // namespace sx
