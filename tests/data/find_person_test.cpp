#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/name_key.h"
#include "data_fixture.h"

namespace sx {
namespace {

using testing_data::DataTest;

class FindPersonTest : public DataTest {
protected:
    void SetUp() override {
        CreateAndOpen();
        const std::pair<const char*, const char*> people[] = {
            {"JOHN HENRY SMITH", "R1"},      // 1  SMITHJOHN
            {"JOHN SMITH", "r1"},            // 2  SMITHJOHN, same reference in other case
            {"MARY SMITH", ""},              // 3  SMITHMARY
            {"JOHN SMITHERS", ""},           // 4  SMITHJOHN
            {"Anna [de la Cruz] Lopez", ""}, // 5  DE LAANNA
            {"JOHNNY WALKER", ""},           // 6  WALKEJOHNN
            {"ALICE BROWN", "X9"},           // 7  BROWNALICE
            {"mary smith", ""},              // 8  SMITHMARY, same name in other case
        };
        std::int32_t number = 0;
        for (const auto& [name, reference] : people) ASSERT_EQ(AddPerson(++number, name, reference), 0);
    }

    // Every person of the search, following the further candidates; each entry is the
    // found number and the match state of that call.
    std::vector<std::pair<int, int>> Sequence(std::string text, bool exact) {
        std::vector<std::pair<int, int>> out;
        PersonMatch m = FindPerson(prog, 1, text, exact);
        while (m.MatchState != 0) {
            out.emplace_back(m.FoundNumber, m.MatchState);
            if (m.MatchState != 2 || out.size() > 20) break;
            m = FindPerson(prog, 2, text, exact);
        }
        return out;
    }

    using Seq = std::vector<std::pair<int, int>>;
};

TEST_F(FindPersonTest, ExactNameComesFirstWhenAllowed) {
    std::string text = "john smith";
    const PersonMatch m = FindPerson(prog, 1, text, true);
    EXPECT_EQ(m.MatchState, 1);
    EXPECT_EQ(m.FoundNumber, 2);
    EXPECT_EQ(text, FitText("JOHN SMITH", 40));  // replaced by the stored name
    // Without the exact step the name key finds the first SMITHJOHN in key order.
    EXPECT_EQ(Sequence("john smith", false), (Seq{{1, 2}, {2, 2}, {4, 1}}));
}

TEST_F(FindPersonTest, ExactNameWithTwoPeopleOfThatName) {
    EXPECT_EQ(Sequence("Mary Smith", true), (Seq{{3, 2}, {8, 1}}));
}

TEST_F(FindPersonTest, ReferenceSearch) {
    std::string text = "/r1";
    PersonMatch m = FindPerson(prog, 1, text, true);
    EXPECT_EQ(m.MatchState, 2);
    EXPECT_EQ(m.FoundNumber, 1);
    EXPECT_EQ(text, FitText("R1", 40));  // replaced by the found reference
    m = FindPerson(prog, 2, text, true);
    EXPECT_EQ(m.MatchState, 1);
    EXPECT_EQ(m.FoundNumber, 2);

    EXPECT_EQ(Sequence("\\x9", true), (Seq{{7, 1}}));
    // No person with that reference: the text goes on to the name-key step.
    EXPECT_EQ(Sequence("/NOBODY", true), Seq{});
}

TEST_F(FindPersonTest, UnknownGivenNameListsTheSurnameInKeyOrder) {
    EXPECT_EQ(Sequence("? smith", true), (Seq{{1, 2}, {2, 2}, {4, 2}, {3, 2}, {8, 1}}));
    EXPECT_EQ(prog.NameKey, "SMITH?    ");
}

TEST_F(FindPersonTest, UnknownSurnameListsTheGivenNameInNameOrder) {
    // JOHNNY WALKER begins with JOHN but its first five characters differ from "JOHN ".
    EXPECT_EQ(Sequence("John ?", true), (Seq{{1, 2}, {2, 2}, {4, 1}}));
    EXPECT_EQ(prog.NameKey, "?    JOHN ");
    EXPECT_EQ(Sequence("ALICE ?", true), (Seq{{7, 1}}));
    // The first match is compared over the key's length: JOHNN finds JOHNNY.
    EXPECT_EQ(Sequence("JOHNN ?", true), (Seq{{6, 1}}));
    EXPECT_EQ(Sequence("ZELDA ?", true), Seq{});
}

TEST_F(FindPersonTest, BothPartsUnknownListsEveryone) {
    const Seq all = Sequence("? ?", true);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all.front(), (std::pair<int, int>{7, 2}));  // BROWNALICE
    EXPECT_EQ(all.back().second, 1);
}

TEST_F(FindPersonTest, NameKeyMatchesAndMisses) {
    EXPECT_EQ(Sequence("Anna [De La Cruz]", false), (Seq{{5, 1}}));
    EXPECT_EQ(Sequence("ZED ZULU", true), Seq{});
    EXPECT_EQ(Sequence("JOHNNY WALKER", false), (Seq{{6, 1}}));
}

TEST_F(FindPersonTest, FoundPersonIsNotLeftInTheBuffer) {
    std::string text = "ALICE BROWN";
    const PersonMatch m = FindPerson(prog, 1, text, true);
    ASSERT_EQ(m.FoundNumber, 7);
    prog.XCODE = m.FoundNumber;
    GetPerson(prog);
    EXPECT_EQ(GetTrimmed(prog.Primary.Person, person::Name), "ALICE BROWN");
}

TEST_F(FindPersonTest, FailedGetDirectEndsTheSearch) {
    std::string text = "? SMITH";
    ASSERT_EQ(FindPerson(prog, 1, text, true).MatchState, 2);
    CloseDataFiles(prog, false);
    con.screen().Clear();
    const double start = con.Now();
    const PersonMatch m = FindPerson(prog, 2, text, true);
    EXPECT_EQ(m.MatchState, 0);
    EXPECT_EQ(m.FoundNumber, 0);
    EXPECT_TRUE(Shows("error GET DIRECT STAT= 3 "));
    EXPECT_NEAR(con.Now() - start, 3, 0.1);
}

TEST_F(FindPersonTest, NameKeyWordsFollowTheProgram) {
    prog.Last1 = "<";
    prog.Last2 = ">";
    prog.Texts.Set(20, "TER");
    NameKeyWords words = NameKeyWordsOf(prog);
    EXPECT_EQ(BuildNameKey("Jan <de Wit> Ter Horst", words), "DE WIJAN  ");
    EXPECT_EQ(BuildNameKey("Jan Ter Horst", words), "TER HJAN  ");
    // The copying programs always use the square brackets.
    Program split(con, dir, ProgramKind::Sxsplit5);
    split.Last1 = "<";
    split.Last2 = ">";
    words = NameKeyWordsOf(split);
    EXPECT_EQ(BuildNameKey("Jan [de Wit] Horst", words), "DE WIJAN  ");
}

}  // namespace
}  // namespace sx
