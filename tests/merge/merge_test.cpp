// The merge program: shifted numbers, holes, links, shared places and sources, the
// limits, the ways out, and a MASTER that stays as it was when the copy cannot finish.
#include <array>
#include <cstdio>

#include "data/record_layout.h"
#include "merge/merge_steps.h"
#include "merge_fixture.h"
#include "tools/synthetic_family.h"
#include "tools/data_set_builder.h"

namespace sx {
namespace {

using testing_merge::ExpectSameImage;
using testing_merge::MergeTest;
namespace fs = std::filesystem;

const std::string kParish = "Parish register of Springfield, baptisms 1800-1850";
// Equal to kParish in the first 40 characters, different after.
const std::string kParishLater = "Parish register of Springfield, baptisms 1851-1900";

// MASTER: people 1, 2 and 100 (highest 100), marriage 7 (highest 7), place "Springfield",
// source kParish.
DataSetImage SmallMaster() {
    DataSetBuilder b;
    const auto adam = b.AddPerson("ADAM BAKER", 'M');
    const auto eve = b.AddPerson("EVE BAKER", 'F');
    b.Marry(adam, eve, 7);
    b.SetEvent(adam, 0, "1 MAR 1820", "Springfield");
    b.CitePersonSource(adam, kParish, "f. 3");
    b.AddPerson("ZED LAST", 'M', 100);
    return b.Take();
}

// READ FROM: people 1, 2, 3 and 5 (4 missing); marriage 1 of 1 and 2 with child 3;
// marriage 2 of 3 and an unknown wife with child 5. Places "SPRINGFIELD" (the MASTER's,
// other case), "Shelbyville", "Capital City"; sources kParish and kParishLater; a mailing
// address; a "$$" line.
DataSetImage SmallReadFrom() {
    DataSetBuilder b;
    const auto john = b.AddPerson("JOHN [SMITH]", 'M');
    const auto mary = b.AddPerson("MARY SMITH", 'F');
    const auto peter = b.AddPerson("PETER SMITH", 'M');
    const auto anna = b.AddPerson("ANNA SMITH", 'F', 5);
    const auto m1 = b.Marry(john, mary);
    b.AddChild(m1, peter);
    const auto m2 = b.Marry(peter, 0);
    b.AddChild(m2, anna);
    b.SetEvent(john, 0, "2 APR 1850", "SPRINGFIELD");
    b.SetEvent(mary, 0, "3 MAY 1852", "Shelbyville");
    b.SetEvent(peter, 2, "4 JUN 1900", "springfield");
    b.CitePersonSource(john, kParish, "p. 1");
    b.CitePersonSource(mary, kParishLater, "p. 2");
    b.CitePersonSource(peter, kParishLater, "p. 3");
    SetNumber(b.Person(peter), person::MailNumber, b.AddMail({"1 Main Street", "Springfield", "", "", "", ""}));
    SetField(b.Person(mary), person::MessageLine(0), "$$MARYNOTE.TXT");
    SetField(b.Person(anna), person::ParentLinkMark1, "B");
    SetField(b.Marriage(m1), marriage::MarriageDate, "5 JUL 1875");
    SetNumber(b.Marriage(m1), marriage::Location(0), b.Place("Capital City"));
    b.CiteMarriageSource(m1, kParish, "m. 9");
    return b.Take();
}

std::string Trimmed(const std::string& record, Field field) { return std::string(TrimRight(GetField(record, field))); }

TEST_F(MergeTest, ShiftsNumbersKeepsHolesAndSharesPlacesAndSources) {
    WriteDataSet(SmallMaster(), master);
    WriteDataSet(SmallReadFrom(), readFrom);
    ASSERT_TRUE(CheckDataSet(Master()).empty());

    std::string reminder;
    MergeHooks hooks;
    hooks.Progress = [&](CopyPhase phase, std::int32_t n, std::int32_t) {
        if (phase == CopyPhase::People && n == 2) reminder = testing_merge::ScreenText(con.screen());
    };
    testing_merge::Answers answers;
    answers.start = "m";
    ASSERT_EQ(Run(answers, hooks), MergeOutcome::Merged);
    EXPECT_NE(reminder.find("You should also copy text file: $$MARYNOTE.TXT"), std::string::npos);
    EXPECT_TRUE(Shows("Copying is complete  "));
    EXPECT_TRUE(Shows("all done"));
    EXPECT_TRUE(Shows("You should run the Utility program item Q to check the file integrity "));

    const DataSetImage m = Master();
    EXPECT_EQ(CheckDataSet(m), std::vector<std::string>{});
    // People 1, 2, 3 and 5 become 101, 102, 103 and 105; no 104.
    for (std::int32_t n : {101, 102, 103, 105}) EXPECT_TRUE(m.people.count(n)) << n;
    EXPECT_FALSE(m.people.count(104));
    EXPECT_EQ(m.people.size(), 7u);
    EXPECT_EQ(Trimmed(m.people.at(101), person::Name), "JOHN [SMITH]");
    EXPECT_EQ(GetField(m.people.at(101), person::NameKey), "SMITHJOHN ");

    // Marriages 1 and 2 become 8 and 9; the son of marriage 1 heads marriage 9 with wife 0.
    ASSERT_EQ(m.marriages.size(), 3u);
    const std::string& m8 = m.marriages.at(8);
    const std::string& m9 = m.marriages.at(9);
    EXPECT_EQ(GetNumber(m8, marriage::Husband), 101);
    EXPECT_EQ(GetNumber(m8, marriage::Wife), 102);
    EXPECT_EQ(GetNumber(m8, marriage::Child(0)), 103);
    EXPECT_EQ(Trimmed(m8, marriage::MarriageDate), "5 JUL 1875");
    EXPECT_EQ(GetNumber(m9, marriage::Husband), 103);
    EXPECT_EQ(GetNumber(m9, marriage::Wife), 0);
    EXPECT_EQ(GetNumber(m9, marriage::Child(0)), 105);
    EXPECT_EQ(GetNumber(m.people.at(101), person::Marriage(0)), 8);
    EXPECT_EQ(GetNumber(m.people.at(103), person::ParentsMarriage), 8);
    EXPECT_EQ(GetNumber(m.people.at(103), person::Marriage(0)), 9);
    EXPECT_EQ(GetNumber(m.people.at(105), person::ParentsMarriage), 9);
    EXPECT_EQ(GetField(m.people.at(105), person::ParentLinkMark1), "B");
    EXPECT_EQ(GetNumber(m.people.at(101), person::ParentsMarriage), 0);

    // "SPRINGFIELD" and "springfield" are the MASTER's place 1; the others are added in the
    // order they are first needed.
    ASSERT_EQ(m.locations.size(), 3u);
    EXPECT_EQ(GetNumber(m.people.at(101), person::EventLocation(0)), 1);
    EXPECT_EQ(GetNumber(m.people.at(103), person::EventLocation(2)), 1);
    EXPECT_EQ(GetNumber(m.people.at(102), person::EventLocation(0)), 2);
    EXPECT_EQ(Trimmed(m.locations.at(2), location::Name), "Shelbyville");
    EXPECT_EQ(GetNumber(m8, marriage::Location(0)), 3);
    EXPECT_EQ(Trimmed(m.locations.at(3), location::Name), "Capital City");

    // The same text is the MASTER's source 1; equal first 40 characters make a new one.
    ASSERT_EQ(m.sources.size(), 2u);
    EXPECT_EQ(GetNumber(m.people.at(101), person::SourceNumber(0)), 1);
    EXPECT_EQ(GetNumber(m8, marriage::SourceNumber(0)), 1);
    EXPECT_EQ(GetNumber(m.people.at(102), person::SourceNumber(0)), 2);
    EXPECT_EQ(GetNumber(m.people.at(103), person::SourceNumber(0)), 2);
    EXPECT_EQ(Trimmed(m.sources.at(2), source::Text), kParishLater);
    EXPECT_EQ(Trimmed(m.people.at(102), person::SourceDetail(0)), "p. 2");

    ASSERT_EQ(m.mails.size(), 1u);
    EXPECT_EQ(GetNumber(m.people.at(103), person::MailNumber), 1);
    EXPECT_EQ(Trimmed(m.mails.at(1), mail::AddressLine(0)), "1 Main Street");
    EXPECT_EQ(Trimmed(m.people.at(102), person::MessageLine(0)), "$$MARYNOTE.TXT");
}

TEST_F(MergeTest, ShowsHighestNumbersAsCounts) {
    WriteDataSet(SmallMaster(), master);
    WriteDataSet(SmallReadFrom(), readFrom);
    testing_merge::Answers answers;
    answers.ready = "N";
    ASSERT_EQ(Run(answers), MergeOutcome::RunMainProgram);
    for (const char* line : {"Master file currently contains:", " 100 people", " 7 marriages",
                             " 1 locations", "Read from file currently contains:", " 5 people",
                             " 2 marriages", " 3 locations", " PROGRAM STOPS - YOU ARE NOT READY",
                             "Program stopping - no copying done", "Loading ZA5ROVO.EXE  "}) {
        EXPECT_TRUE(Shows(line)) << line;
    }
    ExpectSameImage(Master(), SmallMaster());
}

// A set whose only person has the given number (the counts go by the highest number).
DataSetImage OnePerson(std::int32_t number, const char* name) {
    DataSetBuilder b;
    b.AddPerson(name, 'M', number);
    return b.Take();
}

TEST_F(MergeTest, TooManyPeopleAreRefused) {
    WriteDataSet(OnePerson(20000, "ADAM BAKER"), master);
    WriteDataSet(OnePerson(12000, "JOHN SMITH"), readFrom);
    ASSERT_EQ(Run(), MergeOutcome::RunMainProgram);
    EXPECT_TRUE(Shows("This version does not handle that many names."));
    EXPECT_TRUE(Shows("Contact Halvern about a newer version of this program."));
    EXPECT_FALSE(Shows("Ready to add"));
    ExpectSameImage(Master(), OnePerson(20000, "ADAM BAKER"));
}

TEST_F(MergeTest, TheLastPersonNumberThatFitsIsAccepted) {
    WriteDataSet(OnePerson(20000, "ADAM BAKER"), master);
    WriteDataSet(OnePerson(11999, "JOHN SMITH"), readFrom);
    ASSERT_EQ(Run(), MergeOutcome::Merged);
    const DataSetImage m = Master();
    ASSERT_EQ(m.people.size(), 2u);
    EXPECT_EQ(Trimmed(m.people.at(31999), person::Name), "JOHN SMITH");
    EXPECT_TRUE(CheckDataSet(m).empty());
}

TEST_F(MergeTest, AnEmptyReadFromSetAddsNothing) {
    WriteDataSet(SmallMaster(), master);
    WriteDataSet(DataSetImage{}, readFrom);
    ASSERT_EQ(Run(), MergeOutcome::Merged);
    EXPECT_TRUE(Shows("all done"));
    ExpectSameImage(Master(), SmallMaster());
}

TEST_F(MergeTest, WaysOutBeforeTheCopy) {
    struct Case {
        const char* what;
        bool emptyMaster;
        bool sameDirectory;
        const char* start;
        MergeOutcome outcome;
        const char* shown;
    };
    const Case cases[] = {
        {"not M", false, false, "X", MergeOutcome::RunMainProgram, "Program stopping - no copying done"},
        {"empty MASTER", true, false, "M", MergeOutcome::RunMainProgram, "The MASTER files are empty.  "},
        {"same directory", false, true, "M", MergeOutcome::Ended, "NO - YOU MUST USE DIFFERENT DRIVES OR DIRECTORIES!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_merge::ShortTempDir dir;
        ScriptedConsole console;
        Program run(console, dir.path(), ProgramKind::Sxmerge5);
        const fs::path m = dir.path() / "M";
        const DataSetImage before = c.emptyMaster ? DataSetImage{} : SmallMaster();
        WriteDataSet(before, m);
        WriteDataSet(SmallReadFrom(), dir.path() / "R");
        testing_merge::Answers a;
        a.start = c.start;
        a.master = m.string();
        a.readFrom = c.sameDirectory ? m.string() + "/" : (dir.path() / "R").string();
        testing_merge::Script(console, a);
        EXPECT_EQ(RunMerge(run), c.outcome);
        EXPECT_NE(testing_merge::ScreenText(console.screen()).find(c.shown), std::string::npos)
            << testing_merge::ScreenText(console.screen());
        ExpectSameImage(ReadDataSet(m), before);
    }
}

// Links to a place or source the READ FROM set does not hold become no link, never the
// place or source read before them; the merged MASTER has no dangling number.
TEST_F(MergeTest, LinksToMissingPlacesAndSourcesAreDropped) {
    DataSetBuilder b;
    const auto first = b.AddPerson("JOHN SMITH", 'M');
    const auto second = b.AddPerson("MARY SMITH", 'F');
    b.SetEvent(first, 0, "1850", "Springfield");
    b.CitePersonSource(first, kParish, "p. 1");
    SetNumber(b.Person(second), person::EventLocation(0), 9);
    SetNumber(b.Person(second), person::SourceNumber(0), 9);
    WriteDataSet(SmallMaster(), master);
    WriteDataSet(b.Take(), readFrom);
    // The missing place's message waits for Enter.
    testing_merge::Answers answers;
    answers.later = key::Enter;
    ASSERT_EQ(Run(answers), MergeOutcome::Merged);
    EXPECT_EQ(con.PendingCount(), 0u);
    const DataSetImage m = Master();
    EXPECT_EQ(GetNumber(m.people.at(101), person::EventLocation(0)), 1);
    EXPECT_EQ(GetNumber(m.people.at(101), person::SourceNumber(0)), 1);
    EXPECT_EQ(GetNumber(m.people.at(102), person::EventLocation(0)), 0);
    EXPECT_EQ(GetNumber(m.people.at(102), person::SourceNumber(0)), 0);
    EXPECT_EQ(CheckDataSet(m), std::vector<std::string>{});
}

// A write the record manager refuses ends the copy: everything already inserted into the
// other MASTER files is rolled back and the screen says so.
TEST_F(MergeTest, ARefusedWriteLeavesTheMasterAsItWas) {
    WriteDataSet(SmallMaster(), master);
    WriteDataSet(SmallReadFrom(), readFrom);
    const DataSetImage before = Master();
    // Without its mail file the MASTER cannot take READ FROM person 3's address, long
    // after people 1 and 2 with their places and sources were inserted.
    const fs::path mailFile = master / "SXMAIL.DT5";
    const fs::path aside = root.path() / "SXMAIL.DT5";
    fs::rename(mailFile, aside);
    EXPECT_EQ(Run(), MergeOutcome::Failed);
    EXPECT_TRUE(Shows("WRITE ERROR STAT= 3 "));
    EXPECT_TRUE(Shows("COPYING STOPPED - the MASTER files are as they were before."));
    EXPECT_FALSE(Shows("Copying is complete"));
    fs::rename(aside, mailFile);
    const DataSetImage after = Master();
    ExpectSameImage(after, before);
    EXPECT_TRUE(CheckDataSet(after).empty());
}

// A READ FROM set that does not open whole (a file of random bytes, or missing) is not
// copied from: the copy would drop every link into that file.
TEST_F(MergeTest, AReadFromSetThatHalfOpensStopsBeforeWriting) {
    WriteDataSet(SmallMaster(), master);
    WriteDataSet(SmallReadFrom(), readFrom);
    const DataSetImage before = Master();
    const fs::path aside = root.path() / "aside";
    fs::create_directory(aside);
    for (const char* name : {"SXMARR.DT5", "SXPERSON.DT5", "SXSOURCE.DT5"}) {
        SCOPED_TRACE(name);
        fs::rename(readFrom / name, aside / name);
        if (std::string(name) != "SXSOURCE.DT5") {
            std::FILE* f = std::fopen((readFrom / name).c_str(), "wb");
            ASSERT_NE(f, nullptr);
            for (int i = 0; i < 4096; ++i) std::fputc((i * 7919 + 13) & 0xFF, f);
            std::fclose(f);
        }
        ScriptedConsole console;
        Program run(console, root.path(), ProgramKind::Sxmerge5);
        // A broken person file first asks for Enter after its message.
        testing_merge::Script(console, {.master = master.string(), .readFrom = readFrom.string(), .later = "\r"});
        EXPECT_EQ(RunMerge(run), MergeOutcome::Failed);
        const std::string screen = testing_merge::ScreenText(console.screen());
        EXPECT_NE(screen.find("COPYING STOPPED - this READ FROM file can not be read:"), std::string::npos) << screen;
        EXPECT_NE(screen.find(readFrom.string() + "/" + name), std::string::npos);
        EXPECT_EQ(screen.find("close STAT="), std::string::npos);
        EXPECT_NE(screen.find("Nothing was copied."), std::string::npos);
        EXPECT_EQ(screen.find("Ready to add to master file?"), std::string::npos);
        ExpectSameImage(Master(), before);
        fs::remove(readFrom / name);
        fs::rename(aside / name, readFrom / name);
    }
}

// Two merges into one MASTER, both at the final question before either copies: the first
// copies, the second finds the MASTER changed since it counted and stops with the MASTER
// as the first left it. Two copies at once: the second cannot write while the first
// holds the files, stops, and the first completes.
TEST_F(MergeTest, TwoMergesOnOneMasterMakeOneMergeAndTheOtherStops) {
    WriteDataSet(SmallMaster(), master);
    WriteDataSet(SmallReadFrom(), readFrom);
    const fs::path other = root.path() / "O";
    WriteDataSet(GenerateFamilies({.people = 12, .seed = 5}), other);
    const DataSetImage before = Master();

    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "at once" : "one after the other");
        WriteDataSet(before, master / (atOnce ? "x" : "y"));  // a fresh MASTER for each case
        const fs::path set = master / (atOnce ? "x" : "y");
        ScriptedConsole firstConsole, secondConsole;
        Program first(firstConsole, root.path(), ProgramKind::Sxmerge5);
        Program second(secondConsole, root.path(), ProgramKind::Sxmerge5);
        testing_merge::Script(firstConsole, {.master = set.string(), .readFrom = readFrom.string(), .later = ""});
        testing_merge::Script(secondConsole, {.master = set.string(), .readFrom = other.string(), .later = ""});
        MergeCounts firstCounts, secondCounts;
        MergeOpenSets firstOpen, secondOpen;
        ASSERT_EQ(MergeStartUp(first, firstCounts, firstOpen), MergeStart::Copy);
        ASSERT_EQ(MergeStartUp(second, secondCounts, secondOpen), MergeStart::Copy);

        MergeOutcome secondOutcome = MergeOutcome::Merged;
        MergeHooks hooks;
        if (atOnce) {
            hooks.Progress = [&](CopyPhase phase, std::int32_t n, std::int32_t) {
                if (phase == CopyPhase::People && n == 2) secondOutcome = MergeCopy(second, secondCounts, {});
            };
        }
        EXPECT_EQ(MergeCopy(first, firstCounts, hooks), MergeOutcome::Merged);
        if (!atOnce) secondOutcome = MergeCopy(second, secondCounts, {});
        EXPECT_EQ(secondOutcome, MergeOutcome::Failed);

        const std::string screen = testing_merge::ScreenText(secondConsole.screen());
        EXPECT_NE(screen.find("COPYING STOPPED - the MASTER files are as they were before."), std::string::npos)
            << screen;
        EXPECT_NE(screen.find(atOnce ? "WRITE ERROR STAT= 85 - another program is using the MASTER files."
                                     : "Another program has written to the MASTER files since they were counted."),
                  std::string::npos)
            << screen;
        EXPECT_EQ(screen.find("Copying is complete"), std::string::npos);
        const DataSetImage merged = ReadDataSet(set);
        EXPECT_EQ(merged.people.size(), before.people.size() + SmallReadFrom().people.size());
        EXPECT_TRUE(CheckDataSet(merged).empty());
    }
}

}  // namespace
}  // namespace sx
