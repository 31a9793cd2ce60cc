// The copy of a selection into the NEW files: links translated, marriages and children
// closed up, places and sources shared, mailing addresses copied, "$$" reminders, the end
// texts, and a copy that dies half-way leaving the NEW files as they were.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "split/selection_menu.h"
#include "split_fixture.h"

namespace sx {
namespace {

using testing_split::SplitTest;

const std::string kSourceStart(40, 'A');

// HANS BAKER (1) x GRETA BAKER (2), marriage 1 at Salem: KARL (3), ANNA (4), OTTO (5).
//   HANS: born at Boston, died at Salem, sources ONE and TWO (equal in their first 40
//   characters), a mailing address, a message line naming a text file.
//   GRETA: born at Boston, source 3 (the text of ONE again), the same mailing address.
//   OTTO: parent link mark "B".
// SAM NOSEX (6, no sex given) x JILL WIFE (7, born at Lynn), marriage 2: KIM (8), LEE (9).
DataSetImage CopyFamily() {
    DataSetBuilder b;
    const auto hans = b.AddPerson("HANS BAKER", 'M');
    const auto greta = b.AddPerson("GRETA BAKER", 'F');
    const auto m1 = b.Marry(hans, greta);
    for (const char* name : {"KARL BAKER", "ANNA BAKER", "OTTO BAKER"}) b.AddChild(m1, b.AddPerson(name, 'M'));
    b.SetEvent(hans, 0, "1 JAN 1900", "Boston");
    b.SetEvent(hans, 2, "2 FEB 1970", "Salem");
    b.SetEvent(greta, 0, "3 MAR 1902", "Boston");
    SetNumber(b.Marriage(m1), marriage::Location(0), b.Place("Salem"));
    b.CitePersonSource(hans, kSourceStart + " ONE", "p. 1");
    b.CitePersonSource(hans, kSourceStart + " TWO", "p. 2");
    const auto mail = b.AddMail({"HANS BAKER", "1 MAIN STREET", "BOSTON", "", "", ""});
    SetNumber(b.Person(hans), person::MailNumber, mail);
    SetNumber(b.Person(greta), person::MailNumber, mail);
    SetField(b.Person(hans), person::MessageLine(0), "a plain note");
    SetField(b.Person(hans), person::MessageLine(3), "$$NOTES1.TXT");
    SetField(b.Person(5), person::ParentLinkMark1, "B");

    const auto sam = b.AddPerson("SAM NOSEX", ' ');
    const auto jill = b.AddPerson("JILL WIFE", 'F');
    b.SetEvent(jill, 0, "", "Lynn");
    const auto m2 = b.Marry(sam, jill);
    b.AddChild(m2, b.AddPerson("KIM NOSEX", 'F'));
    b.AddChild(m2, b.AddPerson("LEE NOSEX", 'M'));

    DataSetImage image = b.Take();
    // A second source record with the text of the first; GRETA cites it.
    std::string copy = image.sources.at(1);
    SetNumber(copy, source::Number, 3);
    image.sources[3] = copy;
    SetNumber(image.people.at(2), person::SourceNumber(0), 3);
    return image;
}

class CopyTest : public SplitTest {
protected:
    void SetUp() override { WriteCurrent(CopyFamily()); }

    // The start-up, one selection and the copy.
    void SplitWith(char letter, const std::string& answer) {
        StartKeys();
        Select(letter, answer);
        con.Type("C");
        ASSERT_EQ(Run(), SplitOutcome::Copied);
    }
};

TEST_F(CopyTest, FamilyIsCopiedWithPlacesSourcesAndMailCarriedOver) {
    SplitWith('F', "1");
    const DataSetImage w = Written();
    ASSERT_EQ(w.people.size(), 5u);
    const std::string& hans = w.people.at(1);
    const std::string& greta = w.people.at(2);
    EXPECT_EQ(GetTrimmed(hans, person::Name), "HANS BAKER");
    EXPECT_EQ(GetTrimmed(hans, person::BirthDate), "1 JAN 1900");

    // One place per name, shared by everyone born or married there; Lynn is not needed.
    ASSERT_EQ(w.locations.size(), 2u);
    EXPECT_EQ(GetTrimmed(w.locations.at(1), location::Name), "Boston");
    EXPECT_EQ(GetTrimmed(w.locations.at(2), location::Name), "Salem");
    EXPECT_EQ(GetNumber(hans, person::EventLocation(0)), 1);
    EXPECT_EQ(GetNumber(hans, person::EventLocation(2)), 2);
    EXPECT_EQ(GetNumber(greta, person::EventLocation(0)), 1);
    EXPECT_EQ(GetNumber(w.marriages.at(1), marriage::Location(0)), 2);

    // Sources equal in their first 40 characters stay two; equal texts become one.
    ASSERT_EQ(w.sources.size(), 2u);
    EXPECT_EQ(GetTrimmed(w.sources.at(1), source::Text), kSourceStart + " ONE");
    EXPECT_EQ(GetTrimmed(w.sources.at(2), source::Text), kSourceStart + " TWO");
    EXPECT_EQ(GetNumber(hans, person::SourceNumber(0)), 1);
    EXPECT_EQ(GetNumber(hans, person::SourceNumber(1)), 2);
    EXPECT_EQ(GetTrimmed(hans, person::SourceDetail(1)), "p. 2");
    EXPECT_EQ(GetNumber(greta, person::SourceNumber(0)), 1);

    // Every person's mailing address is a record of its own.
    ASSERT_EQ(w.mails.size(), 2u);
    EXPECT_EQ(GetNumber(hans, person::MailNumber), 1);
    EXPECT_EQ(GetNumber(greta, person::MailNumber), 2);
    EXPECT_EQ(GetTrimmed(w.mails.at(2), mail::AddressLine(1)), "1 MAIN STREET");

    // Message lines are copied; a "$$" line is only a reminder on the screen.
    EXPECT_EQ(GetTrimmed(hans, person::MessageLine(3)), "$$NOTES1.TXT");
    EXPECT_NE(seen.find("You should also copy text file: $$NOTES1.TXT"), std::string::npos);
    EXPECT_EQ(seen.find("You should also copy text file: a plain"), std::string::npos);

    // Links: the marriage, the children in order, the parent link mark.
    const std::string& m = w.marriages.at(1);
    EXPECT_EQ(GetNumber(m, marriage::Husband), 1);
    EXPECT_EQ(GetNumber(m, marriage::Wife), 2);
    EXPECT_EQ(GetNumber(m, marriage::Child(2)), 5);
    EXPECT_EQ(GetNumber(w.people.at(5), person::ParentsMarriage), 1);
    EXPECT_EQ(GetField(w.people.at(5), person::ParentLinkMark1), "B");
    ExpectCleanWrittenSet();

    // The end texts, and everything closed.
    EXPECT_TRUE(Shows("Copying is complete  "));
    EXPECT_TRUE(Shows("All done!"));
    EXPECT_TRUE(Shows("You should run the Utility program item Q to check the file integrity "));
    EXPECT_FALSE(Shows("RESET STAT="));
    EXPECT_TRUE(prog.Btrieve->Stopped());
    EXPECT_NE(seen.find("WRITING NEW NAME FILE"), std::string::npos);
    EXPECT_NE(seen.find("WRITING NEW MARRIAGE FILE"), std::string::npos);
}

TEST_F(CopyTest, MarriageWhoseWifeWasNotSelectedHasNoWife) {
    // SAM NOSEX has no sex: his family takes the husband's side as the spouse, so his
    // wife is not selected.
    SplitWith('F', "6");
    const DataSetImage w = Written();
    ASSERT_EQ(w.people.size(), 3u);
    const std::string& m = w.marriages.at(1);
    EXPECT_EQ(GetNumber(m, marriage::Husband), 1);
    EXPECT_EQ(GetNumber(m, marriage::Wife), 0);
    EXPECT_EQ(GetNumber(m, marriage::Child(0)), 2);
    EXPECT_EQ(GetNumber(m, marriage::Child(1)), 3);
    EXPECT_TRUE(w.locations.empty());
    ExpectCleanWrittenSet();
}

TEST_F(CopyTest, UnselectedChildrenLeaveAndTheOthersCloseUp) {
    SplitWith('A', "4");  // ANNA, her parents' marriage and her parents
    const DataSetImage w = Written();
    ASSERT_EQ(w.people.size(), 3u);
    EXPECT_EQ(testing_split::NameOf(w.people.at(1)), "ANNA BAKER");
    const std::string& m = w.marriages.at(1);
    EXPECT_EQ(GetNumber(m, marriage::Husband), 2);
    EXPECT_EQ(GetNumber(m, marriage::Wife), 3);
    EXPECT_EQ(GetNumber(m, marriage::Child(0)), 1);
    for (int i = 1; i < marriage::kChildCount; ++i) EXPECT_EQ(GetNumber(m, marriage::Child(i)), 0) << i;
    ExpectCleanWrittenSet();
}

TEST_F(CopyTest, ParentsMarriageNotSelectedKeepsItsMark) {
    SplitWith('F', "5");
    const DataSetImage w = Written();
    ASSERT_EQ(w.people.size(), 1u);
    EXPECT_EQ(GetNumber(w.people.at(1), person::ParentsMarriage), 0);
    EXPECT_EQ(GetField(w.people.at(1), person::ParentLinkMark1), "B");
    EXPECT_TRUE(w.marriages.empty());
    ExpectCleanWrittenSet();
}

TEST_F(CopyTest, CopyThatDiesHalfWayLeavesTheNewFilesAsTheyWere) {
    {
        ScriptedConsole console;
        SplitProgram run(console, root);
        console.Type("C\r" + current.string() + "\r" + fresh.string() + "\rY\rF1\rC");
        SplitHooks hooks;
        hooks.Progress = [](CopyPhase phase, std::int32_t, std::int32_t) {
            if (phase == CopyPhase::Marriages) throw std::runtime_error("killed");
        };
        EXPECT_THROW(RunSplit(run, hooks), std::runtime_error);
        // The run ends here without closing anything, as a killed process would.
    }
    const DataSetImage w = Written();
    EXPECT_TRUE(w.people.empty());
    EXPECT_TRUE(w.locations.empty());
    EXPECT_TRUE(w.sources.empty());
    EXPECT_TRUE(w.mails.empty());
}

// Two splits into one NEW set, both past their start-up (NEW counted empty): the first
// copies; the second finds the NEW files written since it counted and stops with them as
// the first left them.
TEST_F(CopyTest, TwoSplitsIntoOneNewSetMakeOneCopy) {
    ScriptedConsole otherConsole;
    SplitProgram other(otherConsole, root);
    otherConsole.Type("C\r" + current.string() + "\r" + fresh.string() + "\rY\r");
    ASSERT_EQ(SplitStartUp(other), SplitStart::Select);

    StartKeys();
    Select('F', "1");
    con.Type("C");
    ASSERT_EQ(Run(), SplitOutcome::Copied);
    const DataSetImage first = Written();

    otherConsole.Type("F6\rC");
    ASSERT_EQ(RunSelectionMenu(other), MenuChoice::Copy);
    EXPECT_EQ(CopySelection(other), SplitOutcome::Failed);
    const std::string screen = testing_split::ScreenText(otherConsole.screen());
    EXPECT_NE(screen.find("Another program has written to the NEW files since they were counted."), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("COPYING STOPPED - the NEW files are as they were before."), std::string::npos);
    const DataSetImage after = Written();
    EXPECT_EQ(after.people, first.people);
    EXPECT_EQ(after.marriages, first.marriages);
    ExpectCleanWrittenSet();
}

}  // namespace
}  // namespace sx
