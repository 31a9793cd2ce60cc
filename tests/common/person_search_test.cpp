// The candidate dialogue on rows 22-24 and the number-or-name rule of the person prompts.
#include "common/person_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family_builder.h"
#include "common/field_editor.h"
#include "platform/keys.h"
#include "reports/aa5_program.h"

namespace sx {
namespace {

using testing_family::FamilyBuilder;

// Notes what row 22 showed whenever the program waited.
class SnoopingConsole : public ScriptedConsole {
public:
    // Each distinct text of row 22 seen while waiting, in order; a repeat of the last entry is not
    // stored again.
    std::vector<std::string> row22;

protected:
    // Runs at every wait, so a message shown on row 22 and cleared before the call returns is
    // still recorded.
    void Pump(int idleMs) override {
        if (row22.empty() || row22.back() != screen().Text(22)) row22.push_back(screen().Text(22));
        ScriptedConsole::Pump(idleMs);
    }
};

class PersonSearchTest : public testing_family::FamilyTest<Aa5Program, SnoopingConsole> {
protected:
    // People 3-5 share the name "JOHN SMITH" and differ only in which single date they have;
    // person 6 has no date at all.
    void SetUp() override {
        FamilyTest::SetUp();
        FamilyBuilder family;
        family.Person(1, "HENRY SMITH");
        family.Person(2, "MARY JONES", 'F');
        family.Born(2, "3 MAR 1801");
        // Four people filed under the same name key, in number order.
        family.Person(3, "JOHN SMITH");
        family.Born(3, "1 JAN 1850");
        family.Person(4, "JOHN SMITH");
        family.Christened(4, "2 FEB 1851");
        family.Person(5, "JOHN SMITH");
        family.Died(5, "3 APR 1900");
        family.Person(6, "JOHN SMITH JR.");
        family.Write(prog);
        // Clearing the screen means later checks see only what the dialogue draws.
        con.screen().Clear();
    }

    // Runs the dialogue until the script runs out, so that the screen can be looked at
    // while a candidate is shown.
    void RunUntilWaiting(const std::string& text) {
        // Each call starts the dialogue afresh, so keys pressed before it pick which candidate is
        // on screen when the script runs out.
        EXPECT_THROW(PickPerson(prog, text, kExitEnter), ScriptExhausted);
    }

    std::string Row(int row) const { return con.screen().Text(row); }
    static std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
};

TEST_F(PersonSearchTest, SingleMatchShowsTheBirthDateAndTheLastMatchPrompt) {
    RunUntilWaiting("MARY JONES");
    // The number and name fill columns 1-48, and the date label and date start at column 49.
    EXPECT_EQ(Row(22).substr(0, 48), " 2 MARY JONES" + Blanks(35));
    EXPECT_EQ(Row(22).substr(48, 22), "Born:  3 MAR 1801     ");
    // Text 10 marks the last match, and text 8 marks a candidate with more to follow.
    EXPECT_EQ(Row(24).substr(0, prog.Texts.Text(10).size()), prog.Texts.Text(10));
    EXPECT_EQ(Row(23), Blanks(80));
}

TEST_F(PersonSearchTest, SingleMatchAcceptedWithF1LeavesRows22And24Blank) {
    // Accepting with F1 blanks rows 22 and 24, including text drawn there before the call.
    con.screen().Put(22, 1, "old text on row 22");
    con.screen().Put(24, 1, "old text on row 24");
    con.Press(key::F(1));
    EXPECT_EQ(PickPerson(prog, "MARY JONES", kExitEnter), 2);
    EXPECT_EQ(Row(22).substr(0, 78), Blanks(78));
    EXPECT_EQ(Row(24).substr(0, 78), Blanks(78));
}

TEST_F(PersonSearchTest, KeysOtherThanTheDialogueKeysAreIgnored) {
    // The call still returns 2 with every scripted key used up.
    con.Press(key::Enter).Press(key::F(5)).Press(key::F(9)).Press(key::F(10));
    EXPECT_EQ(PickPerson(prog, "MARY JONES", kExitEnter), 2);
    EXPECT_FALSE(con.Pending());
}

TEST_F(PersonSearchTest, SeveralMatchesAreShownOneByOneWithTheirDates) {
    // First candidate: another may follow.
    RunUntilWaiting("JOHN SMITH");
    EXPECT_EQ(Row(22).substr(0, 14), " 3 JOHN SMITH ");
    EXPECT_EQ(Row(22).substr(48, 17), "Born:  1 JAN 1850");
    EXPECT_EQ(Row(24).substr(0, prog.Texts.Text(8).size()), prog.Texts.Text(8));

    // Second: christening date under the Othr1 label, trimmed, and one blank.
    con.Press(key::Tab);
    RunUntilWaiting("JOHN SMITH");
    EXPECT_EQ(Row(22).substr(0, 14), " 4 JOHN SMITH ");
    EXPECT_EQ(Row(22).substr(48, 26), "Baptized: 2 FEB 1851      ");

    // Third: the death date.
    con.Press(key::Down).Press(key::Tab);
    RunUntilWaiting("JOHN SMITH");
    EXPECT_EQ(Row(22).substr(0, 14), " 5 JOHN SMITH ");
    EXPECT_EQ(Row(22).substr(48, 17), "Died:  3 APR 1900");
    EXPECT_EQ(Row(24).substr(0, prog.Texts.Text(8).size()), prog.Texts.Text(8));

    // Fourth and last: no date, the earlier date blanked; the last-match prompt.
    con.Press(key::Down).Press(key::Tab).Press(key::ShiftTab);
    RunUntilWaiting("JOHN SMITH");
    EXPECT_EQ(Row(22).substr(0, 78), " 6 JOHN SMITH JR." + Blanks(61));
    EXPECT_EQ(Row(24).substr(0, prog.Texts.Text(10).size()), prog.Texts.Text(10));
}

TEST_F(PersonSearchTest, ChoosingTheSecondCandidate) {
    // One step from person 3 and then F1 selects person 4.
    con.Press(key::ShiftTab).Press(key::F(1));
    EXPECT_EQ(PickPerson(prog, "JOHN SMITH", kExitEnter), 4);
}

TEST_F(PersonSearchTest, TabPastTheLastMatchStaysOnIt) {
    // Extra steps stop at person 6 with the last-match prompt shown.
    con.Press(key::Tab).Press(key::Tab).Press(key::Tab).Press(key::Tab).Press(key::Tab);
    RunUntilWaiting("JOHN SMITH");
    EXPECT_EQ(Row(22).substr(0, 18), " 6 JOHN SMITH JR. ");
    EXPECT_EQ(Row(24).substr(0, prog.Texts.Text(10).size()), prog.Texts.Text(10));

    con.Press(key::Tab).Press(key::Tab).Press(key::Tab).Press(key::Tab).Press(key::Tab).Press(key::F(1));
    EXPECT_EQ(PickPerson(prog, "JOHN SMITH", kExitEnter), 6);
}

TEST_F(PersonSearchTest, F7GivesUpEvenAfterMatches) {
    // F7 returns 0 even after a step, and it clears rows 22 and 24.
    con.Press(key::Tab).Press(key::F(7));
    EXPECT_EQ(PickPerson(prog, "JOHN SMITH", kExitEnter), 0);
    EXPECT_EQ(Row(22).substr(0, 78), Blanks(78));
    EXPECT_EQ(Row(24).substr(0, 78), Blanks(78));
}

TEST_F(PersonSearchTest, NoMatchShowsTheMessageForThreeSeconds) {
    // The wait is measured on the console's own clock.
    const double before = con.Now();
    EXPECT_EQ(PickPerson(prog, "ZED NOBODY", kExitEnter), 0);
    EXPECT_GE(con.Now() - before, 3.0);
    EXPECT_EQ(Row(22).substr(0, 78), Blanks(78));

    // A key ends the wait early and is taken, so that it does not answer the next prompt.
    con.Press("x");
    const double start = con.Now();
    EXPECT_EQ(PickPerson(prog, "ZED NOBODY", kExitEnter), 0);
    EXPECT_LT(con.Now() - start, 3.0);
    EXPECT_FALSE(con.Pending());
}

TEST_F(PersonSearchTest, NoMatchMessageStandsOnRow22DuringTheWait) {
    // The message has gone by the time the call returns, so only the recorded row 22 shows it.
    con.row22.clear();
    EXPECT_EQ(PickPerson(prog, "ZED NOBODY", kExitEnter), 0);
    ASSERT_FALSE(con.row22.empty());
    EXPECT_EQ(con.row22.back().substr(0, 20), "No match found      ");
}

TEST_F(PersonSearchTest, ExactNameStepOnlyWithSrchAndWithoutF8) {
    // Srch 0: the name key finds the JOHN SMITHs first.
    con.Press(key::F(1));
    // A lower-case name still matches through the name key, which yields person 3 first.
    EXPECT_EQ(PickPerson(prog, "john smith jr.", kExitEnter), 3);
    prog.Srch = 1;
    con.Press(key::F(1));
    EXPECT_EQ(PickPerson(prog, "john smith jr.", kExitEnter), 6);
    con.Press(key::F(1));
    // With kExitF8 the exact-name step is skipped again, even with Srch set.
    EXPECT_EQ(PickPerson(prog, "john smith jr.", kExitF8), 3);
}

TEST_F(PersonSearchTest, AnswersAreNumbersOrNames) {
    struct Case {
        const char* answer;
        int leading;
        PersonAnswerKind kind;
        std::int32_t number;
    };
    // leading is how many leading characters can form a number. "123456" gives 12345 with 5 and
    // 123456 with 6. A leading number wins over any name after it, and an answer too short for a
    // name gives person 0.
    const Case cases[] = {
        {"", 5, PersonAnswerKind::Empty, 0},
        {"      ", 5, PersonAnswerKind::Empty, 0},
        {"12", 5, PersonAnswerKind::Person, 12},
        {"AB", 5, PersonAnswerKind::Person, 0},       // too short for a name: number 0
        {"123456", 5, PersonAnswerKind::Person, 12345},
        {"123456", 6, PersonAnswerKind::Person, 123456},
        {"7 SMITH", 5, PersonAnswerKind::Person, 7},  // a leading number wins
        {"-3xyz", 5, PersonAnswerKind::Person, -3},
    };
    for (const Case& c : cases) {
        const PersonAnswer a = ResolvePersonAnswer(prog, c.answer, c.leading, kExitEnter);
        EXPECT_EQ(a.kind, c.kind) << c.answer;
        EXPECT_EQ(a.number, c.number) << c.answer;
    }

    con.Press(key::F(1));
    // A name with trailing blanks goes through the candidate dialogue, where F1 takes MARY JONES.
    PersonAnswer chosen = ResolvePersonAnswer(prog, "MARY JONES   ", 5, kExitEnter);
    EXPECT_EQ(chosen.kind, PersonAnswerKind::Person);
    EXPECT_EQ(chosen.number, 2);

    PersonAnswer missing = ResolvePersonAnswer(prog, "ZED NOBODY", 5, kExitEnter);
    // An unknown name gives NotFound rather than Empty.
    EXPECT_EQ(missing.kind, PersonAnswerKind::NotFound);
}

}  // namespace
}  // namespace sx
