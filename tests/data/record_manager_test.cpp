/*
 * Tests RecordManager. It serves calls made of an operation code, a position block, a data buffer
 * with its length, a key buffer and a key number, and stores each data file as an SQLite database
 * with a records table. The fixture sends every call through rm and names files by path in the key
 * buffer, followed by a blank. It keeps the key buffer of the last get in lastKey, because calls
 * write the found key back into it. The tests cover creating and opening, key order with
 * duplicates and null values, positioning, buffer lengths and statistics. They also cover stop and
 * reset, busy locks, damaged or foreign files, record-address limits, and transactions, including
 * a process that dies inside one.
 */
#include "support/test_files.h"
#include "data/record_manager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <vector>

#include "data/record_layout.h"

namespace sx {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
struct TempDir : test_support::TempDir {
    TempDir() : test_support::TempDir("sx-rm") {}
};

// Builds a person record the way an insert needs it: the number, a name key made from the first 10
// characters of the name in capitals, the name, an optional reference, and the end mark.
std::string PersonRecord(std::int32_t number, std::string_view name,
                         std::string_view reference = "") {
    std::string rec = BlankRecord(DataFile::Person);
    SetNumber(rec, person::Number, number);
    SetField(rec, person::NameKey, Collate(name.substr(0, 10)));
    SetField(rec, person::Name, name);
    SetField(rec, person::Reference, reference);
    SetField(rec, person::EndMark, "*");
    return rec;
}

std::string LocationRecord(std::int32_t number, std::string_view name) {
    std::string rec = BlankRecord(DataFile::Location);
    SetNumber(rec, location::Number, number);
    SetField(rec, location::Name, name);
    SetField(rec, location::EndMark, "*");
    return rec;
}

class RecordManagerTest : public ::testing::Test {
protected:
    // The settings are passed to the manager's constructor, so tests that need other settings
    // build their own RecordManager.
    explicit RecordManagerTest(RecordManagerSettings settings = {}) : rm(settings) {}

    std::string KeyName(std::string_view name) const {
        // File names travel in the key buffer, followed by a blank, as each call here passes them.
        return (dir.path() / std::string(name)).string() + " ";
    }
    std::string KeyName(DataFile f) const { return KeyName(SpecOf(f).name); }
    fs::path PathOf(DataFile f) const { return dir.path() / std::string(SpecOf(f).name); }

    std::int16_t Create(DataFile f) { return CreateAs(f, KeyName(f)); }
    std::int16_t CreateAs(DataFile f, std::string key) {
        std::string creation = CreationSpec(f);
        std::uint16_t len = static_cast<std::uint16_t>(creation.size());
        PositionBlock none;
        // Create needs no open file, so an empty position block is passed.
        return rm.Call(kOpCreate, none, creation, len, key, 0);
    }
    std::int16_t Open(PositionBlock& pb, DataFile f, std::int16_t mode = 0) {
        return OpenAs(pb, KeyName(f), mode);
    }
    std::int16_t OpenAs(PositionBlock& pb, std::string key, std::int16_t mode = 0) {
        std::string data;
        std::uint16_t len = 0;
        return rm.Call(kOpOpen, pb, data, len, key, mode);
    }
    std::int16_t Insert(PositionBlock& pb, std::string rec, std::int16_t keyNumber = 0) {
        std::uint16_t len = static_cast<std::uint16_t>(rec.size());
        std::string key(40, ' ');
        // The 40-byte blank key buffer is only scratch space here, since the key values are taken
        // from the record.
        return rm.Call(kOpInsert, pb, rec, len, key, keyNumber);
    }
    // A get request with a fresh 992-byte buffer; `rec` receives the buffer.
    std::int16_t Get(std::int16_t op, PositionBlock& pb, std::string& rec, std::string key,
                     std::int16_t keyNumber, std::uint16_t len = 992) {
        // Filling the buffer with '#' shows afterwards exactly which bytes a call wrote and which
        // it left alone.
        rec.assign(992, '#');
        lastKey = std::move(key);
        // lastKey is passed by reference, so it holds whatever key the call wrote back.
        return rm.Call(op, pb, rec, len, lastKey, keyNumber);
    }
    std::int16_t Simple(std::int16_t op, PositionBlock& pb) {
        std::string data, key;
        std::uint16_t len = 0;
        return rm.Call(op, pb, data, len, key, 0);
    }
    // Asks for the 345-byte statistics block and reads the record count from bytes 6 to 9, low
    // byte first.
    std::int32_t Count(PositionBlock& pb) {
        std::string block(345, ' ');
        std::uint16_t len = 345;
        std::string key(64, ' ');
        EXPECT_EQ(rm.Call(kOpStat, pb, block, len, key, 0), kStatusOk);
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<std::uint8_t>(block[6 + i]);
        return static_cast<std::int32_t>(n);
    }
    static std::string Name(const std::string& rec) { return GetTrimmed(rec, person::Name); }

    TempDir dir;
    RecordManager rm;
    std::string lastKey;
};

TEST_F(RecordManagerTest, CreateOpenInsertAndGetEqual) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    EXPECT_EQ(Create(DataFile::Person), kStatusFileExists);
    PositionBlock pb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    const std::string smith = PersonRecord(258, "John SMITH", "R1");
    ASSERT_EQ(Insert(pb, PersonRecord(1, "Ann [BROWN]")), kStatusOk);
    ASSERT_EQ(Insert(pb, smith), kStatusOk);

    std::string rec;
    std::uint16_t len = 992;
    rec.assign(992, '#');
    // Key 0 is the record number, so the key buffer holds its four-byte encoding.
    lastKey = EncodeNumber(258);
    ASSERT_EQ(rm.Call(kOpGetEqual, pb, rec, len, lastKey, 0), kStatusOk);
    EXPECT_EQ(rec, smith);
    // A successful get sets the data length to the record's length and, on key 0, leaves the key
    // buffer as it was.
    EXPECT_EQ(len, 992);
    EXPECT_EQ(lastKey, EncodeNumber(258));

    EXPECT_EQ(Get(kOpGetEqual, pb, rec, EncodeNumber(2), 0), kStatusKeyNotFound);
    // A miss leaves the record buffer untouched.
    EXPECT_EQ(rec, std::string(992, '#')) << "a miss leaves the buffer alone";
    // A key value in other letter case finds the name through the collating sequence,
    // and the key buffer receives the record's own key.
    ASSERT_EQ(Get(kOpGetEqual, pb, rec, FitText("john smith", 40), 2), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 258);
    EXPECT_EQ(lastKey, FitText("John SMITH", 40));
    // A key buffer shorter than the key reads as blank-padded.
    ASSERT_EQ(Get(kOpGetEqual, pb, rec, "ANN [BROWN]", 2), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 1);
    // The person file has keys 0 to 3, so key number 4 is refused.
    EXPECT_EQ(Get(kOpGetEqual, pb, rec, "x", 4), kStatusInvalidKeyNumber);
    EXPECT_EQ(Count(pb), 2);
    EXPECT_EQ(Simple(kOpClose, pb), kStatusOk);
    // A close clears the handle in the position block, so later calls on the block answer
    // not-open.
    EXPECT_EQ(pb.handle, 0u);
}

TEST_F(RecordManagerTest, StatusesForMissingAndUnopenedFiles) {
    PositionBlock pb;
    EXPECT_EQ(Open(pb, DataFile::Person), kStatusFileNotFound);
    // A name that starts with a blank is refused as a file name.
    EXPECT_EQ(OpenAs(pb, " SXPERSON.DT5"), kStatusInvalidFileName);
    std::string rec;
    EXPECT_EQ(Get(kOpGetEqual, pb, rec, EncodeNumber(1), 0), kStatusNotOpen);
    EXPECT_EQ(Insert(pb, PersonRecord(1, "A")), kStatusNotOpen);
    EXPECT_EQ(Simple(kOpClose, pb), kStatusNotOpen);
    // 99 is not a known operation code.
    EXPECT_EQ(Simple(99, pb), kStatusInvalidOperation);
    EXPECT_EQ(CreateAs(DataFile::Person, KeyName("no-such-dir/SXPERSON.DT5")),
              kStatusCreateError);

    // An invalid specification is refused and leaves no file behind.
    std::string creation = CreationSpec(DataFile::Marriage);
    // Bytes 16 and 17 hold the first key's position, low byte first. Setting both to 0 makes the
    // specification invalid.
    creation[16] = 0;  // key position 0
    creation[17] = 0;
    std::uint16_t len = static_cast<std::uint16_t>(creation.size());
    std::string key = KeyName(DataFile::Marriage);
    EXPECT_EQ(rm.Call(kOpCreate, pb, creation, len, key, 0), kStatusInvalidSpecification);
    // A refused create must not leave a partly made file behind.
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // The data file name is matched without regard to case when the exact name is absent.
    ASSERT_EQ(Create(DataFile::Marriage), kStatusOk);
    EXPECT_EQ(OpenAs(pb, KeyName("sxmarr.dt5")), kStatusOk);
    // The case-blind match also applies to create, so a name differing only in case counts as
    // existing.
    EXPECT_EQ(CreateAs(DataFile::Marriage, KeyName("SxMarr.Dt5")), kStatusFileExists);
}

// Key 2 allows duplicates and compares through the collating sequence, so smith, SMITH and Smith
// are one key value, returned in insertion order.
TEST_F(RecordManagerTest, DuplicatesComeInInsertionOrderWithoutRegardToCase) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    PositionBlock pb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(1, "smith")), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(2, "ADAMS")), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(3, "SMITH")), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(4, "Smith")), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(5, "Smithers")), kStatusOk);

    std::string rec;
    ASSERT_EQ(Get(kOpGetEqual, pb, rec, FitText("SMITH", 40), 2), kStatusOk);
    std::vector<std::int32_t> order{GetNumber(rec, person::Number)};
    // Get next walks on past the duplicates. Smithers (5) comes after them because its key is
    // greater than SMITH padded with blanks.
    while (Get(kOpGetNext, pb, rec, "", 2) == kStatusOk) {
        order.push_back(GetNumber(rec, person::Number));
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 3, 4, 5}));
    EXPECT_EQ(Get(kOpGetNext, pb, rec, "", 2), kStatusEndOfFile) << "stays at the end";

    // Greater-or-equal on "b" goes to the first key at or after "B". ADAMS lies before it, so the
    // first smith (1) is found.
    ASSERT_EQ(Get(kOpGetGreaterOrEqual, pb, rec, "b", 2), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 1);
    EXPECT_EQ(Get(kOpGetGreaterOrEqual, pb, rec, "z", 2), kStatusEndOfFile);
    ASSERT_EQ(Get(kOpGetLast, pb, rec, "", 2), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 5);
    // Get last on key 0 gives the highest record number, 5.
    ASSERT_EQ(Get(kOpGetLast, pb, rec, "", 0), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 5);
    // Get next follows the key of the last positioning request.
    EXPECT_EQ(Get(kOpGetNext, pb, rec, "", 2), kStatusDifferentKeyNumber);
}

// Location keys 0 and 1 are both unique. Key 1 is collated, so LONDON clashes with london, and a
// refused insert adds nothing.
TEST_F(RecordManagerTest, UniqueKeysRefuseDuplicates) {
    ASSERT_EQ(Create(DataFile::Location), kStatusOk);
    PositionBlock pb;
    ASSERT_EQ(Open(pb, DataFile::Location), kStatusOk);
    ASSERT_EQ(Insert(pb, LocationRecord(1, "london")), kStatusOk);
    EXPECT_EQ(Insert(pb, LocationRecord(2, "LONDON")), kStatusDuplicateKey) << "key 1";
    EXPECT_EQ(Insert(pb, LocationRecord(1, "Paris")), kStatusDuplicateKey) << "key 0";
    ASSERT_EQ(Insert(pb, LocationRecord(2, "Paris")), kStatusOk);
    EXPECT_EQ(Count(pb), 2);
    std::string rec;
    ASSERT_EQ(Get(kOpGetEqual, pb, rec, FitText("London", 40), 1), kStatusOk);
    // The stored name keeps its own letter case, even though it was found with another one.
    EXPECT_EQ(GetTrimmed(rec, location::Name), "london");
    EXPECT_EQ(GetNumber(rec, location::Number), 1);
}

// Key 3 has a blank null value, so records with a blank reference are never entered in it. They
// cannot be found through key 3, but they are still counted.
TEST_F(RecordManagerTest, NullKeyLeavesBlankReferencesOut) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    PositionBlock pb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(1, "A", "")), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(2, "B", "ref7")), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(3, "C", "")), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(4, "D", "REF7")), kStatusOk);

    std::string rec;
    EXPECT_EQ(Get(kOpGetEqual, pb, rec, FitText("", 15), 3), kStatusKeyNotFound);
    // Greater-or-equal on the blank value skips the records left out and lands on ref7 (2), then
    // REF7 (4), which are duplicates in insertion order.
    ASSERT_EQ(Get(kOpGetGreaterOrEqual, pb, rec, FitText("", 15), 3), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 2);
    ASSERT_EQ(Get(kOpGetNext, pb, rec, "", 3), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 4);
    EXPECT_EQ(Get(kOpGetNext, pb, rec, "", 3), kStatusEndOfFile);
    ASSERT_EQ(Get(kOpGetEqual, pb, rec, FitText("Ref7", 15), 3), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 2);
    EXPECT_EQ(Count(pb), 4) << "records without the key are still in the file";
}

// Get direct reads the record at a saved position, and later get-next calls then continue in the
// key number given to the direct call.
TEST_F(RecordManagerTest, GetDirectResumesInTheKeyItNames) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    PositionBlock pb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    const char* names[] = {"Dora", "Bert", "Carl", "Bert", "Anna"};
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Insert(pb, PersonRecord(i + 1, names[i])), kStatusOk);

    std::string rec;
    // An insert also sets the position, so get position works without a prior get.
    EXPECT_EQ(Get(kOpGetPosition, pb, rec, "", 0), kStatusOk) << "insert positions too";
    ASSERT_EQ(Get(kOpGetEqual, pb, rec, "BERT", 2), kStatusOk);
    ASSERT_EQ(Get(kOpGetNext, pb, rec, "", 2), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 4);
    std::uint16_t len = 992;
    std::string key(40, ' ');
    // Get position returns the 4-byte record address in the data buffer and sets the length to 4.
    ASSERT_EQ(rm.Call(kOpGetPosition, pb, rec, len, key, 2), kStatusOk);
    EXPECT_EQ(len, 4);
    const std::string position = rec.substr(0, 4);

    ASSERT_EQ(Get(kOpGetEqual, pb, rec, EncodeNumber(1), 0), kStatusOk);  // move away
    rec.replace(0, 4, position);
    len = 992;
    // The data buffer carries the saved address in its first four bytes. The call returns the
    // record and fills the key buffer with that record's key 2 value.
    ASSERT_EQ(rm.Call(kOpGetDirect, pb, rec, len, key, 2), kStatusOk);
    EXPECT_EQ(GetNumber(rec, person::Number), 4);
    EXPECT_EQ(GetTrimmed(key, Field{0, 40}), "Bert");
    // Get next resumes after the second Bert in key 2 order, so Carl and Dora follow.
    ASSERT_EQ(Get(kOpGetNext, pb, rec, "", 2), kStatusOk);
    EXPECT_EQ(Name(rec), "Carl");
    ASSERT_EQ(Get(kOpGetNext, pb, rec, "", 2), kStatusOk);
    EXPECT_EQ(Name(rec), "Dora");

    rec.replace(0, 4, std::string("\x77\x77\x00\x00", 4));
    len = 992;
    // Four bytes that are no record address are refused.
    EXPECT_EQ(rm.Call(kOpGetDirect, pb, rec, len, key, 2), kStatusInvalidPosition);
    PositionBlock fresh;
    ASSERT_EQ(Open(fresh, DataFile::Person), kStatusOk);
    // A block that was opened but never positioned cannot use get next or get position.
    EXPECT_EQ(Get(kOpGetNext, fresh, rec, "", 0), kStatusInvalidPositioning);
    EXPECT_EQ(Get(kOpGetPosition, fresh, rec, "", 0), kStatusInvalidPositioning);
}

TEST_F(RecordManagerTest, ShortBuffersAndWrongLengths) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    ASSERT_EQ(Create(DataFile::Marriage), kStatusOk);
    PositionBlock pb, mb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    ASSERT_EQ(Open(mb, DataFile::Marriage), kStatusOk);
    const std::string full = PersonRecord(1, "Ann");
    ASSERT_EQ(Insert(pb, full), kStatusOk);
    // Person inserts shorter than the 992-byte record are refused.
    EXPECT_EQ(Insert(pb, full.substr(0, 500)), kStatusBufferTooShort);
    // Marriage records have a fixed length of 242, so a longer buffer is refused too.
    EXPECT_EQ(Insert(mb, std::string(243, ' ')), kStatusBufferTooShort) << "fixed length";
    // Data length beyond the buffer actually held is refused, not read past.
    std::string small(10, ' ');
    std::uint16_t len = 992;
    std::string key(4, ' ');
    // The stated length of 992 exceeds the 10 bytes actually held, so the call is refused instead
    // of reading past the buffer.
    EXPECT_EQ(rm.Call(kOpInsert, pb, small, len, key, 0), kStatusBufferTooShort);

    std::string rec;
    // With a 100-byte length, the first 100 bytes are copied and the status still reports the
    // short buffer.
    EXPECT_EQ(Get(kOpGetEqual, pb, rec, EncodeNumber(1), 0, 100), kStatusBufferTooShort);
    EXPECT_EQ(rec.substr(0, 100), full.substr(0, 100));
    EXPECT_EQ(rec.substr(100), std::string(892, '#'));

    std::string block(100, ' ');
    len = 100;
    // The statistics block needs 345 bytes, so a 100-byte buffer is refused, and the next Count
    // proves nothing was changed.
    EXPECT_EQ(rm.Call(kOpStat, pb, block, len, key, 0), kStatusBufferTooShort);
    EXPECT_EQ(Count(pb), 1);
}

// The statistics block repeats the creation specification, with the record count in bytes 6 to 9.
TEST_F(RecordManagerTest, StatisticsBlock) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    PositionBlock pb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    for (int i = 1; i <= 300; ++i) ASSERT_EQ(Insert(pb, PersonRecord(i, "X")), kStatusOk);
    std::string block = PersonRecord(9, "kept beyond the block");
    std::uint16_t len = 345;
    std::string key(64, ' ');
    ASSERT_EQ(rm.Call(kOpStat, pb, block, len, key, 0), kStatusOk);
    EXPECT_EQ(len, 345);
    std::string expected = CreationSpec(DataFile::Person);
    expected[6] = 300 & 0xFF;  // 300 = 0x012C, little-endian
    expected[7] = 1;
    EXPECT_EQ(block.substr(0, 345), expected);
    // Bytes past the 345-byte block keep the caller's data.
    EXPECT_EQ(block.substr(345), PersonRecord(9, "kept beyond the block").substr(345));
}

// After a stop, every operation answers not-loaded, including create, which then makes no file.
TEST_F(RecordManagerTest, StopAnswers20ToEverything) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    PositionBlock pb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    EXPECT_EQ(Simple(kOpStop, pb), kStatusOk);
    EXPECT_TRUE(rm.Stopped());
    std::string rec;
    EXPECT_EQ(Get(kOpGetEqual, pb, rec, EncodeNumber(1), 0), kStatusNotLoaded);
    EXPECT_EQ(Open(pb, DataFile::Person), kStatusNotLoaded);
    EXPECT_EQ(Create(DataFile::Marriage), kStatusNotLoaded);
    EXPECT_EQ(Simple(kOpClose, pb), kStatusNotLoaded);
    EXPECT_EQ(Simple(kOpReset, pb), kStatusNotLoaded);
    EXPECT_EQ(Simple(kOpStop, pb), kStatusNotLoaded);
    EXPECT_FALSE(fs::exists(PathOf(DataFile::Marriage)));

    // A manager built with loaded set to false answers the same way from its first call.
    RecordManager absent(RecordManagerSettings{.loaded = false});
    std::string data, key = KeyName(DataFile::Person);
    std::uint16_t len = 0;
    PositionBlock other;
    EXPECT_EQ(absent.Call(kOpOpen, other, data, len, key, 0), kStatusNotLoaded);
    std::int16_t status = -1;
    // The free-function wrapper returns the status through its status argument instead of a return
    // value.
    BtrieveCall(absent, kOpReset, status, other, data, len, key, 0);
    EXPECT_EQ(status, kStatusNotLoaded);
}

// A reset closes every open file of the manager, not just the one named by the position block.
TEST_F(RecordManagerTest, ResetClosesEveryFile) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    PositionBlock a, b;
    ASSERT_EQ(Open(a, DataFile::Person), kStatusOk);
    ASSERT_EQ(Open(b, DataFile::Person), kStatusOk);
    ASSERT_EQ(Insert(a, PersonRecord(1, "A")), kStatusOk);
    std::string rec;
    // Two position blocks opened on the same file see each other's inserts.
    ASSERT_EQ(Get(kOpGetEqual, b, rec, EncodeNumber(1), 0), kStatusOk) << "shared file";
    ASSERT_EQ(Simple(kOpReset, a), kStatusOk);
    EXPECT_EQ(Get(kOpGetEqual, a, rec, EncodeNumber(1), 0), kStatusNotOpen);
    EXPECT_EQ(Get(kOpGetEqual, b, rec, EncodeNumber(1), 0), kStatusNotOpen);
    // After a reset, a file can be opened again and its records are still there.
    ASSERT_EQ(Open(a, DataFile::Person), kStatusOk);
    EXPECT_EQ(Get(kOpGetEqual, a, rec, EncodeNumber(1), 0), kStatusOk);
}

// With a compression buffer of 512, the open still succeeds, but reading a 992-byte record answers
// wrong-settings.
TEST_F(RecordManagerTest, ManagerWithoutTheSettingsAnswers58OnReads) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    RecordManager narrow(RecordManagerSettings{.compressionBuffer = 512});
    PositionBlock pb;
    std::string data, key = KeyName(DataFile::Person);
    std::uint16_t len = 0;
    ASSERT_EQ(narrow.Call(kOpOpen, pb, data, len, key, 0), kStatusOk);
    data.assign(992, ' ');
    len = 992;
    key = std::string(40, ' ');
    EXPECT_EQ(narrow.Call(kOpGetLast, pb, data, len, key, 0), kStatusWrongSettings);
}

// Random people whose names differ only in case, against an ordered model of the key:
// (name in capitals, insertion number) -> person number.
TEST_F(RecordManagerTest, KeyOrderAgreesWithAModel) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    PositionBlock pb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    // A fixed seed makes every run insert and probe the same values.
    std::mt19937 rng(12345);
    const std::vector<std::string> stems = {"smith", "Smith", "SMITH", "smyth", "adams",
                                            "ADAMS", "b\x81low", "B\x9Alow", "zz", "a", "Ab"};
    // A multimap adds each equal key after those already present, so its order among duplicates is
    // insertion order, as in the file.
    std::multimap<std::string, std::int32_t> names;   // key 2
    std::multimap<std::string, std::int32_t> refs;    // key 3 (blank left out)
    std::vector<std::string> inserted;
    for (std::int32_t n = 1; n <= 600; ++n) {
        std::string name = stems[rng() % stems.size()];
        if (rng() % 2) name += " " + stems[rng() % stems.size()];
        std::string ref = rng() % 3 == 0 ? "" : stems[rng() % stems.size()];
        // Numbers inserted out of order.
        const std::int32_t number = static_cast<std::int32_t>((n * 7919) % 1000 + 1);
        ASSERT_EQ(Insert(pb, PersonRecord(number, name, ref)), kStatusOk);
        // The model key is the padded, collated text, which is what the file compares.
        names.emplace(Collate(FitText(name, 40)), number);
        if (!ref.empty()) refs.emplace(Collate(FitText(ref, 15)), number);
        inserted.push_back(name);
    }

    auto walk = [&](int key, const std::multimap<std::string, std::int32_t>& model,
                    std::size_t width) {
        SCOPED_TRACE(key);
        std::string rec;
        // Every probe: get equal = first of its duplicates; greater or equal = lower
        // bound; then get next through to the end agrees with the model step by step.
        for (int probe = 0; probe < 40; ++probe) {
            std::string value = FitText(stems[rng() % stems.size()], width);
            // Every fourth probe uses a single letter, which usually has no exact match and so
            // tests greater-or-equal on its own.
            if (probe % 4 == 0) value = FitText(stems[rng() % stems.size()].substr(0, 1), width);
            const auto eq = model.find(Collate(value));
            const auto lb = model.lower_bound(Collate(value));
            // Get equal must find the first of the duplicates, which is the model's lower bound
            // whenever an exact match exists.
            const std::int16_t s = Get(kOpGetEqual, pb, rec, value, static_cast<std::int16_t>(key));
            if (eq == model.end()) {
                EXPECT_EQ(s, kStatusKeyNotFound) << value;
            } else {
                ASSERT_EQ(s, kStatusOk) << value;
                EXPECT_EQ(GetNumber(rec, person::Number), lb->second) << value;
            }
            const std::int16_t g =
                Get(kOpGetGreaterOrEqual, pb, rec, value, static_cast<std::int16_t>(key));
            if (lb == model.end()) {
                EXPECT_EQ(g, kStatusEndOfFile);
                continue;
            }
            ASSERT_EQ(g, kStatusOk);
            // Each step along the model must match the current record before get next moves on.
            // The final get next must report end of file.
            for (auto it = lb; it != model.end(); ++it) {
                ASSERT_EQ(GetNumber(rec, person::Number), it->second);
                const std::int16_t next = Get(kOpGetNext, pb, rec, "", static_cast<std::int16_t>(key));
                if (std::next(it) == model.end()) {
                    EXPECT_EQ(next, kStatusEndOfFile);
                } else {
                    ASSERT_EQ(next, kStatusOk);
                }
            }
        }
        // Get last gives the last-inserted record among the greatest key values.
        ASSERT_EQ(Get(kOpGetLast, pb, rec, "", static_cast<std::int16_t>(key)), kStatusOk);
        EXPECT_EQ(GetNumber(rec, person::Number), std::prev(model.end())->second);
    };
    walk(2, names, 40);
    walk(3, refs, 15);
}

// A second connection holding the write lock: writes wait briefly and answer 85, reads
// go on; once the lock is released writes work again.
TEST_F(RecordManagerTest, BusyFileAnswersAStatus) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    RecordManager quick(RecordManagerSettings{.busyTimeout = std::chrono::milliseconds(50)});
    PositionBlock pb;
    std::string data, key = KeyName(DataFile::Person);
    std::uint16_t len = 0;
    ASSERT_EQ(quick.Call(kOpOpen, pb, data, len, key, 0), kStatusOk);
    auto insert = [&](std::int32_t n) {
        std::string rec = PersonRecord(n, "Busy");
        std::uint16_t l = 992;
        std::string k(4, ' ');
        return quick.Call(kOpInsert, pb, rec, l, k, 0);
    };
    ASSERT_EQ(insert(1), kStatusOk);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(PathOf(DataFile::Person).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(insert(2), kStatusFileBusy);
    data.assign(992, ' ');
    len = 992;
    key = EncodeNumber(1);
    // Reads go on while the other connection holds the lock.
    EXPECT_EQ(quick.Call(kOpGetEqual, pb, data, len, key, 0), kStatusOk);
    // A transaction cannot take the lock either, and ends cleanly.
    std::string none;
    // Begin transaction succeeds without the lock, and only the first write inside it finds the
    // file busy.
    ASSERT_EQ(quick.Call(kOpBeginTransaction, pb, none, len, none, 0), kStatusOk);
    EXPECT_EQ(insert(3), kStatusFileBusy);
    EXPECT_EQ(quick.Call(kOpEndTransaction, pb, none, len, none, 0), kStatusOk);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // After the rollback releases the lock, the same insert succeeds.
    EXPECT_EQ(insert(2), kStatusOk);
    data.assign(992, ' ');
    len = 992;
    key = EncodeNumber(2);
    EXPECT_EQ(quick.Call(kOpGetEqual, pb, data, len, key, 0), kStatusOk);
}

// Each foreign or damaged file must answer not-a-data-file or another status rather than being
// used or changed.
TEST_F(RecordManagerTest, FilesThatAreNotDataFilesAnswerAStatus) {
    const fs::path path = PathOf(DataFile::Person);
    PositionBlock pb;
    {
        std::mt19937 rng(7);
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(rng()));
    }
    EXPECT_EQ(Open(pb, DataFile::Person), kStatusNotDataFile) << "random bytes";
    fs::remove(path);

    std::ofstream(path).close();
    EXPECT_EQ(Open(pb, DataFile::Person), kStatusNotDataFile) << "empty file";
    // Opening must not create tables in an empty file.
    EXPECT_EQ(fs::file_size(path), 0u) << "an empty file is left as it was";
    fs::remove(path);

    fs::create_directory(path);
    EXPECT_EQ(Open(pb, DataFile::Person), kStatusNotDataFile) << "directory";
    fs::remove(path);

    sqlite3* foreign = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &foreign), SQLITE_OK);
    sqlite3_exec(foreign, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
    sqlite3_close(foreign);
    EXPECT_EQ(Open(pb, DataFile::Person), kStatusNotDataFile) << "another database";
    fs::remove(path);

    // A data file cut short: the open or the reads answer a status, never a crash.
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    for (int i = 1; i <= 200; ++i) ASSERT_EQ(Insert(pb, PersonRecord(i, "Cut")), kStatusOk);
    ASSERT_EQ(Simple(kOpReset, pb), kStatusOk);
    // The file is cut to a third of its size while nothing is open, so the open or one of the
    // reads must meet the damage.
    fs::resize_file(path, fs::file_size(path) / 3);
    std::int16_t worst = Open(pb, DataFile::Person);
    if (worst == kStatusOk) {
        std::string rec;
        for (int i = 1; i <= 200 && worst == kStatusOk; ++i) {
            worst = Get(kOpGetEqual, pb, rec, EncodeNumber(i), 0);
        }
    }
    // A miss would mean the damage went unnoticed, so key-not-found also counts as a failure here.
    EXPECT_NE(worst, kStatusOk);
    EXPECT_NE(worst, kStatusKeyNotFound);
}

// A file created with the marriage specification under the person file's name is refused, and the
// handle stays 0.
TEST_F(RecordManagerTest, FileOfAnotherKindIsRefused) {
    // A marriage file under the person file's name.
    ASSERT_EQ(CreateAs(DataFile::Marriage, KeyName(DataFile::Person)), kStatusOk);
    PositionBlock pb;
    EXPECT_EQ(Open(pb, DataFile::Person), kStatusNotDataFile);
    EXPECT_EQ(pb.handle, 0u);
    // Under a name of its own it opens.
    fs::rename(PathOf(DataFile::Person), dir.path() / "OTHER.DT5");
    // The same file opens under a name that is not one of the data files.
    EXPECT_EQ(OpenAs(pb, KeyName("OTHER.DT5")), kStatusOk);
}

// Sets the position of the person file's record at `from` to `to` (an SQL value), as
// another program writing into the file could.
void SetPosition(const fs::path& path, int from, const std::string& to) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The values are spliced in as SQL text, so callers can pass literals of any type.
    const std::string sql = "UPDATE records SET pos = " + to + " WHERE pos = " + std::to_string(from);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Only whole numbers from 1 to 4294967295 are accepted as record addresses. Fractions, text,
// blobs, 0, negatives and anything past 32 bits make the open refuse the file.
TEST_F(RecordManagerTest, PositionsThatAreNoRecordAddressesAreRefusedOnOpen) {
    const std::pair<const char*, std::int16_t> cases[] = {
        {"0.5", kStatusNotDataFile},         {"2.5", kStatusNotDataFile},
        {"'text'", kStatusNotDataFile},      {"x'00'", kStatusNotDataFile},
        {"0", kStatusNotDataFile},           {"-1", kStatusNotDataFile},
        {"4294967296", kStatusNotDataFile},  {"9223372036854775807", kStatusNotDataFile},
        {"4294967295", kStatusOk},           {"7", kStatusOk},
    };
    for (const auto& [position, status] : cases) {
        SCOPED_TRACE(position);
        fs::remove(PathOf(DataFile::Person));
        ASSERT_EQ(Create(DataFile::Person), kStatusOk);
        PositionBlock pb;
        ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
        for (int i = 1; i <= 3; ++i) ASSERT_EQ(Insert(pb, PersonRecord(i, "Pos")), kStatusOk);
        ASSERT_EQ(Simple(kOpReset, pb), kStatusOk);
        // Record 3 is given the test value, so two valid records remain next to it.
        SetPosition(PathOf(DataFile::Person), 3, position);
        EXPECT_EQ(Open(pb, DataFile::Person), status);
        if (status != kStatusOk) continue;
        // A file that opens is walked to its end in key order.
        std::string rec;
        int seen = 0;
        for (std::int16_t st = Get(kOpGetGreaterOrEqual, pb, rec, EncodeNumber(0), 0); st == kStatusOk;
             st = Get(kOpGetNext, pb, rec, lastKey, 0)) {
            ASSERT_LE(++seen, 3);
        }
        EXPECT_EQ(seen, 3);
        ASSERT_EQ(Simple(kOpReset, pb), kStatusOk);
    }
}

// 4294967295 is the highest address. With the record moved to 4294967294, exactly one more insert
// fits.
TEST_F(RecordManagerTest, TheLastRecordAddressEndsTheInserts) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    PositionBlock pb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(1, "First")), kStatusOk);
    ASSERT_EQ(Simple(kOpReset, pb), kStatusOk);
    SetPosition(PathOf(DataFile::Person), 1, "4294967294");
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    // One address is left: inside a transaction and outside it, the file then is full.
    ASSERT_EQ(Simple(kOpBeginTransaction, pb), kStatusOk);
    EXPECT_EQ(Insert(pb, PersonRecord(2, "Second")), kStatusOk);
    // The next insert finds no address left and answers disk-full, both inside a transaction and
    // after it.
    EXPECT_EQ(Insert(pb, PersonRecord(3, "Third")), kStatusDiskFull);
    ASSERT_EQ(Simple(kOpEndTransaction, pb), kStatusOk);
    EXPECT_EQ(Insert(pb, PersonRecord(3, "Third")), kStatusDiskFull);
    EXPECT_EQ(Count(pb), 2);
    ASSERT_EQ(Simple(kOpReset, pb), kStatusOk);
    // A file that is full still opens.
    EXPECT_EQ(Open(pb, DataFile::Person), kStatusOk);
}

// End and abort with no transaction answer no-transaction, and a second begin answers
// transaction-active.
TEST_F(RecordManagerTest, AbortedTransactionLeavesTheFilesUnchanged) {
    ASSERT_EQ(Create(DataFile::Person), kStatusOk);
    ASSERT_EQ(Create(DataFile::Location), kStatusOk);
    PositionBlock pb, lb;
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    ASSERT_EQ(Open(lb, DataFile::Location), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(1, "Before")), kStatusOk);

    EXPECT_EQ(Simple(kOpEndTransaction, pb), kStatusNoTransaction);
    EXPECT_EQ(Simple(kOpAbortTransaction, pb), kStatusNoTransaction);
    ASSERT_EQ(Simple(kOpBeginTransaction, pb), kStatusOk);
    EXPECT_EQ(Simple(kOpBeginTransaction, pb), kStatusTransactionActive);
    for (int i = 2; i <= 50; ++i) ASSERT_EQ(Insert(pb, PersonRecord(i, "During")), kStatusOk);
    // The transaction covers both open files, so the location insert is undone by the abort too.
    ASSERT_EQ(Insert(lb, LocationRecord(1, "Town")), kStatusOk);
    std::string rec;
    EXPECT_EQ(Get(kOpGetEqual, pb, rec, EncodeNumber(50), 0), kStatusOk) << "own writes seen";
    ASSERT_EQ(Simple(kOpAbortTransaction, pb), kStatusOk);
    EXPECT_EQ(Count(pb), 1);
    EXPECT_EQ(Count(lb), 0);
    EXPECT_EQ(Get(kOpGetEqual, pb, rec, EncodeNumber(50), 0), kStatusKeyNotFound);

    // Ended transactions keep their writes, also for a file closed before the end.
    ASSERT_EQ(Simple(kOpBeginTransaction, pb), kStatusOk);
    ASSERT_EQ(Insert(pb, PersonRecord(2, "Kept")), kStatusOk);
    // A refused duplicate inside the transaction does not end it, so the inserts before and after
    // it are kept.
    EXPECT_EQ(Insert(pb, PersonRecord(2, "Refused")), kStatusDuplicateKey);
    ASSERT_EQ(Insert(pb, PersonRecord(3, "KEPT")), kStatusOk);
    ASSERT_EQ(Insert(lb, LocationRecord(1, "Town")), kStatusOk);
    // The location file is closed before the end, yet its insert is still committed.
    ASSERT_EQ(Simple(kOpClose, lb), kStatusOk);
    ASSERT_EQ(Simple(kOpEndTransaction, pb), kStatusOk);
    ASSERT_EQ(Simple(kOpReset, pb), kStatusOk);
    ASSERT_EQ(Open(pb, DataFile::Person), kStatusOk);
    ASSERT_EQ(Open(lb, DataFile::Location), kStatusOk);
    EXPECT_EQ(Count(pb), 3);
    EXPECT_EQ(Count(lb), 1);
    // Records written in a transaction keep their insertion order among duplicates,
    // also against records written later on their own.
    ASSERT_EQ(Insert(pb, PersonRecord(4, "kept")), kStatusOk);
    // Kept, KEPT and kept are one collated value, and they come back as 2, 3, 4: their insertion
    // order, across the transaction and the later single insert.
    ASSERT_EQ(Get(kOpGetEqual, pb, rec, "kept", 2), kStatusOk);
    std::vector<std::int32_t> order{GetNumber(rec, person::Number)};
    while (Get(kOpGetNext, pb, rec, "", 2) == kStatusOk) {
        order.push_back(GetNumber(rec, person::Number));
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 3, 4}));
}

// A process killed inside a transaction leaves the files as they were before it began.
TEST_F(RecordManagerTest, KilledInsideATransactionLeavesTheFilesUnchanged) {
    // The child either exits without ending its transaction, or is stopped with SIGKILL while it
    // waits.
    for (const bool byKill : {false, true}) {
        SCOPED_TRACE(byKill ? "killed" : "exited");
        const std::string sub = byKill ? "killed" : "exited";
        fs::create_directory(dir.path() / sub);
        const std::string name = KeyName(sub + "/SXPERSON.DT5");
        ASSERT_EQ(CreateAs(DataFile::Person, name), kStatusOk);
        PositionBlock pb;
        ASSERT_EQ(OpenAs(pb, name), kStatusOk);
        ASSERT_EQ(Insert(pb, PersonRecord(1, "Before")), kStatusOk);
        ASSERT_EQ(Simple(kOpReset, pb), kStatusOk);  // nothing open across the fork

        // The pipe tells the parent when the child has finished its inserts, so the kill cannot
        // come earlier.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            // The child uses its own manager and opens the file anew after the fork.
            RecordManager inChild;
            PositionBlock cb;
            std::string data, key = name;
            std::uint16_t len = 0;
            bool ok = inChild.Call(kOpOpen, cb, data, len, key, 0) == kStatusOk;
            ok = ok && inChild.Call(kOpBeginTransaction, cb, data, len, key, 0) == kStatusOk;
            // Enough records that pages spill to the journal before the end.
            for (int i = 2; ok && i <= 3000; ++i) {
                std::string rec = PersonRecord(i, "Lost");
                len = 992;
                ok = inChild.Call(kOpInsert, cb, rec, len, key, 0) == kStatusOk;
            }
            // The child reports through the pipe whether all its calls succeeded, because its own
            // test failures are not seen by the parent.
            const char c = ok ? 'y' : 'n';
            if (write(ready[1], &c, 1) != 1) _exit(2);
            if (!byKill) _exit(0);
            // pause keeps the child inside its transaction until the parent kills it.
            pause();
            _exit(3);
        }
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        EXPECT_EQ(c, 'y');
        if (byKill) kill(child, SIGKILL);
        int wstatus = 0;
        waitpid(child, &wstatus, 0);

        ASSERT_EQ(OpenAs(pb, name), kStatusOk);
        // None of the child's 2999 inserts survive: only the record from before the fork is
        // counted.
        EXPECT_EQ(Count(pb), 1);
        std::string rec;
        EXPECT_EQ(Get(kOpGetEqual, pb, rec, EncodeNumber(2), 0), kStatusKeyNotFound);
        // An insert after the child is gone proves no lock was left behind.
        ASSERT_EQ(Insert(pb, PersonRecord(2, "After")), kStatusOk) << "the lock is gone";
        ASSERT_EQ(Get(kOpGetLast, pb, rec, "", 0), kStatusOk);
        EXPECT_EQ(Name(rec), "After");
        ASSERT_EQ(Simple(kOpReset, pb), kStatusOk);
    }
}

}  // namespace
}  // namespace sx
