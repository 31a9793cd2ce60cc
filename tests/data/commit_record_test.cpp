// The commit record a killed program leaves behind: the next open undoes its transaction
// in every file it names, a record cut off while it was written undoes nothing, and a
// record that a live program holds makes the open wait for it (busy status after the
// timeout).
#include "data/commit_record.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/record_layout.h"
#include "data/record_manager.h"
#include "support/test_files.h"

namespace sx {
namespace {

namespace fs = std::filesystem;
using commit_record::Entry;
using commit_record::Record;

constexpr auto kShortWait = std::chrono::milliseconds(100);

// Two files of a data set, people 1..4 and one place: person 1 before a transaction,
// people 2..4 and the place written by it (and committed).
class CommitRecordTest : public ::testing::Test {
protected:
    CommitRecordTest() : rm(RecordManagerSettings{.busyTimeout = kShortWait}) {
        for (DataFile f : {DataFile::Person, DataFile::Location}) {
            std::string creation = CreationSpec(f);
            auto len = static_cast<std::uint16_t>(creation.size());
            std::string key = Name(f);
            EXPECT_EQ(rm.Call(kOpCreate, none, creation, len, key, 0), kStatusOk);
        }
        EXPECT_EQ(Open(), kStatusOk);
        EXPECT_EQ(Insert(DataFile::Person, 1), kStatusOk);
        EXPECT_EQ(Global(kOpBeginTransaction), kStatusOk);
        for (std::int32_t n = 2; n <= 4; ++n) EXPECT_EQ(Insert(DataFile::Person, n), kStatusOk);
        EXPECT_EQ(Insert(DataFile::Location, 1), kStatusOk);
        EXPECT_EQ(Global(kOpEndTransaction), kStatusOk);
        EXPECT_FALSE(fs::exists(dir.path() / commit_record::kFileName)) << "removed when the commit is done";
        EXPECT_EQ(Global(kOpReset), kStatusOk);
    }

    std::string Name(DataFile f) const { return (dir.path() / std::string(SpecOf(f).name)).string() + " "; }
    std::int16_t Open() {
        for (DataFile f : {DataFile::Person, DataFile::Location}) {
            std::string data, key = Name(f);
            std::uint16_t len = 0;
            const std::int16_t status = rm.Call(kOpOpen, Block(f), data, len, key, 0);
            if (status != kStatusOk) return status;
        }
        return kStatusOk;
    }
    PositionBlock& Block(DataFile f) { return f == DataFile::Person ? person : place; }
    std::int16_t Insert(DataFile f, std::int32_t number) {
        std::string rec = BlankRecord(f);
        SetNumber(rec, person::Number, number);
        SetField(rec, f == DataFile::Person ? person::Name : location::Name, "N" + std::to_string(number));
        auto len = static_cast<std::uint16_t>(rec.size());
        std::string key(40, ' ');
        return rm.Call(kOpInsert, Block(f), rec, len, key, 0);
    }
    std::int16_t Global(std::int16_t op) {
        std::string data, key;
        std::uint16_t len = 0;
        return rm.Call(op, none, data, len, key, 0);
    }
    std::int32_t Count(DataFile f) {
        std::string block(345, ' '), key(64, ' ');
        std::uint16_t len = 345;
        EXPECT_EQ(rm.Call(kOpStat, Block(f), block, len, key, 0), kStatusOk);
        return static_cast<std::uint8_t>(block[6]) | (static_cast<std::uint8_t>(block[7]) << 8);
    }
    // The record of the transaction above, left as a killed program leaves it.
    void LeaveRecord() {
        Record record;
        ASSERT_EQ(Record::Write(dir.path(), {{"SXPERSON.DT5", 2, 4}, {"SXLOCATE.DT5", 1, 1}}, kShortWait, record),
                  kStatusOk);
    }

    test_support::TempDir dir{"sx-commit"};
    RecordManager rm;
    PositionBlock none, person, place;
};

TEST_F(CommitRecordTest, TheNextOpenUndoesEveryFileTheRecordNames) {
    LeaveRecord();
    std::ofstream(dir.path() / ".SXCOMMIT.JNL.abc123") << "left by a program killed while writing one";
    ASSERT_EQ(Open(), kStatusOk);
    EXPECT_EQ(Count(DataFile::Person), 1);
    EXPECT_EQ(Count(DataFile::Location), 0);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find("SXCOMMIT"), std::string::npos) << entry.path();
    }
    // The undone positions are taken again by the next writes.
    EXPECT_EQ(Insert(DataFile::Person, 2), kStatusOk);
    EXPECT_EQ(Count(DataFile::Person), 2);
}

TEST_F(CommitRecordTest, ARecordCutOffWhileWrittenUndoesNothing) {
    LeaveRecord();
    const fs::path path = dir.path() / commit_record::kFileName;
    std::string bytes = test_support::ReadBytes(path);
    for (std::size_t cut : {bytes.size() - 1, std::size_t{10}, std::size_t{0}}) {
        SCOPED_TRACE(cut);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, cut);
        ASSERT_EQ(Open(), kStatusOk);
        EXPECT_EQ(Count(DataFile::Person), 4);
        EXPECT_EQ(Count(DataFile::Location), 1);
        EXPECT_FALSE(fs::exists(path));
        ASSERT_EQ(Global(kOpReset), kStatusOk);
    }
}

TEST_F(CommitRecordTest, ARecordOfALiveCommitMakesTheOpenWait) {
    Record committing;
    ASSERT_EQ(Record::Write(dir.path(), {{"SXPERSON.DT5", 2, 4}}, kShortWait, committing), kStatusOk);
    EXPECT_EQ(Open(), kStatusFileBusy);
    Record second;
    EXPECT_EQ(Record::Write(dir.path(), {{"SXPERSON.DT5", 5, 5}}, kShortWait, second), kStatusFileBusy);
    ASSERT_EQ(committing.Remove(), kStatusOk);  // its commit is done: nothing is undone
    ASSERT_EQ(Open(), kStatusOk);
    EXPECT_EQ(Count(DataFile::Person), 4);
}

}  // namespace
}  // namespace sx
