// The split program's start-up: the introduction's way out, directory answers, the size
// limit, the refusal of one directory given twice (in any spelling), and the NEW files:
// used when empty, otherwise erased only after two confirmations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/copy_startup.h"
#include "split_fixture.h"

namespace sx {
namespace {

namespace fs = std::filesystem;
using testing_split::SplitTest;

// ADAM and EVE marry as marriage 1 and CAIN is their child, so this CURRENT set holds people 1 to
// 3 and one marriage; later checks rely on those counts, such as three people read back and
// highest numbers 3 and 1.
DataSetImage TwoPeople() {
    DataSetBuilder b;
    b.AddChild(b.Marry(b.AddPerson("ADAM FIRST", 'M'), b.AddPerson("EVE FIRST", 'F')),
               b.AddPerson("CAIN FIRST", 'M'));
    return b.Take();
}

// Each pair is what was typed and what NormaliseCopyDirectory must return. A single letter becomes
// a drive with ":", trailing blanks go, and an all-blank answer becomes empty. A path gains its
// final separator, "\\" after a drive path and "/" otherwise. The two-letter "sx" comes back as
// typed while "new" gains "/", so this table is the rule to keep.
TEST(CopyDirectoryAnswer, IsNormalised) {
    const std::pair<const char*, const char*> cases[] = {
        {"B", "B:"},
        {"b                        ", "b:"},
        {"C:", "C:"},
        {"", ""},
        {"   ", ""},
        {"C:\\SX", "C:\\SX\\"},
        {"C:\\SX\\", "C:\\SX\\"},
        {"/data/sx", "/data/sx/"},
        {"/data/sx/", "/data/sx/"},
        {"sx", "sx"},
        {"new", "new/"},
    };
    // The typed text is printed in quotes on failure so that trailing blanks in a case stay
    // visible.
    for (const auto& [typed, path] : cases) EXPECT_EQ(NormaliseCopyDirectory(typed), path) << '"' << typed << '"';
}

// Runs once in colour and once in monochrome. The colour set on the screen first shows that the
// setup resets rows 1 and 2 to attribute 7, whatever was there before.
TEST(CopyScreen, StartsWithTheTitleAndAHiddenCursor) {
    for (const bool monochrome : {false, true}) {
        ScriptedConsole console(monochrome);
        SplitProgram run(console, "/");
        console.screen().Colour(14, 1);
        CopyScreenSetup(run, "SXSPLIT version 5.0");
        EXPECT_EQ(console.screen().Text(1), testing_split::Row("SXSPLIT version 5.0"));
        EXPECT_EQ(console.screen().AttrAt(1, 1), 7);
        EXPECT_EQ(console.screen().AttrAt(2, 1), 7);
        EXPECT_FALSE(console.screen().CursorVisible());
        EXPECT_EQ(console.screen().CursorRow(), 1);
        // The two cursor values depend only on the monochrome flag of the console.
        EXPECT_EQ(run.CursorStart, monochrome ? 12 : 6);
        EXPECT_EQ(run.InsertCursorEnd, monochrome ? 13 : 7);
        EXPECT_TRUE(console.MousePresent());
    }
}

// "x", "CC" and an empty answer all count as not C, so only the single letter goes on. Each answer
// gets its own console and program so that nothing carries over between them.
TEST_F(SplitTest, AnythingButCAtTheIntroductionStopsBeforeCopying) {
    for (const char* answer : {"x", "CC", ""}) {
        ScriptedConsole console;
        SplitProgram run(console, root);
        console.Type(std::string(answer) + "\r");
        EXPECT_EQ(RunSplit(run), SplitOutcome::RunMainProgram) << answer;
        EXPECT_EQ(console.screen().Text(22), testing_split::Row("Program stopping - no copying done"));
        EXPECT_EQ(console.screen().Text(23), testing_split::Row("Loading ZA5ROVO.EXE  "));
    }
}

TEST_F(SplitTest, TheSameDirectoryInAnySpellingIsRefused) {
    WriteCurrent(TwoPeople());
    // The link "l" names the CURRENT directory under another text, so the refusal must come from
    // comparing the directories themselves, not their spellings.
    fs::create_directory_symlink(current, root / "l");
    const std::string spellings[] = {
        current.string(),            // the same text
        current.string() + "//",     // another final separator
        current.string() + "/./",    // "."
        (root / "n" / ".." / "c").string(),
        (root / "l").string(),       // a symbolic link
    };
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        ScriptedConsole console;
        SplitProgram run(console, root);
        // A lower-case "c" is accepted at the introduction, so every spelling reaches the
        // directory comparison.
        console.Type("c\r" + current.string() + "\r" + spelling + "\r");
        // Beeps are counted from here, so exactly one beep must come from the refusal in each run.
        const int beeps = console.Beeps();
        EXPECT_EQ(RunSplit(run), SplitOutcome::Ended);
        EXPECT_NE(testing_split::ScreenText(console.screen()).find("NO - YOU MUST USE DIFFERENT DRIVES OR DIRECTORIES!"),
                  std::string::npos);
        EXPECT_EQ(console.Beeps() - beeps, 1);
        // LastWords is what is repeated after the terminal is restored; for this refusal it holds
        // the refusal line alone.
        EXPECT_EQ(console.LastWords(),
                  std::vector<std::string>{"NO - YOU MUST USE DIFFERENT DRIVES OR DIRECTORIES!"});
        EXPECT_TRUE(run.Btrieve->Stopped());
        // The CURRENT files are as they were.
        EXPECT_EQ(ReadDataSet(current).people.size(), 3u);
        EXPECT_TRUE(CheckDataSet(ReadDataSet(current)).empty());
    }
    // Two different directories are not the same, nor is one that does not exist.
    EXPECT_FALSE(SameCopyDirectory(current.string() + "/", fresh.string() + "/"));
    EXPECT_FALSE(SameCopyDirectory(current.string() + "/", (root / "none").string() + "/"));
}

// With 31998 as the highest number the run goes on to the menu, where Q quits. With 31999 it ends
// with the two-line limit message before the NEW directory is asked, so no more keys are typed for
// that case.
TEST_F(SplitTest, TheHighestPersonNumberMustStayBelow31999) {
    for (const std::int32_t highest : {31998, 31999}) {
        SCOPED_TRACE(highest);
        // CURRENT is rebuilt for each case and NEW is emptied at the end of each, because the
        // first case creates NEW files that the second must not find.
        fs::remove_all(current);
        DataSetBuilder b;
        // The third argument gives the one person this record number, so the set has no lower
        // numbers at all.
        b.AddPerson("LAST ONE", 'M', highest);
        WriteCurrent(b.Take());
        ScriptedConsole console;
        SplitProgram run(console, root);
        console.Type("C\r" + current.string() + "\r");
        if (highest == 31998) console.Type(fresh.string() + "\rY\rQ");
        const SplitOutcome outcome = RunSplit(run);
        const std::string screen = testing_split::ScreenText(console.screen());
        if (highest == 31998) {
            EXPECT_EQ(outcome, SplitOutcome::Quit);
            EXPECT_EQ(run.HighestPerson, 31998);
        } else {
            EXPECT_EQ(outcome, SplitOutcome::Ended);
            EXPECT_NE(screen.find(testing_split::Row("This version is not able to split a file with over 32,000 "
                                                     "names in it.") +
                                  "\n" + testing_split::Row("contact Halvern so see if there is a newer version.")),
                      std::string::npos);
            EXPECT_EQ(console.LastWords().size(), 2u);
            EXPECT_TRUE(run.Btrieve->Stopped());
        }
        fs::remove_all(fresh);
        fs::create_directories(fresh);
    }
}

TEST_F(SplitTest, MissingCurrentFilesEndTheProgram) {
    fs::create_directories(current);
    // CURRENT exists but holds no data files. The "Y" typed after it must not create them, as the
    // check on SXPERSON.DT5 below shows.
    con.Type("C\r" + current.string() + "\rY\r");
    EXPECT_EQ(RunSplit(prog), SplitOutcome::Ended);
    EXPECT_TRUE(Shows("DATA files NOT FOUND in directory: " + current.string() + "/"));
    EXPECT_FALSE(fs::exists(current / "SXPERSON.DT5"));
    // Kept to be repeated after the terminal is restored.
    EXPECT_EQ(con.LastWords(), (std::vector<std::string>{
                                   "Stirpex 5.0 DATA files NOT FOUND in directory: " + current.string() + "/",
                                   "program ends"}));
}

// An empty NEW set already on disk is used without the erase question. The counters show where the
// copy starts: new numbers from 1, and maps whose highest entries are the CURRENT highest person
// (3) and marriage (1).
TEST_F(SplitTest, EmptyNewFilesLeadStraightToTheMenu) {
    WriteCurrent(TwoPeople());
    WriteDataSet(DataSetImage{}, fresh);
    con.Type("C\r" + current.string() + "\r" + fresh.string() + "\r");
    con.Type("Q");
    EXPECT_EQ(RunSplit(prog), SplitOutcome::Quit);
    EXPECT_FALSE(Shows("already exist"));
    EXPECT_EQ(prog.OpenMode, -1);
    // The counters of the new numbers start at 1.
    EXPECT_EQ(prog.NextNewPerson, 1);
    EXPECT_EQ(prog.Primary.NextLocation, 1);
    EXPECT_EQ(prog.Maps.Persons.Highest(), 3);
    EXPECT_EQ(prog.Maps.Marriages.Highest(), 1);
}

// NEW files without people but with other records are not empty: the copy numbers every
// file from 1 and would collide with what is there, so the erase question comes.
TEST_F(SplitTest, NewFilesWithoutPeopleButWithOtherRecordsAreNotEmpty) {
    WriteCurrent(TwoPeople());
    DataSetBuilder old;
    old.AddMail({"Old address", "", "", "", "", ""});
    WriteDataSet(old.Take(), fresh);
    // "S" at the erase question stops the program, so the one mail record is still there
    // afterwards.
    con.Type("C\r" + current.string() + "\r" + fresh.string() + "\rS\r");
    EXPECT_EQ(RunSplit(prog), SplitOutcome::RunMainProgram);
    EXPECT_TRUE(Shows("The output files already exist."));
    EXPECT_EQ(ReadDataSet(fresh).mails.size(), 1u);
}

// Erasing needs E and then a plain yes in either case; "YES" counts as no, "S" stops, and any
// other letter is an invalid answer. After erasing, the creation question decides whether the
// program ends or reaches the menu.
TEST_F(SplitTest, NewFilesHoldingPeopleAreErasedOnlyAfterTwoConfirmations) {
    WriteCurrent(TwoPeople());
    struct Case {
        std::string keys;       // after the two directories
        SplitOutcome outcome;
        const char* shown;
        bool erased;
    };
    const Case cases[] = {
        {"E\rn\r", SplitOutcome::Ended, "I DIDN'T THINK SO!", false},
        {"e\rYES\r", SplitOutcome::Ended, "I DIDN'T THINK SO!", false},
        {"S\r", SplitOutcome::RunMainProgram, "Program stopping - no copying done", false},
        {"x\r", SplitOutcome::RunMainProgram, "Invalid answer", false},
        // Erased, then the creation question of the missing files: no ends the program.
        {"e\ry\rN\r", SplitOutcome::Ended, "reopening files", true},
        // Yes creates them empty and goes on to the menu.
        {"E\rY\rY\rQ", SplitOutcome::Quit, " Program stopped ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Every case starts from a NEW set holding one person, because the erasing cases remove
        // it.
        fs::remove_all(fresh);
        DataSetBuilder old;
        old.AddPerson("OLD PERSON", 'F');
        WriteDataSet(old.Take(), fresh);

        ScriptedConsole console;
        SplitProgram run(console, root);
        console.Type("C\r" + current.string() + "\r" + fresh.string() + "\r" + c.keys);
        const int beeps = console.Beeps();
        EXPECT_EQ(RunSplit(run), c.outcome);
        EXPECT_GE(console.Beeps() - beeps, 1);  // the question comes with a beep
        const std::string screen = testing_split::ScreenText(console.screen());
        EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
        EXPECT_TRUE(run.Btrieve->Stopped());
        // When the program ends after erasing, the NEW files are gone and reading them would
        // throw. This case is therefore checked by the screen and by the missing person file, and
        // it skips the read below.
        if (c.outcome == SplitOutcome::Ended && c.erased) {
            EXPECT_NE(screen.find("You want to ERASE the data files that are located in " + fresh.string() + "/"),
                      std::string::npos);
            EXPECT_NE(screen.find("Do you want to create the new data files"), std::string::npos);
            EXPECT_FALSE(fs::exists(fresh / "SXPERSON.DT5"));
            continue;
        }
        const DataSetImage after = ReadDataSet(fresh);
        EXPECT_EQ(after.people.size(), c.erased ? 0u : 1u);
    }
}

TEST_F(SplitTest, EraseLeavesNoFileOfTheRecordManagerBehind) {
    // EraseDataFiles must remove the data files whatever their letter case, must not fail when one
    // is missing, and must also take the person file's "-wal" side file, while leaving unrelated
    // files alone.
    WriteDataSet(TwoPeople(), fresh);
    // Files of another case and one missing file are handled too.
    fs::rename(fresh / "SXMAIL.DT5", fresh / "sxmail.dt5");
    fs::remove(fresh / "SXSOURCE.DT5");
    std::ofstream(fresh / "SXPERSON.DT5-wal") << "stale";
    std::ofstream(fresh / "OTHER.TXT") << "kept";
    // The directory is given with a final "/", the form a normalised directory answer has.
    EraseDataFiles(fresh.string() + "/");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(fresh)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"OTHER.TXT"});
}

// A CURRENT set that does not open whole is not copied from: the program ends before the
// NEW files are asked for, with a failure.
TEST_F(SplitTest, ACurrentSetThatHalfOpensStopsBeforeWriting) {
    WriteCurrent(TwoPeople());
    fs::remove(current / "SXLOCATE.DT5");
    // The place file is replaced by 3000 bytes that are not a data file, so CURRENT opens only in
    // part. The run must fail and name that file before any NEW question is asked or any NEW file
    // is made.
    std::ofstream(current / "SXLOCATE.DT5", std::ios::binary) << std::string(3000, '\x5A');
    StartKeys();
    EXPECT_EQ(Run(), SplitOutcome::Failed);
    EXPECT_TRUE(Shows("COPYING STOPPED - this CURRENT file can not be read:"));
    EXPECT_TRUE(Shows(current.string() + "/SXLOCATE.DT5"));
    EXPECT_FALSE(Shows("NEW files"));
    EXPECT_FALSE(fs::exists(fresh / "SXPERSON.DT5"));
    EXPECT_TRUE(prog.Btrieve->Stopped());
}

}  // namespace
}  // namespace sx
