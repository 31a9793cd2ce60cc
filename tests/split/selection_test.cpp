// The selection menu's letters on a small family, their combinations, the limits of the
// ancestor table and of the descendant levels, and holes in the person numbers. Every
// selection is copied and the written data set checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "split/selection.h"
#include "split/selection_menu.h"
#include "split_fixture.h"

namespace sx {
namespace {

using testing_split::SplitTest;
using Names = std::vector<std::string>;

// Three generations and the in-laws:
//   GEORGE SMITH (5) x ELLEN BROWN (6), marriage 2: child JOHN SMITH (1)
//   JOHN SMITH (1) x MARY JONES (2), marriage 1: children ANN SMITH (3), PETER SMITH (4)
//   HENRY GRAY (9) x ROSE WHITE (10), marriage 4: child LUCY GRAY (7)
//   PETER SMITH (4) x LUCY GRAY (7), marriage 3: child TOM SMITH (8)
//   ZED LONE (11) stands alone.
DataSetImage SmallFamily() {
    DataSetBuilder b;
    const char* names[] = {"JOHN SMITH", "MARY JONES", "ANN SMITH",  "PETER SMITH", "GEORGE SMITH", "ELLEN BROWN",
                           "LUCY GRAY",  "TOM SMITH",  "HENRY GRAY", "ROSE WHITE",  "ZED LONE"};
    const char sexes[] = "MFFMMFFMMFM";
    for (int i = 0; i < 11; ++i) b.AddPerson(names[i], sexes[i]);
    const auto m1 = b.Marry(1, 2);
    const auto m2 = b.Marry(5, 6);
    const auto m3 = b.Marry(4, 7);
    const auto m4 = b.Marry(9, 10);
    b.AddChild(m1, 3);
    b.AddChild(m1, 4);
    b.AddChild(m2, 1);
    b.AddChild(m3, 8);
    b.AddChild(m4, 7);
    return b.Take();
}

// Husband and wife numbers of the written marriages, in new-number order.
std::vector<std::pair<std::int32_t, std::int32_t>> Couples(const DataSetImage& image) {
    std::vector<std::pair<std::int32_t, std::int32_t>> couples;
    for (const auto& [number, record] : image.marriages)
        couples.emplace_back(GetNumber(record, marriage::Husband), GetNumber(record, marriage::Wife));
    return couples;
}

class SelectionTest : public SplitTest {
protected:
    void SetUp() override { WriteCurrent(SmallFamily()); }
};

TEST_F(SelectionTest, EachLetterSelectsItsPeopleInTheOrderTheyWereReached) {
    struct Case {
        char letter;
        std::string answer;
        Names people;
        std::size_t marriages;
    };
    const Case cases[] = {
        // The person, then the ancestors breadth first.
        {'A', "1", {"JOHN SMITH", "GEORGE SMITH", "ELLEN BROWN"}, 1},
        // Each ancestor with spouses and children.
        {'B', "1", {"JOHN SMITH", "MARY JONES", "ANN SMITH", "PETER SMITH", "GEORGE SMITH", "ELLEN BROWN"}, 2},
        // Descendants depth first, each with the spouses.
        {'D', "1", {"JOHN SMITH", "MARY JONES", "ANN SMITH", "PETER SMITH", "LUCY GRAY", "TOM SMITH"}, 2},
        // As D, and the parents of each spouse (wife before husband).
        {'E', "1",
         {"JOHN SMITH", "MARY JONES", "ANN SMITH", "PETER SMITH", "LUCY GRAY", "ROSE WHITE", "HENRY GRAY", "TOM SMITH"},
         3},
        {'F', "4", {"PETER SMITH", "LUCY GRAY", "TOM SMITH"}, 1},
        // A name of three or more characters is searched (F1 takes the first candidate).
        {'F', "PETER SMITH", {"PETER SMITH", "LUCY GRAY", "TOM SMITH"}, 1},
        // A person without a marriage: F takes the person alone.
        {'F', "11", {"ZED LONE"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " " + c.answer);
        std::filesystem::remove_all(fresh);
        std::filesystem::create_directories(fresh);
        ScriptedConsole console;
        SplitProgram run(console, root);
        console.Type("C\r" + current.string() + "\r" + fresh.string() + "\rY\r");
        console.Type(std::string(1, c.letter) + c.answer + "\r");
        if (c.answer.size() > 2 && c.answer[0] > '9') console.Press(key::F(1));
        console.Type("C");
        EXPECT_EQ(RunSplit(run), SplitOutcome::Copied);
        const DataSetImage written = ReadDataSet(fresh);
        Names names;
        for (const auto& [number, record] : written.people) names.push_back(testing_split::NameOf(record));
        EXPECT_EQ(names, c.people);
        EXPECT_EQ(written.marriages.size(), c.marriages);
        EXPECT_TRUE(CheckDataSet(written).empty());
    }
}

TEST_F(SelectionTest, RangeTakesTheFamilyOfEveryNumber) {
    StartKeys();
    // R: first 5 (the field starts from "1"), last 6 (from the highest number, 11).
    con.Type("R").Press(key::Del).Type("5\r");
    for (int i = 0; i < 2; ++i) con.Press(key::Del);
    con.Type("6\r");
    con.Type("C");
    EXPECT_EQ(Run(), SplitOutcome::Copied);
    EXPECT_EQ(WrittenNames(), (Names{"GEORGE SMITH", "ELLEN BROWN", "JOHN SMITH"}));
    ExpectCleanWrittenSet();
}

TEST_F(SelectionTest, SelectionsCombineAsAUnionInFirstSelectedOrder) {
    ToMenu();
    Select('A', "4");  // 4, 1, 2, 5, 6 and marriages 1, 2
    Select('F', "1");  // adds ANN SMITH only
    Select('A', "4");  // nothing new
    EXPECT_THROW(RunSelectionMenu(prog), ScriptExhausted);  // waits at the menu
    EXPECT_NE(con.screen().Text(20).find("Number of people selected so far is 6    Marriages= 2 "), std::string::npos)
        << con.screen().Text(20);
    // The directories in upper case.
    std::string upper = current.string() + "/";
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(con.screen().Text(22).find("Read from: " + upper), std::string::npos) << con.screen().Text(22);

    Resume();
    EXPECT_EQ(Copy(), SplitOutcome::Copied);
    EXPECT_EQ(WrittenNames(),
              (Names{"PETER SMITH", "JOHN SMITH", "MARY JONES", "GEORGE SMITH", "ELLEN BROWN", "ANN SMITH"}));
    // Marriage 1 (JOHN x MARY, new 1) was reached before marriage 2 (GEORGE x ELLEN, new 2).
    const DataSetImage written = Written();
    EXPECT_EQ(Couples(written), (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 3}, {4, 5}}));
    ExpectCleanWrittenSet();
}

TEST_F(SelectionTest, PromptsRefuseWhatIsNoPerson) {
    StartKeys();
    Select('F', "12");          // above the highest number: beep
    Select('A', "JO");          // two letters are the number 0: beep
    Select('F', "");            // empty: back to the menu
    Select('D', "3");           // no spouse or children
    Select('D', "NOBODY HERE"); // no match: D blanks its prompt and beeps
    con.Type(" ");              // ends the "No match found" wait (and is taken)
    con.Type("X");              // no such letter: beep
    con.Type("C");              // nothing selected yet
    con.Type("Q");
    const int beeps = con.Beeps();
    EXPECT_EQ(Run(), SplitOutcome::Quit);
    EXPECT_GE(con.Beeps() - beeps, 4);
    EXPECT_TRUE(Shows(" Program stopped "));
    // Nothing was written into the NEW files.
    EXPECT_TRUE(Written().people.empty());
    EXPECT_TRUE(prog.Btrieve->Stopped());
}

TEST_F(SelectionTest, DescendantsOfAPersonWithoutMarriageSelectNobody) {
    ToMenu();
    con.screen().Clear();
    EXPECT_FALSE(SelectDescendants(prog, 3, true));
    EXPECT_TRUE(Shows("This person has no spouse or children to print"));
    EXPECT_EQ(prog.Maps.Persons.Count(), 0);
    EXPECT_EQ(prog.Maps.Marriages.Count(), 0);
}

TEST(NumberValue, TakesTheNearestWholeNumber) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"12", 12}, {" 7.6", 8}, {"7.4", 7}, {"3x", 3}, {"1 2", 12}, {"SMITH", 0}, {"", 0}, {"-4", -4}, {".", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(NumberValue(text), value) << text;
}

// The descendant walk's limits: 20 children of the chosen person's marriage, 24 of the
// others, and no visit below level 20.
TEST_F(SplitTest, DescendantsTakeTwentyChildrenOfTheRootAndTwentyOneOfAGrandchildsParents) {
    DataSetBuilder b;
    const auto root = b.AddPerson("ROOT PARENT", 'M');
    const auto wife = b.AddPerson("ROOT WIFE", 'F');
    const auto m = b.Marry(root, wife);
    std::vector<std::int32_t> children;
    for (int i = 1; i <= 21; ++i) {
        children.push_back(b.AddPerson("CHILD" + std::to_string(i) + " ROOT", 'M'));
        b.AddChild(m, children.back());
    }
    const auto inLaw = b.AddPerson("INLAW WIFE", 'F');
    const auto m2 = b.Marry(children[0], inLaw);
    for (int i = 1; i <= 21; ++i) b.AddChild(m2, b.AddPerson("GRAND" + std::to_string(i) + " ROOT", 'F'));
    WriteCurrent(b.Take());

    StartKeys();
    Select('D', std::to_string(root));
    con.Type("C");
    EXPECT_EQ(Run(), SplitOutcome::Copied);
    const Names names = WrittenNames();
    auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_TRUE(has("CHILD20 ROOT"));
    EXPECT_FALSE(has("CHILD21 ROOT"));
    EXPECT_TRUE(has("GRAND21 ROOT"));
    EXPECT_EQ(names.size(), 2u + 20u + 1u + 21u);
    // The root's marriage is written with its 20 selected children.
    const DataSetImage written = Written();
    const std::string& first = written.marriages.at(1);
    EXPECT_NE(GetNumber(first, marriage::Child(19)), 0);
    EXPECT_EQ(GetNumber(first, marriage::Child(20)), 0);
    ExpectCleanWrittenSet();
}

// A children list ends at its first empty slot: a child stored after a gap is not reached
// by the descendant walk (the family of the parents still marks every child slot).
TEST_F(SplitTest, DescendantsStopAtTheFirstEmptyChildSlot) {
    DataSetBuilder b;
    const auto father = b.AddPerson("FATHER GAP", 'M');
    const auto mother = b.AddPerson("MOTHER GAP", 'F');
    const auto m = b.Marry(father, mother);
    b.AddChild(m, b.AddPerson("FIRST GAP", 'M'));
    const auto late = b.AddPerson("LATE GAP", 'F');
    SetNumber(b.Marriage(m), marriage::Child(2), late);
    SetNumber(b.Person(late), person::ParentsMarriage, m);
    WriteCurrent(b.Take());

    ToMenu();
    ASSERT_TRUE(SelectDescendants(prog, father, false));
    EXPECT_EQ(prog.Maps.Persons[late], 0);
    EXPECT_EQ(prog.Maps.Persons.Count(), 3);
    SelectFamily(prog, father);
    EXPECT_NE(prog.Maps.Persons[late], 0);
}

TEST_F(SplitTest, DescendantsStopTwentyLevelsBelowTheChosenPerson) {
    DataSetBuilder b;
    std::int32_t parent = b.AddPerson("GEN0 LINE", 'M');
    for (int g = 1; g <= 22; ++g) {
        const auto wife = b.AddPerson("WIFE" + std::to_string(g - 1) + " LINE", 'F');
        const auto m = b.Marry(parent, wife);
        const auto child = b.AddPerson("GEN" + std::to_string(g) + " LINE", 'M');
        b.AddChild(m, child);
        parent = child;
    }
    WriteCurrent(b.Take());

    StartKeys();
    Select('D', "1");
    con.Type("C");
    EXPECT_EQ(Run(), SplitOutcome::Copied);
    const Names names = WrittenNames();
    auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    // Generations 1-19 are visited (levels 2-20); the wife of generation 19 is marked when
    // that generation is expanded, but generation 20 (level 21) is never visited.
    EXPECT_TRUE(has("GEN19 LINE"));
    EXPECT_TRUE(has("WIFE19 LINE"));
    EXPECT_FALSE(has("GEN20 LINE"));
    EXPECT_EQ(names.size(), 40u);
    ExpectCleanWrittenSet();
}

TEST_F(SplitTest, AncestorsWithPedigreeCollapseAreEachTakenOnce) {
    // Twelve generations above ROOT, each couple the children of the couple above: 2^12
    // lines of descent, but only 24 different ancestors. Every one of them is selected,
    // once, in breadth-first order, and the limit is not reached.
    constexpr int kGenerations = 12;
    DataSetBuilder b;
    const std::int32_t root = b.AddPerson("ROOT COLLAPSE", 'M');
    Names expected{"ROOT COLLAPSE"};
    std::vector<std::int32_t> children{root};
    for (int g = 1; g <= kGenerations; ++g) {
        const std::string husband = "HUSBAND " + std::to_string(g), wife = "WIFE " + std::to_string(g);
        const std::int32_t h = b.AddPerson(husband, 'M'), w = b.AddPerson(wife, 'F');
        const std::int32_t m = b.Marry(h, w);
        for (const std::int32_t child : children) b.AddChild(m, child);
        children = {h, w};
        expected.push_back(husband);
        expected.push_back(wife);
    }
    WriteCurrent(b.Take());

    ToMenu();
    SelectAncestors(prog, root, false);
    EXPECT_FALSE(Shows("hit the limit"));
    EXPECT_EQ(Copy(), SplitOutcome::Copied);
    EXPECT_EQ(WrittenNames(), expected);
    ExpectCleanWrittenSet();
}

TEST_F(SplitTest, AnAncestryLoopEndsByItself) {
    // 1's parents are 2 and 3, and 2's parents are 1 and 3.
    DataSetBuilder b;
    b.AddPerson("ONE LOOP", 'M');
    b.AddPerson("TWO LOOP", 'M');
    b.AddPerson("THREE LOOP", 'F');
    b.AddChild(b.Marry(2, 3), 1);
    b.AddChild(b.Marry(1, 3), 2);
    WriteCurrent(b.Take());

    ToMenu();
    SelectAncestors(prog, 1, true);
    EXPECT_FALSE(Shows("hit the limit"));
    EXPECT_EQ(Copy(), SplitOutcome::Copied);
    // With families: ONE, his wife THREE (marriage 1 x 3), their child TWO.
    EXPECT_EQ(WrittenNames(), (Names{"ONE LOOP", "THREE LOOP", "TWO LOOP"}));
}

TEST_F(SplitTest, AncestorTableStopsAtTwoThousandDifferentAncestors) {
    // A line of 2,100 fathers: the table stops once it holds more than 2,000 people.
    DataSetBuilder b;
    std::int32_t child = b.AddPerson("SON 0", 'M');
    for (int g = 1; g <= 2100; ++g) {
        const std::int32_t father = b.AddPerson("FATHER " + std::to_string(g), 'M');
        b.AddChild(b.Marry(father, 0), child);
        child = father;
    }
    WriteCurrent(b.Take());

    ToMenu();
    SelectAncestors(prog, 1, false);
    EXPECT_TRUE(Shows(" hit the limit of 2000 ancestors  "));
    EXPECT_EQ(Copy(), SplitOutcome::Copied);
    const Names names = WrittenNames();
    ASSERT_EQ(names.size(), kAncestorLimit + 1);
    EXPECT_EQ(names.back(), "FATHER 2000");
}

TEST_F(SplitTest, AHoleInTheNumbersKeepsItsNewNumber) {
    DataSetBuilder b;
    b.AddPerson("ONE HOLE", 'M', 1);
    b.AddPerson("TWO HOLE", 'F', 2);
    b.AddPerson("THREE HOLE", 'M', 3);
    b.AddPerson("FIVE HOLE", 'F', 5);
    WriteCurrent(b.Take());

    StartKeys();
    // R 1..5: the hole at 4 is marked and passed over by the copy.
    con.Type("R\r\r");
    con.Type("C");
    EXPECT_EQ(Run(), SplitOutcome::Copied);
    const DataSetImage written = Written();
    std::vector<std::int32_t> numbers;
    for (const auto& [number, record] : written.people) numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3, 5}));
    EXPECT_EQ(testing_split::NameOf(written.people.at(5)), "FIVE HOLE");
    ExpectCleanWrittenSet();
}

}  // namespace
}  // namespace sx
