/*
 * Checks the fixed record layouts and encodings the data layer is built on. Record numbers are
 * stored as four bytes, most significant first. Text fields are addressed by offset and width and
 * padded with blanks. The field tables of all five record kinds must tile each record exactly. The
 * tests also cover the key tables, the creation specification bytes built from them, and the
 * collating sequence that makes small letters compare as capitals. Every check compares against
 * literal offsets, lengths and bytes, so a change to any layout has to be mirrored here.
 */
#include "data/record_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace sx {
namespace {

// Each case checks both directions, so encoding and decoding must be exact inverses. For example,
// 258 is 0x00000102, which gives the bytes 00 00 01 02.
TEST(RecordNumbers, EncodeMostSignificantFirst) {
    struct Case {
        std::int32_t value;
        std::string bytes;
    };
    const Case cases[] = {
        {0, std::string("\x00\x00\x00\x00", 4)},
        {1, std::string("\x00\x00\x00\x01", 4)},
        {258, std::string("\x00\x00\x01\x02", 4)},
        {0x7FFFFFFF, std::string("\x7F\xFF\xFF\xFF", 4)},
        {-1, std::string("\xFF\xFF\xFF\xFF", 4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeNumber(c.value), c.bytes) << c.value;
        EXPECT_EQ(DecodeNumber(c.bytes), c.value) << c.value;
    }
}

// Fewer than four bytes decode to 0 rather than failing, and any bytes past the fourth are
// ignored: 00 00 01 02 FF still reads as 1 * 256 + 2 = 258.
TEST(RecordNumbers, DecodeShortGivesZeroAndLongReadsFirstFour) {
    EXPECT_EQ(DecodeNumber(""), 0);
    EXPECT_EQ(DecodeNumber(std::string("\x00\x01\x02", 3)), 0);
    EXPECT_EQ(DecodeNumber(std::string("\x00\x00\x01\x02\xFF", 5)), 258);
}

// Because the high byte comes first, comparing the encoded strings gives the same order as
// comparing the numbers. Only non-negative values are listed, since -1 encodes as four 0xFF bytes.
TEST(RecordNumbers, ByteOrderIsNumberOrder) {
    const std::int32_t values[] = {1, 2, 255, 256, 258, 65535, 65536, 1000000, 0x7FFFFFFF};
    for (std::size_t i = 0; i + 1 < std::size(values); ++i) {
        EXPECT_LT(EncodeNumber(values[i]), EncodeNumber(values[i + 1])) << values[i];
    }
}

// The field starts at offset 2 and is 5 wide. Short text is padded with blanks, long text is cut
// to 5 characters, and bytes outside the field stay as they were.
TEST(TextFields, BlankFillingCutsAndPads) {
    std::string rec(20, 'x');
    const Field f{2, 5};
    SetField(rec, f, "ab");
    EXPECT_EQ(rec, "xxab   xxxxxxxxxxxxx");
    SetField(rec, f, "abcdefgh");
    EXPECT_EQ(rec, "xxabcdexxxxxxxxxxxxx");
    SetField(rec, f, "");
    EXPECT_EQ(GetField(rec, f), "     ");
    EXPECT_EQ(GetTrimmed(rec, f), "");
    SetField(rec, f, " a b");
    // GetTrimmed drops only trailing blanks, so the leading blank and inner blank survive.
    EXPECT_EQ(GetTrimmed(rec, f), " a b");
    EXPECT_EQ(FitText("abc", 5), "abc  ");
    EXPECT_EQ(FitText("abcdef", 2), "ab");
}

// Reads past the end of a short buffer give blanks, or 0 for numbers. A write past the end grows
// the buffer.
TEST(TextFields, AccessBeyondAShortBufferStaysInside) {
    std::string rec = "abc";
    EXPECT_EQ(GetField(rec, Field{2, 4}), "c   ");
    EXPECT_EQ(GetField(rec, Field{10, 2}), "  ");
    EXPECT_EQ(GetNumber(rec, Field{1, 4}), 0);
    // Writing four bytes at offset 5 grows the three-byte buffer to 5 + 4 = 9 bytes, and the gap
    // at offsets 3 and 4 is filled with blanks.
    SetNumber(rec, Field{5, 4}, 258);
    EXPECT_EQ(rec.size(), 9u);
    EXPECT_EQ(GetNumber(rec, Field{5, 4}), 258);
    EXPECT_EQ(rec.substr(0, 5), "abc  ");
}

// Every record's fields, listed in offset order, must tile the record exactly: a typo in
// one offset or width shows up as a gap or an overlap.
void ExpectTiles(std::vector<Field> fields, std::size_t length, const char* what) {
    // Sorting by offset lets callers list fields in any order, including fields that are
    // interleaved like the marriage sources and source numbers.
    std::sort(fields.begin(), fields.end(),
              [](const Field& a, const Field& b) { return a.offset < b.offset; });
    std::size_t at = 0;
    for (const Field& f : fields) {
        EXPECT_EQ(f.offset, at) << what << ": field at " << f.offset;
        // Each field must start exactly where the previous one ended, so a gap or an overlap fails
        // on the next field.
        at = f.end();
    }
    EXPECT_EQ(at, length) << what;
    // Sorted by offset, the last field is the one-byte end mark.
    EXPECT_EQ(fields.back().width, 1u) << what << ": end mark";
}

TEST(RecordLayouts, FieldsTileEachRecord) {
    using namespace person;
    std::vector<Field> p = {Number, NameKey, Name, AdditionalText, Reference, Occupation,
                            Sex, ParentsMarriage, UpkeepTextA, UpkeepFlag, UpkeepNumberA,
                            UpkeepNumberB, MailNumber, SecondParentsMarriage,
                            ParentLinkMark1, ParentLinkMark2, UpkeepTextB, EndMark};
    // The repeated fields are added by index, so changing any of the counts changes what must tile
    // the 992 bytes.
    for (int i = 0; i < kEventCount; ++i) p.push_back(EventLocation(i));
    for (int i = 0; i < kEventCount; ++i) p.push_back(EventDate(i));
    for (int i = 0; i < person::kSourceCount; ++i) p.push_back(person::SourceNumber(i));
    for (int i = 0; i < person::kSourceCount; ++i) p.push_back(person::SourceDetail(i));
    for (int i = 0; i < kMarriageCount; ++i) p.push_back(Marriage(i));
    for (int i = 0; i < kMessageLineCount; ++i) p.push_back(MessageLine(i));
    ExpectTiles(p, person::kLength, "person");
    // The event dates are also reachable by name: EventDate(1) is the christening date and
    // EventDate(4) is the fifth event date.
    EXPECT_EQ(EventDate(1).offset, ChristeningDate.offset);
    EXPECT_EQ(EventDate(4).offset, FifthEventDate.offset);
    // The end mark is the last byte of the 992-byte person record.
    EXPECT_EQ(EndMark.offset, 991u);

    std::vector<Field> m = {marriage::Number, marriage::Husband, marriage::Wife,
                            marriage::MarriageDate, marriage::SecondDate, marriage::Flag1,
                            marriage::Flag2, marriage::MarriageText, marriage::UpkeepTextC,
                            marriage::UpkeepFlagC, marriage::Reserved, marriage::UpkeepTextD,
                            marriage::EndMark};
    for (int i = 0; i < marriage::kLocationCount; ++i) m.push_back(marriage::Location(i));
    for (int i = 0; i < marriage::kSourceCount; ++i) {
        m.push_back(marriage::SourceDetail(i));
        m.push_back(marriage::SourceNumber(i));
    }
    for (int i = 0; i < marriage::kChildCount; ++i) m.push_back(marriage::Child(i));
    ExpectTiles(m, marriage::kLength, "marriage");
    // The children are not contiguous. Child(7) at 161 and Child(8) at 169 leave four bytes
    // between them, which another listed field must fill for the tiling to pass. From Child(8) on,
    // each child takes 4 bytes: 169 + 15 * 4 = 229.
    EXPECT_EQ(marriage::Child(7).offset, 161u);
    EXPECT_EQ(marriage::Child(8).offset, 169u);
    EXPECT_EQ(marriage::Child(23).offset, 229u);

    ExpectTiles({location::Number, location::Name, location::UpkeepTextE, location::EndMark},
                location::kLength, "location");
    ExpectTiles({source::Number, source::Text, source::UpkeepTextF, source::EndMark},
                source::kLength, "source");
    std::vector<Field> a = {mail::Number, mail::MailKey, mail::UpkeepTextG, mail::EndMark};
    for (int i = 0; i < mail::kAddressLineCount; ++i) a.push_back(mail::AddressLine(i));
    ExpectTiles(a, mail::kLength, "mail");
}

// Every case pins one key's number, starting position, length, flag word and null value. Positions
// are counted from 1, so person key 1 at position 5 starts right after the four-byte number.
TEST(KeyTables, FlagsPositionsAndLengths) {
    struct Case {
        DataFile file;
        int key;
        std::uint16_t position, length, flags;
        std::uint8_t nullValue;
    };
    // Only person key 3 has a null value, 32, which is a blank. The record manager tests rely on
    // this: blank references are left out of that key.
    const Case cases[] = {
        {DataFile::Person, 0, 1, 4, 256, 0},    {DataFile::Person, 1, 5, 10, 291, 0},
        {DataFile::Person, 2, 15, 40, 291, 0},  {DataFile::Person, 3, 95, 15, 299, 32},
        {DataFile::Marriage, 0, 1, 4, 256, 0},  {DataFile::Location, 0, 1, 4, 256, 0},
        {DataFile::Location, 1, 5, 40, 290, 0}, {DataFile::Source, 0, 1, 4, 256, 0},
        {DataFile::Source, 1, 5, 40, 291, 0},   {DataFile::Mail, 0, 1, 4, 256, 0},
        {DataFile::Mail, 1, 5, 10, 259, 0},
    };
    for (const Case& c : cases) {
        const KeySpec& k = SpecOf(c.file).keys[static_cast<std::size_t>(c.key)];
        EXPECT_EQ(k.number, c.key);
        EXPECT_EQ(k.position, c.position) << SpecOf(c.file).name << " key " << c.key;
        EXPECT_EQ(k.length, c.length) << SpecOf(c.file).name << " key " << c.key;
        EXPECT_EQ(k.flags, c.flags) << SpecOf(c.file).name << " key " << c.key;
        EXPECT_EQ(k.nullValue, c.nullValue) << SpecOf(c.file).name << " key " << c.key;
    }
    EXPECT_EQ(SpecOf(DataFile::Person).keys.size(), 4u);
    EXPECT_EQ(SpecOf(DataFile::Marriage).keys.size(), 1u);
}

// The creation block is a 16-byte header, then 16 bytes per key, then, for files with a collated
// key, the 265-byte collating sequence. For example, person gives 16 + 4 * 16 + 265 = 345 bytes,
// and marriage gives 16 + 16 = 32.
TEST(KeyTables, CreationSpecificationBytes) {
    struct Case {
        DataFile file;
        std::size_t length;
        std::uint16_t recordLength, keys, flags;
    };
    const Case cases[] = {
        {DataFile::Person, 345, 992, 4, 9},  {DataFile::Marriage, 32, 242, 1, 8},
        {DataFile::Location, 313, 47, 2, 8}, {DataFile::Source, 313, 241, 2, 8},
        {DataFile::Mail, 48, 265, 2, 8},
    };
    // Reads a two-byte value with the low byte first, which is how the header and key entries are
    // stored.
    auto u16 = [](const std::string& s, std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) |
                                          static_cast<std::uint8_t>(s[at + 1]) << 8);
    };
    for (const Case& c : cases) {
        const std::string creation = CreationSpec(c.file);
        ASSERT_EQ(creation.size(), c.length) << SpecOf(c.file).name;
        EXPECT_EQ(u16(creation, 0), c.recordLength);
        EXPECT_EQ(u16(creation, 2), 1024);
        EXPECT_EQ(u16(creation, 4), c.keys);
        EXPECT_EQ(u16(creation, 10), c.flags);
        EXPECT_EQ(RecordLength(c.file), c.recordLength);
    }
    const std::string person = CreationSpec(DataFile::Person);
    // Key 3: position 95, length 15, flags 299, extended type 0, null value 32.
    EXPECT_EQ(u16(person, 16 + 48), 95);
    EXPECT_EQ(u16(person, 16 + 48 + 2), 15);
    EXPECT_EQ(u16(person, 16 + 48 + 4), 299);
    EXPECT_EQ(person[16 + 48 + 10], 0);
    EXPECT_EQ(person[16 + 48 + 11], ' ');
    // The person block ends with the collating sequence, starting right after its four key
    // entries, at 16 + 64 = 80.
    EXPECT_EQ(person.substr(80), CollatingSequence());
}

// The sequence is one leading byte, an eight-character name, and a 256-byte table, 265 bytes in
// all.
TEST(CollatingSequence, SmallLettersCompareAsCapitals) {
    const std::string seq = CollatingSequence();
    ASSERT_EQ(seq.size(), 265u);
    EXPECT_EQ(static_cast<std::uint8_t>(seq[0]), 0xAC);
    EXPECT_EQ(seq.substr(1, 8), "STIRPEX ");
    const auto& table = CollatingTable();
    for (int i = 0; i < 256; ++i) {
        // Only 'a' to 'z' change, each mapped 32 lower: 'a' (97) becomes 'A' (65). Every other
        // byte, including those above 0x7F, maps to itself.
        const int expected = (i >= 'a' && i <= 'z') ? i - 32 : i;
        EXPECT_EQ(table[i], expected) << i;
        EXPECT_EQ(static_cast<std::uint8_t>(seq[9 + i]), expected) << i;
    }
    // Collate applies the table byte by byte, so punctuation, braces and the high byte pass
    // through unchanged.
    EXPECT_EQ(Collate("Smith, john {x} \x84"), "SMITH, JOHN {X} \x84");
}

// A blank record is exactly the file's record length and holds only spaces.
TEST(Records, BlankRecordHasTheFileLength) {
    for (DataFile f : kAllDataFiles) {
        const std::string rec = BlankRecord(f);
        EXPECT_EQ(rec.size(), RecordLength(f));
        EXPECT_EQ(rec.find_first_not_of(' '), std::string::npos);
    }
}

}  // namespace
}  // namespace sx
