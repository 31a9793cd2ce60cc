/*
 * Exercises the record-level access routines that sit on top of the data files, and the messages
 * they put on the test console. The routines share state in prog: XCODE carries a record number in
 * and out, Status holds the last result, and Primary holds one record buffer and one lookup key
 * per file kind. Most calls take XCODE as the record number, so each test sets it before a call.
 * SetUp calls CreateAndOpen, so every test starts on freshly created, open files. Checks read con
 * for screen rows, beeps and the time spent waiting.
 */
#include "data/record_access.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "platform/keys.h"

namespace sx {
namespace {

using testing_data::DataTest;

// Adds only the per-test setup to the shared data fixture; prog, con and Shows come from DataTest.
class RecordAccessTest : public DataTest {
protected:
    void SetUp() override { CreateAndOpen(); }
};

// On empty files each Last*Number call must report end of file quietly, and the next free numbers
// must start at 1.
TEST_F(RecordAccessTest, EmptyFilesGiveZeroAndNextNumberOne) {
    for (auto last : {LastPersonNumber, LastMarriageNumber, LastLocationNumber, LastSourceNumber,
                      LastMailNumber}) {
        // A nonzero start value proves each call overwrites XCODE with 0 rather than leaving it
        // alone.
        prog.XCODE = 77;
        last(prog);
        EXPECT_EQ(prog.Status, kStatusEndOfFile);
        EXPECT_EQ(prog.XCODE, 0);
    }
    // ReadNextNumbers derives each next number from the highest one stored, so empty files give 0
    // + 1 = 1.
    ReadNextNumbers(prog);
    EXPECT_EQ(prog.Primary.NextPerson, 1);
    EXPECT_EQ(prog.Primary.NextMail, 1);
    EXPECT_EQ(prog.PersonCount, 0);
    // End of file on an empty file is an expected answer, so no status message or beep may appear.
    EXPECT_FALSE(Shows("STAT"));
    EXPECT_EQ(con.Beeps(), 0);
}

// Next numbers follow the highest number present, not the count: persons 1, 5 and 258 give
// NextPerson 258 + 1 = 259, while PersonCount is 3.
TEST_F(RecordAccessTest, HighestNumbersAndCountWithHoles) {
    EXPECT_EQ(AddPerson(1, "ANN LEE"), 0);
    EXPECT_EQ(AddPerson(258, "BOB LEE"), 0);
    EXPECT_EQ(AddPerson(5, "CY LEE"), 0);
    // A single marriage numbered 9 makes NextMarriage 10; locations stay at 1 because none were
    // inserted.
    prog.Primary.Marriage = BlankRecord(DataFile::Marriage);
    prog.XCODE = 9;
    InsertMarriage(prog);
    ASSERT_EQ(prog.Status, 0);
    ReadNextNumbers(prog);
    EXPECT_EQ(prog.Primary.NextPerson, 259);
    EXPECT_EQ(prog.Primary.NextMarriage, 10);
    EXPECT_EQ(prog.Primary.NextLocation, 1);
    EXPECT_EQ(prog.PersonCount, 3);
}

// The insert must fill in the name key and the upkeep fields and end mark, and leave every other
// byte of the buffer as the caller set it.
TEST_F(RecordAccessTest, InsertPersonSetsKeyUpkeepFieldsAndEndMark) {
    // Filling the 992-byte person buffer with 'x' makes any field the insert does not touch easy
    // to recognise afterwards.
    prog.Primary.Person = std::string(992, 'x');
    SetField(prog.Primary.Person, person::Name, "Mary Ann van Dyke");
    prog.XCODE = 42;
    InsertPerson(prog);
    ASSERT_EQ(prog.Status, 0);
    // The insert computes the name key from the Name field and also leaves it in prog.NameKey.
    EXPECT_EQ(prog.NameKey, "VAN DMARY ");

    // Reading into a blank buffer proves that the values below come from the stored record, not
    // from the buffer used for the insert.
    prog.Primary.Person = BlankRecord(DataFile::Person);
    prog.XCODE = 42;
    GetPerson(prog);
    ASSERT_EQ(prog.Status, 0);
    const std::string& rec = prog.Primary.Person;
    EXPECT_EQ(GetNumber(rec, person::Number), 42);
    EXPECT_EQ(GetField(rec, person::NameKey), "VAN DMARY ");
    EXPECT_EQ(GetField(rec, person::UpkeepTextA), std::string(11, ' '));
    EXPECT_EQ(GetField(rec, person::UpkeepFlag), " ");
    // The upkeep numbers are stored as four zero bytes, the encoding of 0, not as blanks.
    EXPECT_EQ(GetField(rec, person::UpkeepNumberA), std::string(4, '\0'));
    EXPECT_EQ(GetField(rec, person::UpkeepNumberB), std::string(4, '\0'));
    EXPECT_EQ(GetField(rec, person::UpkeepTextB), "     ");
    EXPECT_EQ(GetField(rec, person::EndMark), "*");
    EXPECT_EQ(GetField(rec, person::Occupation), std::string(25, 'x'));  // other fields kept
}

// The marriage, location, source and mail inserts likewise set their own upkeep fields and end
// mark. XCODE stays 3 for all four inserts.
TEST_F(RecordAccessTest, OtherInsertsSetTheirUpkeepFields) {
    prog.Primary.Marriage = std::string(242, 'x');
    prog.XCODE = 3;
    InsertMarriage(prog);
    prog.Primary.Location = std::string(47, 'x');
    InsertLocation(prog);
    prog.Primary.Source = std::string(241, 'x');
    InsertSource(prog);
    prog.Primary.Mail = std::string(265, 'x');
    InsertMail(prog);
    ASSERT_EQ(prog.Status, 0);

    prog.XCODE = 3;
    GetMarriage(prog);
    const std::string& m = prog.Primary.Marriage;
    EXPECT_EQ(GetNumber(m, marriage::Number), 3);
    EXPECT_EQ(GetField(m, marriage::UpkeepTextC), "    ");
    EXPECT_EQ(GetField(m, marriage::UpkeepFlagC), " ");
    EXPECT_EQ(GetField(m, marriage::UpkeepTextD), std::string(8, ' '));
    EXPECT_EQ(GetField(m, marriage::EndMark), "*");
    // The insert does not touch the reserved field, so it keeps the four bytes the caller's buffer
    // held.
    EXPECT_EQ(GetField(m, marriage::Reserved), "xxxx");  // whatever the buffer held

    GetLocation(prog);
    EXPECT_EQ(prog.Status, 0);
    EXPECT_EQ(GetField(prog.Primary.Location, location::UpkeepTextE), "  ");
    EXPECT_EQ(GetField(prog.Primary.Location, location::EndMark), "*");

    // Source and mail have no primary-set read; look them up by key instead.
    prog.Primary.SourceKey = std::string(40, 'x');
    // The 40 'x' bytes of the key match the start of the all-'x' source text inserted above.
    FindSourceByText(prog);
    ASSERT_EQ(prog.Status, 0);
    EXPECT_EQ(GetField(prog.Primary.Source, source::UpkeepTextF), "  ");
    EXPECT_EQ(GetField(prog.Primary.Source, source::EndMark), "*");
    // LastMailNumber reads the highest mail record into Primary.Mail and returns its number in
    // XCODE.
    LastMailNumber(prog);
    EXPECT_EQ(prog.XCODE, 3);
    EXPECT_EQ(GetField(prog.Primary.Mail, mail::MailKey), std::string(10, ' '));
    EXPECT_EQ(GetField(prog.Primary.Mail, mail::UpkeepTextG), std::string(10, ' '));
    EXPECT_EQ(GetField(prog.Primary.Mail, mail::EndMark), "*");
    EXPECT_FALSE(Shows("STAT"));
}

// A person number that is not in the file must give key-not-found without a message, with only the
// name and number fields blanked.
TEST_F(RecordAccessTest, MissingPersonLeavesABlankNameAndNoMessage) {
    ASSERT_EQ(AddPerson(1, "ANN LEE"), 0);
    prog.XCODE = 1;
    GetPerson(prog);
    // The first read fills the buffer with person 1, so the checks below can tell which fields the
    // miss blanks and which it keeps.
    prog.XCODE = 2;
    GetPerson(prog);
    EXPECT_EQ(prog.Status, kStatusKeyNotFound);
    EXPECT_EQ(GetField(prog.Primary.Person, person::Name), std::string(40, ' '));
    // The number field is blanked to spaces, not set to the zero encoding.
    EXPECT_EQ(GetField(prog.Primary.Person, person::Number), "    ");
    EXPECT_EQ(GetField(prog.Primary.Person, person::EndMark), "*");  // the rest stays
    EXPECT_EQ(con.Beeps(), 0);
    EXPECT_FALSE(Shows("STAT"));
}

// With the files closed, every call answers not-open. Each case gives the message expected at the
// start of row 1, the seconds the call waits, and the number of beeps.
TEST_F(RecordAccessTest, UnexpectedStatusesShowTheirMessagesAndWait) {
    // Closing the files makes every routine below meet the same not-open status, so their messages
    // can be compared side by side.
    CloseDataFiles(prog, false);
    con.screen().Clear();
    struct Case {
        void (*op)(DataState&);
        const char* message;
        double wait;
        int beeps;
    };
    const Case cases[] = {
        {GetPerson, "GETEQUAL STAT= 3 ", 4, 1},
        {GetMarriage, "marriage GETEQUAL STAT= 3 NFCB3= 2 ", 2, 1},
        {LastPersonNumber, "PERSON GETLAST STAT= 3 ", 4, 0},
        {LastMarriageNumber, "MARR READLAST STAT= 3 ", 4, 0},
        {LastLocationNumber, "LOC READLAST STAT= 3 ", 4, 0},
        {LastSourceNumber, "SOURCE READLAST STAT= 3 ", 4, 0},
        {LastMailNumber, "MAIL READLAST STAT= 3 ", 4, 0},
        {CountPersons, "GET STAT ERROR", 2, 1},
        {FindLocationByName, "EQUAL LOCATION NOT FOUND 3 ", 3, 1},
        {NextSource, " source NOT FOUND in NEXT routine  NSTAT= 3 ", 3, 0},
        {InsertLocation, "LOC INSERT STAT= 3 ", 0, 0},
        {InsertSource, "SOURCE INSERT STAT= 3 ", 0, 1},
        {InsertMail, "mail INSERT STAT= 3 ", 0, 0},
    };
    // The screen is cleared and the beep count and clock are read before each call, so each case
    // is judged only on what its own call did.
    for (const Case& c : cases) {
        con.screen().Clear();
        const int beeps = con.Beeps();
        const double start = con.Now();
        // XCODE 7 is left set on purpose: the GetPerson call after the loop reports it on row 2.
        prog.XCODE = 7;
        c.op(prog);
        EXPECT_EQ(prog.Status, kStatusNotOpen) << c.message;
        EXPECT_EQ(con.screen().Text(1).substr(0, std::string(c.message).size()), c.message);
        EXPECT_NEAR(con.Now() - start, c.wait, 0.1) << c.message;
        EXPECT_EQ(con.Beeps() - beeps, c.beeps) << c.message;
    }
    con.screen().Clear();
    GetPerson(prog);
    // Besides its status line, a failed GetPerson writes the number it looked for on row 2.
    EXPECT_EQ(con.screen().Text(2).substr(0, 16), "DID NOT FIND 7  ");
    FindSourceByText(prog);  // no message of its own
    EXPECT_EQ(con.screen().Text(3), std::string(80, ' '));
}

// A marriage miss shows its status line in the fixture's program, but a program of kind Sxbox4 on
// the same files shows nothing.
TEST_F(RecordAccessTest, MarriageMissIsReportedByTheAncestorReportsOnly) {
    prog.XCODE = 5;
    GetMarriage(prog);
    EXPECT_EQ(prog.Status, kStatusKeyNotFound);
    EXPECT_TRUE(Shows("marriage GETEQUAL STAT= 4 NFCB3= 2 "));

    con.screen().Clear();
    // The second program opens the fixture's data path itself, so it reads the same files as prog.
    Program box(con, dir, ProgramKind::Sxbox4);
    testing_data::SetDataTexts(box);
    box.DataPath = prog.DataPath;
    ASSERT_TRUE(OpenDataFiles(box));
    box.XCODE = 5;
    GetMarriage(box);
    EXPECT_EQ(box.Status, kStatusKeyNotFound);
    EXPECT_FALSE(Shows("marriage"));
    CloseDataFiles(box, false);
}

// A failed insert shows the status and then the record itself, so the failing data can be read off
// the screen.
TEST_F(RecordAccessTest, InsertErrorsShowTheRecord) {
    ASSERT_EQ(AddPerson(12, "ANN LEE"), 0);
    const double start = con.Now();
    // Inserting number 12 a second time breaks the unique number key. The message stays on screen
    // for about 6 seconds.
    EXPECT_EQ(AddPerson(12, "BOB LEE"), kStatusDuplicateKey);
    EXPECT_EQ(con.screen().Text(1).substr(0, 23), "ERROR - INSERT STAT= 5 ");
    // Row 2 shows the person as "$", the number, and the 40-character name padded with blanks.
    EXPECT_EQ(con.screen().Text(2).substr(0, 45), "$ 12 BOB LEE" + std::string(33, ' '));
    EXPECT_NEAR(con.Now() - start, 6, 0.1);

    con.screen().Clear();
    // Two blank marriages both numbered 1 make the second insert a duplicate.
    prog.Primary.Marriage = BlankRecord(DataFile::Marriage);
    prog.XCODE = 1;
    InsertMarriage(prog);
    prog.Primary.Marriage = BlankRecord(DataFile::Marriage);
    InsertMarriage(prog);
    EXPECT_EQ(prog.Status, kStatusDuplicateKey);
    EXPECT_EQ(TrimRight(con.screen().Text(1)), "ERROR - MARRIAGE INSERT STAT= 5");
    EXPECT_EQ(TrimRight(con.screen().Text(2)), "XCODE&= 1");
    // The marriage number appears in its four-byte stored form: 1 is encoded as three zero bytes
    // and a byte of 1.
    EXPECT_EQ(con.screen().Text(3).substr(0, 14), std::string("FMARRCODE=\0\0\0\1", 14));
}

// Location names form a unique key that ignores letter case, both when inserting and when looking
// up.
TEST_F(RecordAccessTest, PlaceNamesAreLookedUpWithoutRegardToCase) {
    prog.Primary.Location = BlankRecord(DataFile::Location);
    SetField(prog.Primary.Location, location::Name, "Springfield");
    prog.XCODE = 4;
    InsertLocation(prog);
    ASSERT_EQ(prog.Status, 0);

    prog.Primary.Location = BlankRecord(DataFile::Location);
    SetField(prog.Primary.Location, location::Name, "SPRINGFIELD");
    prog.XCODE = 5;
    InsertLocation(prog);
    EXPECT_EQ(prog.Status, kStatusDuplicateKey);
    EXPECT_TRUE(Shows("LOC INSERT STAT= 5 "));

    // The lookup key is the name padded to the 40-character field width.
    prog.Primary.LocationKey = FitText("springfield", 40);
    FindLocationByName(prog);
    EXPECT_EQ(prog.Status, 0);
    EXPECT_EQ(GetNumber(prog.Primary.Location, location::Number), 4);
    EXPECT_EQ(GetTrimmed(prog.Primary.Location, location::Name), "Springfield");

    // A plain miss on a name is reported only through Status. The message seen earlier came with
    // the not-open status.
    con.screen().Clear();
    prog.Primary.LocationKey = FitText("Shelbyville", 40);
    FindLocationByName(prog);
    EXPECT_EQ(prog.Status, kStatusKeyNotFound);
    EXPECT_FALSE(Shows("LOCATION"));
}

// The source key covers only the first 40 characters of the text, so two texts that differ later
// are duplicates under the key and are returned in turn.
TEST_F(RecordAccessTest, SourcesSharingTheirFirstFortyCharactersAreFoundInTurn) {
    const std::string head(40, 'S');
    for (int n = 1; n <= 2; ++n) {
        prog.Primary.Source = BlankRecord(DataFile::Source);
        SetField(prog.Primary.Source, source::Text, head + " volume " + std::to_string(n));
        prog.XCODE = n;
        InsertSource(prog);
        ASSERT_EQ(prog.Status, 0);
    }
    // The key holds exactly the shared 40 characters, so it matches both sources.
    prog.Primary.SourceKey = head;
    FindSourceByText(prog);
    ASSERT_EQ(prog.Status, 0);
    EXPECT_EQ(GetNumber(prog.Primary.Source, source::Number), 1);
    // NextSource continues along the duplicates, in insertion order, and then ends with end of
    // file and no NSTAT message.
    NextSource(prog);
    ASSERT_EQ(prog.Status, 0);
    EXPECT_EQ(GetNumber(prog.Primary.Source, source::Number), 2);
    NextSource(prog);
    EXPECT_EQ(prog.Status, kStatusEndOfFile);
    EXPECT_FALSE(Shows("NSTAT"));
}

}  // namespace
}  // namespace sx
