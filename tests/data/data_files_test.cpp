/*
 * Tests opening, creating and closing the five data files of a program run on the scripted
 * console, using the DataTest fixture, which gives each test a fresh directory and the English
 * texts. Each test scripts the keys a user would press and then calls OpenDataFiles,
 * CreateDataFiles or CloseDataFiles. It then checks the screen text, beeps, console clock, files
 * on disk and record-manager statuses. The copy-program fixture runs the same operations as an
 * Sxsplit5 program, where refusing to create and the audit file behave differently.
 */
#include "data/data_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data_fixture.h"
#include "platform/keys.h"

namespace sx {
namespace {

namespace fs = std::filesystem;
using testing_data::DataTest;

// The five files a creation makes; each must exist afterwards and appear in its own CREATING line.
const char* const kFileNames[] = {"SXPERSON.DT5", "SXMARR.DT5", "SXLOCATE.DT5", "SXSOURCE.DT5",
                                  "SXMAIL.DT5"};

class OpenDataFilesTest : public DataTest {};

class CopyProgramOpenTest : public DataTest {
protected:
    CopyProgramOpenTest() : DataTest(ProgramKind::Sxsplit5) {}
};

// The directory starts empty, so the open asks before creating; a lower-case "y" then Enter is
// accepted as yes, and only the not-found notice beeps.
TEST_F(OpenDataFilesTest, MissingFilesAreCreatedOnALowerCaseYes) {
    con.Type("y").Press(key::Enter);
    ASSERT_TRUE(OpenDataFiles(prog));

    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_TRUE(Shows("Stirpex 5.0 DATA files NOT FOUND in directory: " + prog.DataPath));
    EXPECT_TRUE(Shows("Do you want to create the new data files in that directory?   Y or N"));
    for (const char* name : kFileNames) {
        EXPECT_TRUE(Shows("CREATING file: " + prog.DataPath + name + " ")) << name;
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
    EXPECT_TRUE(fs::exists(dir / "SXAUDIT.TXT"));
    EXPECT_EQ(con.screen().Text(25, 2, 79), std::string(79, ' '));
    EXPECT_FALSE(Shows("STAT="));
    // The files are open: the person file answers a last-number request.
    LastPersonNumber(prog);
    // The new person file is empty, so the last-number request answers end-of-file and leaves
    // XCODE at 0.
    EXPECT_EQ(prog.Status, kStatusEndOfFile);
    EXPECT_EQ(prog.XCODE, 0);
}

TEST_F(OpenDataFilesTest, CreatedFilesHoldTheirCreationSpecification) {
    CreateAndOpen();
    // Indexed by the DataFile value, so the order must follow kAllDataFiles; the person
    // specification is 345 bytes, the same size as the statistics block read for it.
    const std::size_t lengths[] = {345, 32, 313, 313, 48};
    for (DataFile file : kAllDataFiles) {
        const std::string creation = CreationSpec(file);
        ASSERT_EQ(creation.size(), lengths[static_cast<int>(file)]);
        // The statistics of an empty file repeat its creation specification.
        std::string block(creation.size(), ' ');
        std::string key(64, ' ');
        auto length = static_cast<std::uint16_t>(block.size());
        BtrieveCall(*prog.Btrieve, kOpStat, prog.Status, prog.Primary.Block(file), block, length,
                    key, 0);
        ASSERT_EQ(prog.Status, 0);
        // Bytes 6-9 and 12-15 are not compared; the commit record test reads the record count from
        // bytes 6 and 7 of this block.
        EXPECT_EQ(block.substr(0, 6), creation.substr(0, 6)) << SpecOf(file).name;
        EXPECT_EQ(block.substr(10, 2), creation.substr(10, 2)) << SpecOf(file).name;
        EXPECT_EQ(block.substr(16), creation.substr(16)) << SpecOf(file).name;
    }
}

TEST_F(OpenDataFilesTest, OpeningTextEndsInExactlyOneBlank) {
    // Three extra trailing blanks are stored, and the open leaves exactly one of them.
    prog.Texts.Set(36, "OPENING file:    ");
    CreateAndOpen();
    EXPECT_EQ(prog.Texts.Text(36), "OPENING file: ");
}

// "n" refuses creation, the retry prompt offers Enter or Esc, and Esc ends the run without
// creating any file and with the record manager stopped.
TEST_F(OpenDataFilesTest, EscAfterRefusalStopsTheRecordManager) {
    con.Type("n").Press(key::Enter).Press(key::Esc);
    EXPECT_FALSE(OpenDataFiles(prog));
    EXPECT_TRUE(Shows("Trying to open file:"));
    EXPECT_TRUE(Shows("Push Enter to continue or ESC "));
    EXPECT_TRUE(Shows("program ends"));
    EXPECT_FALSE(fs::exists(dir / "SXPERSON.DT5"));
    EXPECT_TRUE(prog.Btrieve->Stopped());
}

TEST_F(OpenDataFilesTest, OtherKeyAfterRefusalLetsTheUserCorrectThePath) {
    const fs::path other = testing_data::MakeTempDir();
    {
        // A separate Sxsplit5 program fills the other directory with a complete data set before
        // the main open starts.
        Program maker(con, other, ProgramKind::Sxsplit5);
        testing_data::SetDataTexts(maker);
        maker.DataPath = testing_data::PathOf(other);
        ASSERT_TRUE(CreateDataFiles(maker));
    }
    int edits = 0;
    // Enter answers the create question without a yes, and the blank is the "other key" that calls
    // the path edit once.
    con.Press(key::Enter).Press(" ");
    const bool open = OpenDataFiles(prog, [&] {
        ++edits;
        // The open adds the missing final separator, which the DataPath check below expects.
        prog.DataPath = other.string();  // typed without the final separator
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(prog.DataPath, other.string() + "/");
    EXPECT_TRUE(fs::exists(other / "SXAUDIT.TXT"));
    EXPECT_FALSE(fs::exists(dir / "SXPERSON.DT5"));
    CloseDataFiles(prog, true);
    fs::remove_all(other);
}

TEST_F(OpenDataFilesTest, RecordManagerNotLoadedEndsTheProgram) {
    prog.Btrieve = std::make_unique<RecordManager>(RecordManagerSettings{.loaded = false});
    // The not-loaded message holds the screen for at least four seconds of console time before the
    // open returns false.
    const double before = con.Now();
    EXPECT_FALSE(OpenDataFiles(prog));
    EXPECT_TRUE(Shows("Before starting Stirpex you need to type ZA5 to load BTRIEVE"));
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_GE(con.Now() - before, 4.0);
}

TEST_F(OpenDataFilesTest, CreateWithoutRecordManagerEndsTheProgram) {
    prog.Btrieve = std::make_unique<RecordManager>(RecordManagerSettings{.loaded = false});
    // Creation stops at the first file with status 20, so no later file name such as SXMARR.DT5 is
    // ever shown.
    EXPECT_FALSE(CreateDataFiles(prog));
    EXPECT_TRUE(Shows("Error during CREATE.   STAT= 20 "));
    EXPECT_TRUE(Shows("You need to start BTRIEVE before starting Stirpex"));
    EXPECT_FALSE(Shows("SXMARR.DT5"));
}

TEST_F(OpenDataFilesTest, MissingFilesOfASetAreReportedOneByOne) {
    // The person file still exists, so the open does not ask to create; each missing file gets its
    // own status-12 line, and files that opened show no line.
    CreateAndOpen();
    CloseDataFiles(prog, true);
    fs::remove(dir / "SXSOURCE.DT5");
    fs::remove(dir / "SXMAIL.DT5");
    ASSERT_TRUE(OpenDataFiles(prog));
    EXPECT_FALSE(Shows("MARR open STAT="));
    EXPECT_FALSE(Shows("LOCATE open STAT="));
    EXPECT_TRUE(Shows("SOURCE open STAT= 12 "));
    EXPECT_TRUE(Shows("SXMAIL open STAT= 12 "));
    // The missing files stay closed; the others work.
    LastMailNumber(prog);
    EXPECT_EQ(prog.Status, kStatusNotOpen);
    LastMarriageNumber(prog);
    EXPECT_EQ(prog.Status, kStatusEndOfFile);
}

TEST_F(OpenDataFilesTest, BrokenPersonFileShowsTheRepairScreenAndGoesOn) {
    CreateAndOpen();
    CloseDataFiles(prog, true);
    {
        std::ofstream broken(dir / "SXPERSON.DT5", std::ios::binary | std::ios::trunc);
        broken << "this is not a data file";
    }
    // The single Enter is taken by the repair screen; the open still returns true and the
    // remaining files work.
    con.Press(key::Enter);
    ASSERT_TRUE(OpenDataFiles(prog));
    EXPECT_TRUE(Shows("ERROR opening SXPERSON.DT5 file.   Btrieve error code="));
    EXPECT_TRUE(Shows("Something is wrong with your data files."));
    EXPECT_TRUE(Shows("Make a new extra backup set of data files.  Then run DATFIX or RECMEND"));
    EXPECT_TRUE(Shows("Print this screen and then Push Enter "));
    EXPECT_FALSE(con.Pending());
    LastMarriageNumber(prog);
    EXPECT_EQ(prog.Status, kStatusEndOfFile);
}

TEST_F(OpenDataFilesTest, CloseStatusesAreShownPerFile) {
    CreateAndOpen();
    // A close with reset shows no status and closes the audit file.
    CloseDataFiles(prog, true);
    EXPECT_FALSE(Shows("STAT="));
    EXPECT_FALSE(prog.AuditFile.is_open());
    // Closing again: every file answers "not open".
    CloseDataFiles(prog, false);
    for (const char* caption : {"close STAT= 3 ", "MARR close STAT= 3 ", "LOCATE close STAT= 3 ",
                                "SOURCE close STAT= 3 ", "MAIL close STAT= 3 "}) {
        EXPECT_TRUE(Shows(caption)) << caption;
    }
    // The first stop succeeds silently; the second answers 20, and so does the reset of the
    // closing that follows.
    StopRecordManager(prog);
    EXPECT_FALSE(Shows("error stop"));
    StopRecordManager(prog);
    EXPECT_TRUE(Shows("error stop STAT= 20 "));
    CloseDataFiles(prog, true);
    EXPECT_TRUE(Shows("RESET STAT= 20 "));
}

TEST_F(OpenDataFilesTest, CloseWithoutResetKeepsOtherFilesOfTheRun) {
    CreateAndOpen();
    // Another position block on the same person file, as the read set would hold.
    PositionBlock other;
    std::string key = prog.DataPath + "SXPERSON.DT5 ";
    std::string data;
    std::uint16_t length = 0;
    std::int16_t status = 0;
    BtrieveCall(*prog.Btrieve, kOpOpen, status, other, data, length, key, 0);
    ASSERT_EQ(status, 0);
    // Without reset, the extra block stays open: GetLast on the empty file answers end-of-file,
    // and after a close with reset it answers not open.
    CloseDataFiles(prog, false);
    std::string rec(992, ' ');
    key.assign(40, ' ');
    length = 992;
    BtrieveCall(*prog.Btrieve, kOpGetLast, status, other, rec, length, key, 0);
    EXPECT_EQ(status, kStatusEndOfFile);
    CloseDataFiles(prog, true);
    BtrieveCall(*prog.Btrieve, kOpGetLast, status, other, rec, length, key, 0);
    EXPECT_EQ(status, kStatusNotOpen);
}

TEST_F(CopyProgramOpenTest, RefusalEndsTheProgramWithoutBeep) {
    // For the copy program, "N" ends the run at once, with no beep and no retry prompt.
    con.Type("N").Press(key::Enter);
    EXPECT_FALSE(OpenDataFiles(prog));
    EXPECT_EQ(con.Beeps(), 0);
    EXPECT_TRUE(Shows("program ends"));
    EXPECT_FALSE(Shows("Trying to open file:"));
    EXPECT_TRUE(prog.Btrieve->Stopped());
}

TEST_F(CopyProgramOpenTest, NoAuditFileAndAcceleratedMode) {
    // Mode -1 is passed to the opens; the copy program creates its files but no audit file, and
    // person 1 then reads back as the last number.
    prog.OpenMode = -1;
    con.Type("Y").Press(key::Enter);
    ASSERT_TRUE(OpenDataFiles(prog));
    EXPECT_FALSE(fs::exists(dir / "SXAUDIT.TXT"));
    EXPECT_EQ(AddPerson(1, "ANN LEE"), 0);
    LastPersonNumber(prog);
    EXPECT_EQ(prog.XCODE, 1);
}

}  // namespace
}  // namespace sx
