/*
 * Tests the read set of the copying programs, a second data set opened from another directory
 * beside the primary set and read through the readset operations into its own buffers. The fixture
 * builds the read set with a separate program holding persons 1 and 4, closes it, creates the
 * primary set with person 1, then opens the read set. Tests check which buffer each read fills,
 * which search and next-number state they use, and the messages, beeps and console waits for
 * missing records. They also check closed files and wrong record-manager settings. A separate
 * Sxmerge5 fixture covers failed opens of the read set.
 */
#include "data/read_set.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data_fixture.h"
#include "platform/keys.h"

namespace sx {
namespace {

namespace fs = std::filesystem;
using testing_data::DataTest;

// A split program run: the primary (NEW) set in dir, the read (CURRENT) set in readDir.
class ReadSetTest : public DataTest {
protected:
    ReadSetTest() : DataTest(ProgramKind::Sxsplit5) {}
    // The base destructor removes only dir, so the read directory is removed here.
    ~ReadSetTest() override {
        std::error_code ec;
        fs::remove_all(readDir, ec);
    }

    void SetUp() override {
        // The read set: made through a program of its own, then closed.
        {
            // Shares the console but has its own statuses and buffers; its files are closed with
            // reset before the primary set is made.
            Program maker(con, readDir, ProgramKind::Sxsplit5);
            testing_data::SetDataTexts(maker);
            maker.DataPath = testing_data::PathOf(readDir);
            ASSERT_TRUE(CreateDataFiles(maker));
            ASSERT_TRUE(OpenDataFiles(maker));
            for (auto [number, name] : {std::pair{1, "ANN READ"}, std::pair{4, "BOB READ"}}) {
                maker.Primary.Person = BlankRecord(DataFile::Person);
                SetField(maker.Primary.Person, person::Name, name);
                maker.XCODE = number;
                InsertPerson(maker);
                ASSERT_EQ(maker.Status, 0);
            }
            CloseDataFiles(maker, true);
        }
        CreateAndOpen();
        // The primary set holds only person 1 under a different name, so finding ANN READ or BOB
        // READ shows that a read used the read set.
        ASSERT_EQ(AddPerson(1, "ZOE PRIMARY"), 0);
        ASSERT_TRUE(OpenReadFiles(prog, testing_data::PathOf(readDir)));
        con.screen().Clear();
    }

    fs::path readDir = testing_data::MakeTempDir();
};

TEST_F(ReadSetTest, ReadsUseTheirOwnBuffers) {
    // The primary person buffer is marked beforehand, so an overwrite by a read-set get would
    // show.
    prog.Primary.Person = BlankRecord(DataFile::Person);
    SetField(prog.Primary.Person, person::Name, "UNTOUCHED");
    prog.XCODE = 4;
    readset::GetPerson(prog);
    EXPECT_EQ(prog.Status, 0);
    EXPECT_EQ(GetTrimmed(prog.ReadSet.Person, person::Name), "BOB READ");
    EXPECT_EQ(GetTrimmed(prog.Primary.Person, person::Name), "UNTOUCHED");

    prog.XCODE = 1;
    GetPerson(prog);
    EXPECT_EQ(GetTrimmed(prog.Primary.Person, person::Name), "ZOE PRIMARY");
    EXPECT_EQ(GetTrimmed(prog.ReadSet.Person, person::Name), "BOB READ");

    // Each next number is one above the highest: the read set's person 4 gives 5, its empty
    // marriage file gives 1, and the primary's person 1 gives 2.
    readset::ReadNextNumbers(prog);
    EXPECT_EQ(prog.ReadSet.NextPerson, 5);
    EXPECT_EQ(prog.ReadSet.NextMarriage, 1);
    ReadNextNumbers(prog);
    EXPECT_EQ(prog.Primary.NextPerson, 2);
}

TEST_F(ReadSetTest, PersonSearchRunsOnTheReadSet) {
    // An unknown given name lists READ people in key order: ANN at state 2 (more follow), then BOB
    // at state 1 (last).
    std::string text = "? READ";
    PersonMatch m = readset::FindPerson(prog, 1, text, false);
    EXPECT_EQ(m.MatchState, 2);
    EXPECT_EQ(m.FoundNumber, 1);
    m = readset::FindPerson(prog, 2, text, false);
    EXPECT_EQ(m.MatchState, 1);
    EXPECT_EQ(m.FoundNumber, 4);
    // PRIMARY exists only in the primary set, so the read-set search finds nothing (state 0) while
    // the primary search finds person 1.
    text = "? PRIMARY";
    EXPECT_EQ(readset::FindPerson(prog, 1, text, false).MatchState, 0);
    EXPECT_EQ(FindPerson(prog, 1, text, false).FoundNumber, 1);
}

TEST_F(ReadSetTest, MissingRecordsAreReportedWithTheirMessages) {
    struct Case {
        void (*op)(DataState&);
        const char* message;
    };
    // Each message starts at row 1 and names its own field, NFCB13 or XCODE, after status 4.
    const Case cases[] = {
        {readset::GetMarriage, "marriage GETEQUAL STAT= 4 NFCB13= 12 "},
        {readset::GetSource, "SOURCE GETEQUAL STAT= 4 XCODE= 9 "},
        {readset::GetMail, "mail GETEQUAL STAT= 4 XCODE= 9 "},
    };
    for (const Case& c : cases) {
        con.screen().Clear();
        const int beeps = con.Beeps();
        const double start = con.Now();
        prog.XCODE = 9;
        c.op(prog);
        EXPECT_EQ(prog.Status, kStatusKeyNotFound);
        EXPECT_EQ(con.screen().Text(1).substr(0, std::string(c.message).size()), c.message);
        EXPECT_EQ(con.Beeps() - beeps, 1);
        // Each missing record costs one beep and about two seconds of console time.
        EXPECT_NEAR(con.Now() - start, 2, 0.1);
    }
    // A missing person is no error for the read set either.
    con.screen().Clear();
    prog.XCODE = 2;
    readset::GetPerson(prog);
    EXPECT_EQ(prog.Status, kStatusKeyNotFound);
    EXPECT_FALSE(Shows("STAT"));
}

TEST_F(ReadSetTest, MissingLocationWaitsForEnter) {
    prog.XCODE = 3;
    // No key is scripted, so the wait for Enter runs the console script dry and throws
    // ScriptExhausted.
    EXPECT_THROW(readset::GetLocation(prog), ScriptExhausted);
    EXPECT_TRUE(Shows("loc GETEQUAL STAT= 4 NFCB14= 13   XCODE= 3 "));
    EXPECT_TRUE(Shows("PUSH ENTER "));

    con.screen().Clear();
    // With Enter scripted, the same get returns status 4 and consumes the key.
    con.Press(key::Enter);
    readset::GetLocation(prog);
    EXPECT_EQ(prog.Status, kStatusKeyNotFound);
    EXPECT_FALSE(con.Pending());
}

TEST_F(ReadSetTest, LastNumbersOtherThanPersonShowNothing) {
    // Closing the read set shows nothing, and the marriage, location, source and mail last-number
    // calls then answer not open silently.
    CloseReadFiles(prog);
    EXPECT_FALSE(Shows("STAT"));
    for (auto last : {readset::LastMarriageNumber, readset::LastLocationNumber,
                      readset::LastSourceNumber, readset::LastMailNumber}) {
        last(prog);
        EXPECT_EQ(prog.Status, kStatusNotOpen);
    }
    EXPECT_FALSE(Shows("STAT"));
    const double start = con.Now();
    // Only the person last-number call reports status 3, holding it for six seconds, without the
    // settings explanation.
    readset::LastPersonNumber(prog);
    EXPECT_TRUE(Shows("PERSON GETLAST STAT= 3 "));
    EXPECT_FALSE(Shows("BTRIEVE not started correctly."));
    EXPECT_NEAR(con.Now() - start, 6, 0.1);
    // Closing the read set leaves the primary set open.
    LastPersonNumber(prog);
    EXPECT_EQ(prog.XCODE, 1);
}

TEST_F(ReadSetTest, WrongRecordManagerSettingsAreExplained) {
    CloseReadFiles(prog);
    CloseDataFiles(prog, true);
    // A record manager whose compression buffer is too small for person records.
    prog.Btrieve = std::make_unique<RecordManager>(RecordManagerSettings{.compressionBuffer = 512});
    ASSERT_TRUE(OpenReadFiles(prog, testing_data::PathOf(readDir)));
    con.screen().Clear();
    readset::LastPersonNumber(prog);
    EXPECT_EQ(prog.Status, kStatusWrongSettings);
    EXPECT_TRUE(Shows("PERSON GETLAST STAT= 58 "));
    EXPECT_TRUE(Shows("BTRIEVE not started correctly."));
    // Status 58 adds the two explanation lines and one beep to the GETLAST line.
    EXPECT_TRUE(Shows("Stop this program and type ZA5 to load BTRIEVE correctly."));
    EXPECT_EQ(con.Beeps(), 1);
}

class OpenReadFilesTest : public DataTest {
protected:
    OpenReadFilesTest() : DataTest(ProgramKind::Sxmerge5) {}
};

TEST_F(OpenReadFilesTest, MissingFilesEndTheProgramWhateverTheAnswer) {
    // In the merge program a yes does not create files: the run ends, nothing is created, and the
    // record manager is stopped.
    con.Type("Y").Press(key::Enter);
    EXPECT_FALSE(OpenReadFiles(prog, prog.DataPath));
    EXPECT_TRUE(Shows("Stirpex 5.0 DATA files NOT FOUND in directory: " + prog.DataPath));
    EXPECT_TRUE(Shows("program ends"));
    EXPECT_FALSE(fs::exists(dir / "SXPERSON.DT5"));
    EXPECT_TRUE(prog.Btrieve->Stopped());
    EXPECT_EQ(con.Beeps(), 1);
}

TEST_F(OpenReadFilesTest, RecordManagerNotLoaded) {
    prog.Btrieve = std::make_unique<RecordManager>(RecordManagerSettings{.loaded = false});
    EXPECT_FALSE(OpenReadFiles(prog, prog.DataPath));
    EXPECT_TRUE(Shows("Before starting Stirpex you need to type ZA5 to load BTRIEVE"));
}

TEST_F(OpenReadFilesTest, BrokenPersonFileHasItsOwnWording) {
    CreateAndOpen();
    CloseDataFiles(prog, true);
    {
        std::ofstream broken(dir / "SXPERSON.DT5", std::ios::binary | std::ios::trunc);
        broken << "not a data file";
    }
    // The Enter is for the repair screen, which uses its own wording; the open still succeeds, and
    // opening the read set writes no audit file.
    con.Press(key::Enter);
    EXPECT_TRUE(OpenReadFiles(prog, prog.DataPath));
    EXPECT_TRUE(Shows("There is a problem with your data files."));
    EXPECT_TRUE(Shows("Make a new extra backup set of data files.  Then run RECMEND or DATFIX"));
    EXPECT_TRUE(Shows("Print this screen then Push Enter "));
    EXPECT_FALSE(fs::exists(dir / "SXAUDIT.TXT"));
}

}  // namespace
}  // namespace sx
