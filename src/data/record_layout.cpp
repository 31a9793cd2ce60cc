// Record layouts: number and text encodings, the key tables and creation specifications.
#include "data/record_layout.h"

#include <algorithm>

namespace sx {

namespace {

// Key tables. Positions count from 1.
constexpr std::uint16_t kStringKey = kKeyExtendedType;
constexpr std::uint16_t kCollatedDuplicates =
    kStringKey | kKeyAltCollation | kKeyModifiable | kKeyDuplicates;  // 291

// Positions are offsets plus 1: the name key starts at 5, the name at 15 and the reference at 95.
constexpr KeySpec kPersonKeys[] = {
    {0, person::Number.offset + 1, person::Number.width, kStringKey, 0},
    {1, person::NameKey.offset + 1, person::NameKey.width, kCollatedDuplicates, 0},
    {2, person::Name.offset + 1, person::Name.width, kCollatedDuplicates, 0},
    {3, person::Reference.offset + 1, person::Reference.width,
     kCollatedDuplicates | kKeyNull, ' '},  // 299: blank references are not indexed
};
constexpr KeySpec kMarriageKeys[] = {
    {0, marriage::Number.offset + 1, marriage::Number.width, kStringKey, 0},
};
// Key 1 has no duplicates flag, so two places may not share a name, compared case-blind.
constexpr KeySpec kLocationKeys[] = {
    {0, location::Number.offset + 1, location::Number.width, kStringKey, 0},
    {1, location::Name.offset + 1, location::Name.width,
     kStringKey | kKeyAltCollation | kKeyModifiable, 0},  // 290: unique
};
constexpr KeySpec kSourceKeys[] = {
    {0, source::Number.offset + 1, source::Number.width, kStringKey, 0},
    {1, source::KeyText.offset + 1, source::KeyText.width, kCollatedDuplicates, 0},
};
constexpr KeySpec kMailKeys[] = {
    {0, mail::Number.offset + 1, mail::Number.width, kStringKey, 0},
    {1, mail::MailKey.offset + 1, mail::MailKey.width,
     kStringKey | kKeyModifiable | kKeyDuplicates, 0},  // 259: not collated
};

// SpecOf indexes this array by the DataFile value, so the entries must stay in enum order. Only
// the person file has variable length. altCollation is set for exactly the three files that have
// an alternate-collation key.
const FileSpec kSpecs[kDataFileCount] = {
    {DataFile::Person, "SXPERSON.DT5", person::kLength,
     kFileCompression | kFileVariableLength, kPersonKeys, true},
    {DataFile::Marriage, "SXMARR.DT5", marriage::kLength, kFileCompression, kMarriageKeys,
     false},
    {DataFile::Location, "SXLOCATE.DT5", location::kLength, kFileCompression, kLocationKeys,
     true},
    {DataFile::Source, "SXSOURCE.DT5", source::kLength, kFileCompression, kSourceKeys, true},
    {DataFile::Mail, "SXMAIL.DT5", mail::kLength, kFileCompression, kMailKeys, false},
};

// Built at compile time: the entry for 'a' (97) holds 'A' (65), and every byte outside a-z maps to
// itself.
constexpr std::array<std::uint8_t, 256> MakeCollatingTable() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<std::uint8_t>(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
    }
    return table;
}
constexpr std::array<std::uint8_t, 256> kCollatingTable = MakeCollatingTable();

// Little-endian, as the creation specification needs: 1024 becomes the bytes 0x00, 0x04.
void Put16(std::string& out, std::size_t offset, std::uint16_t value) {
    out[offset] = static_cast<char>(value & 0xFF);
    out[offset + 1] = static_cast<char>(value >> 8);
}

}  // namespace

// Most significant byte first: 258 becomes 00 00 01 02, so comparing the bytes of positive numbers
// follows their numeric order.
std::string EncodeNumber(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((u >> (24 - 8 * i)) & 0xFF);
    return out;
}

// Builds the value unsigned and casts it back, so FF FF FF FF decodes to -1.
std::int32_t DecodeNumber(std::string_view bytes) {
    if (bytes.size() < 4) return 0;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u = (u << 8) | static_cast<std::uint8_t>(bytes[i]);
    return static_cast<std::int32_t>(u);
}

// substr clamps to the text's length, then resize pads it: "AB" at width 4 gives "AB  ", and
// "ABCDEF" gives "ABCD".
std::string FitText(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// An empty or all-blank text gives an empty view. The result points into the caller's text, which
// must outlive it.
std::string_view TrimRight(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string GetField(const std::string& record, Field field) {
    // A field that starts past the buffer's end reads as blanks; one cut short by the end is
    // padded by FitText.
    if (field.offset >= record.size()) return std::string(field.width, ' ');
    return FitText(std::string_view(record).substr(field.offset, field.width), field.width);
}

std::string GetTrimmed(const std::string& record, Field field) {
    if (field.offset >= record.size()) return {};
    return std::string(TrimRight(std::string_view(record).substr(field.offset, field.width)));
}

void SetField(std::string& record, Field field, std::string_view text) {
    // Grows a short buffer with blanks first, then copies at most width bytes and blanks the rest,
    // so an empty text clears the field.
    if (record.size() < field.end()) record.resize(field.end(), ' ');
    const std::size_t n = std::min(text.size(), field.width);
    std::copy_n(text.data(), n, record.begin() + static_cast<std::ptrdiff_t>(field.offset));
    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(field.offset + n),
                field.width - n, ' ');
}

void SetBytes(std::string& record, Field field, char fill) {
    if (record.size() < field.end()) record.resize(field.end(), ' ');
    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(field.offset), field.width,
                fill);
}

std::int32_t GetNumber(const std::string& record, Field field) {
    // Fewer than 4 bytes from the offset read as 0, the stored form of none.
    if (record.size() < field.offset + 4) return 0;
    return DecodeNumber(std::string_view(record).substr(field.offset, 4));
}

void SetNumber(std::string& record, Field field, std::int32_t value) {
    // Goes through SetField, so the 4 encoded bytes fill the 4-byte field exactly.
    SetField(record, field, EncodeNumber(value));
}

const FileSpec& SpecOf(DataFile file) { return kSpecs[static_cast<int>(file)]; }

std::size_t RecordLength(DataFile file) { return SpecOf(file).recordLength; }

std::string BlankRecord(DataFile file) { return std::string(RecordLength(file), ' '); }

std::string CreationSpec(DataFile file) {
    const FileSpec& creation = SpecOf(file);
    // The header is 16 bytes plus 16 per key: the person file's 4 keys end at 80, and adding 265
    // for the collating sequence gives 345.
    const std::size_t keysEnd = 16 + 16 * creation.keys.size();
    // The buffer is zero-filled, so header bytes 6-9 and 12-15 and the unset key bytes stay zero.
    std::string out(keysEnd + (creation.altCollation ? kCollatingSequenceLength : 0), '\0');
    Put16(out, 0, creation.recordLength);
    Put16(out, 2, kPageSize);
    Put16(out, 4, static_cast<std::uint16_t>(creation.keys.size()));
    Put16(out, 10, creation.fileFlags);
    for (std::size_t k = 0; k < creation.keys.size(); ++k) {
        const KeySpec& key = creation.keys[k];
        const std::size_t at = 16 + 16 * k;
        Put16(out, at, key.position);
        Put16(out, at + 2, key.length);
        Put16(out, at + 4, key.flags);
        out[at + 10] = 0;  // extended type "string"
        out[at + 11] = static_cast<char>(key.nullValue);
    }
    // The sequence is 265 bytes, exactly the space reserved, so the replace keeps the length.
    if (creation.altCollation) out.replace(keysEnd, kCollatingSequenceLength, CollatingSequence());
    return out;
}

const std::array<std::uint8_t, 256>& CollatingTable() { return kCollatingTable; }

std::string CollatingSequence() {
    std::string out;
    out.reserve(kCollatingSequenceLength);
    // 0xAC, then the 8-byte name, then the 256 table bytes: 1 + 8 + 256 = 265.
    out.push_back(static_cast<char>(0xAC));
    out += "STIRPEX ";
    for (std::uint8_t b : kCollatingTable) out.push_back(static_cast<char>(b));
    return out;
}

std::string Collate(std::string_view text) {
    std::string out(text);
    // Each byte is looked up in the table: "Smith" becomes "SMITH", and non-letters and bytes
    // above 127 pass unchanged.
    for (char& c : out) c = static_cast<char>(kCollatingTable[static_cast<std::uint8_t>(c)]);
    return out;
}

}  // namespace sx
