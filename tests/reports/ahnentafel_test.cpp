// The ahnentafel report's edge cases: generations and headings, marriages, the index
// limit, message lines and included files, cancelling, the person prompt, and a data set
// in which a person is his own ancestor.
#include "reports/ahnentafel.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "report_fixture.h"
#include "reports/ahnentafel_settings.h"

namespace sx {
namespace {

using testing_reports::Answers;
using testing_reports::FamilyBuilder;
using testing_reports::ReadBytes;
using testing_reports::WriteBytes;

// The report's lines (split at CR LF; the form feed stays at the start of its line).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Answers for a plain report on a text file: no print codes, no margin, width 80, no page
// numbers.
Answers Plain() {
    Answers a;
    a.size = "U";
    a.margin = "0";
    a.pageNumbers = "N";
    return a;
}

class AhnentafelTest : public testing_reports::ReportTest {};

TEST_F(AhnentafelTest, PersonWithoutParentsGivesOneParagraphAndNoHeadingOrIndex) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Write(prog);
    Answers a;  // defaults: compressed print, margin 5, page numbers from page 1
    QueueReport("1", a);
    Run(AhnentafelReport);
    EXPECT_EQ(ReportText(), std::string("\x0f\0\0\0\0\0\0", 7) + "     1. John Smith\r\n \r\n\f");
    EXPECT_FALSE(Shows(prog.Texts.Text(206)));  // one page: no index
}

TEST_F(AhnentafelTest, MotherOnlyGivesOneThenThreeUnderParents) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(3, "Mary Jones", 'F');
    f.Parents(1, 0, 3);
    f.Write(prog);
    QueueReport("1", Plain());
    Run(AhnentafelReport);
    EXPECT_EQ(ReportText(), "1. John Smith\r\n \r\nParents\r\n\r\n3. Mary Jones\r\n \r\n\f");
}

TEST_F(AhnentafelTest, HeadingsOfTwentySixGenerations) {
    // A line of fathers: person g is the father of person g - 1, ahnentafel number 2^(g-1).
    FamilyBuilder f;
    for (int g = 1; g <= 27; ++g) f.Person(g, "Father" + std::to_string(g) + " Line");
    for (int g = 1; g < 27; ++g) f.Parents(g, g + 1, 0);
    f.Write(prog);
    prog.Destination = 'B';
    QueueReport("1", Answers{});
    Run(AhnentafelReport);

    std::vector<std::string> headings;
    const std::vector<std::string> lines = Lines(ReportText());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].ends_with("Parents")) {
            headings.push_back(lines[i]);
            ASSERT_LT(i + 2, lines.size());
            EXPECT_EQ(lines[i + 1], "");
            EXPECT_TRUE(lines[i + 2].starts_with(std::to_string(1LL << headings.size()) + ". Father")) << lines[i + 2];
        }
    }
    ASSERT_EQ(headings.size(), 26u);
    EXPECT_EQ(headings[0], "Parents");
    EXPECT_EQ(headings[1], "Grand Parents");
    EXPECT_EQ(headings[2], "Great Grand Parents");
    EXPECT_EQ(headings[4], "Great Great Great Grand Parents");
    EXPECT_EQ(headings[5], "4th Great Grand Parents");  // generation 7, numbers 64-127
    EXPECT_EQ(headings[21], "20th Great Grand Parents");
    EXPECT_EQ(headings[22], "21st Great Grand Parents");
    EXPECT_EQ(headings[23], "22nd Great Grand Parents");
    EXPECT_EQ(headings[24], "23rd Great Grand Parents");
    EXPECT_EQ(headings[25], "24th Great Grand Parents");
}

TEST_F(AhnentafelTest, WithoutRelationshipsGenerationsAreSeparatedByHyphens) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(2, "Will Smith");
    f.Person(4, "Tom Smith");
    f.Parents(1, 2, 0);
    f.Parents(2, 4, 0);
    f.Write(prog);
    Answers a = Plain();
    a.relationships = "n";
    a.margin = "3";
    a.width = "40";
    QueueReport("1", a);
    Run(AhnentafelReport);
    const std::string rule = "   " + std::string(40, '-') + "\r\n";
    EXPECT_EQ(ReportText(), "   1. John Smith\r\n \r\n" + rule + "   2. Will Smith\r\n \r\n" + rule +
                                "   4. Tom Smith\r\n \r\n\f");
}

TEST_F(AhnentafelTest, MarriagesOfWomenAndMen) {
    FamilyBuilder f;
    f.Person(1, "Alice Ward", 'F');
    f.Person(10, "Bob Green");
    f.Marry(10, 1, "1820");
    f.Person(2, "Ed Ward");
    f.Person(3, "Carol Hill", 'F');
    f.Person(11, "Dan Hill");
    f.Marry(11, 3, "1790", "Salem");
    f.Parents(1, 2, 3);  // Carol's second marriage, to Ed, without date or place
    f.Write(prog);
    QueueReport("1", Plain());
    Run(AhnentafelReport);
    const std::vector<std::string> lines = Lines(ReportText());
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "1. Alice Ward");  // a woman's only marriage is told with her husband
    EXPECT_EQ(lines[4], "2. Ed Ward m. Carol Hill.");
    EXPECT_EQ(lines[6], "3. Carol Hill m. (1) 1790, in Salem, Dan Hill, m. (2) Ed Ward.");
}

TEST_F(AhnentafelTest, SpousesThatAreMissingVacantOrNotUsedAreLeftOut) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(2, "**VACANT** wife", 'F');
    f.Person(3, "NOT USED  any more", 'F');
    f.Person(4, "Ann Lee", 'F');
    f.Marry(1, 2);
    f.Marry(1, 3);
    f.Marry(1, 99);  // no such person
    f.Marry(1, 4, "1850");
    f.Died(1, "1890");
    f.Write(prog);
    QueueReport("1", Plain());
    Run(AhnentafelReport);
    EXPECT_EQ(Lines(ReportText())[0], "1. John Smith m. (4) 1850, Ann Lee.  John died 1890.");
}

TEST_F(AhnentafelTest, OccupationWithAnEmptyAbbreviationAndCodeNumbers) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Born(1, "1801");
    f.Occupation(1, "Smith");
    f.Died(1, "1860");
    f.Person(2, "Ann Lee", 'F');
    f.Marry(1, 2, "1830");
    f.Write(prog);
    prog.Othr5 = "Trade:     ";
    prog.NUMBR = '$';
    Answers a = Plain();
    a.codes = "Y";
    a.occupation = "Y";
    a.abbreviation = " ";  // blanked: no abbreviation
    QueueReport("1", a);
    Run(AhnentafelReport);
    EXPECT_TRUE(Shows("Use what abbreviation for Trade:     ? "));
    EXPECT_EQ(Lines(ReportText())[0], "1. John Smith $1 b. 1801, Smith,  m. 1830, Ann Lee $2.  John died 1860.");
}

// A report of two pages for a data set whose highest person number is given.
class AhnentafelIndexLimitTest : public testing_reports::ReportTest {
protected:
    void RunTwoPages(std::int32_t highest) {
        FamilyBuilder f;
        for (const std::int32_t n : {1, 2, 3}) {
            f.Person(n, n == 3 ? "Ann Lee" : "John Smith", n == 3 ? 'F' : 'M');
            f.Born(n, "3 MAR 1801", "Boston");
            f.Died(n, "1860", "Boston");
        }
        f.Parents(1, 2, 3);
        f.Person(highest, "Last Person");
        f.Write(prog);
        Answers a;
        a.lines = "10";
        a.width = "20";
        QueueReport("1", a);
        if (highest <= kIndexPersonLimit) con.When(prog.Texts.Text(206), {"N"});
        Run(AhnentafelReport);
        EXPECT_TRUE(Contains(ReportText(), "- 1-")) << ReportText();
    }
};

TEST_F(AhnentafelIndexLimitTest, At7500PeopleTheIndexIsOffered) {
    RunTwoPages(7500);
    EXPECT_FALSE(Shows("This version will not print an index"));
    ASSERT_EQ(prog.PageTable.size(), 7501u);
    EXPECT_EQ(prog.PageTable[1][0], 1);
    EXPECT_EQ(prog.PageTable[1][1], 0);
    // Ann is named with her husband on page 1 and has her own paragraph on page 2.
    EXPECT_EQ(prog.PageTable[3][0], 1);
    EXPECT_EQ(prog.PageTable[3][1], 2);
}

TEST_F(AhnentafelIndexLimitTest, Above7500PeopleNoPageTableAndNoIndex) {
    RunTwoPages(7501);
    EXPECT_TRUE(Shows("This version will not print an index since you have over 7500 names"));
    EXPECT_FALSE(Shows(prog.Texts.Text(206)));
    for (const auto& row : prog.PageTable) ASSERT_EQ(row[0], 0);
}

TEST_F(AhnentafelTest, WordLongerThanTheRoomIsCutAtTheWidth) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Message(1, 1, "Abcdefghijklmnopqrstuvwxyz0123456789 end");
    f.Write(prog);
    Answers a = Plain();
    a.messages = "A";
    a.width = "30";
    QueueReport("1", a);
    Run(AhnentafelReport);
    const std::vector<std::string> lines = Lines(ReportText());
    ASSERT_GE(lines.size(), 3u);
    // No blank between columns 21 and 31: the line is cut after 30 characters.
    EXPECT_EQ(lines[0], "1. John Smith. Abcdefghijklmno");
    EXPECT_EQ(lines[1], "pqrstuvwxyz0123456789 end");
}

TEST_F(AhnentafelTest, MessageLineModes) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Died(1, "1860");
    f.Message(1, 1, "*Starred line");
    f.Message(1, 2, "Plain line");
    f.Message(1, 3, "#Hidden line");
    f.Message(1, 4, "$$LIST.TXT");
    f.Write(prog);
    WriteBytes(dir / "LIST.TXT", "  first   \r\n\r\nsecond\n");
    struct Case {
        const char* mode;
        std::string expected;
    };
    const Case cases[] = {
        {"N", "1. John Smith d. 1860.\r\n \r\n\f"},
        {"A", "1. John Smith d. 1860.  Starred line Plain line first    second\r\n \r\n\f"},
        {"*", "1. John Smith d. 1860.  Starred line\r\n \r\n\f"},
        {"U", "1. John Smith d. 1860.\r\nStarred line\r\nPlain line\r\n  first\r\n\r\nsecond\r\n \r\n\f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::filesystem::remove(ReportPath());
        Answers a = Plain();
        a.messages = c.mode;
        QueueReport("1", a);
        Run(AhnentafelReport);
        EXPECT_EQ(ReportText(), c.expected);
    }
}

TEST_F(AhnentafelTest, IncludedFilesThatAreMissingOrNotPlainFilesAreReported) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Message(1, 1, "$$NOFILE.TXT");
    f.Message(1, 2, "$$/dev/zero");
    f.Message(1, 3, "$$SUBDIR");
    f.Write(prog);
    std::filesystem::create_directory(dir / "SUBDIR");
    Answers a = Plain();
    a.messages = "A";
    QueueReport("1", a);
    const int beeps = con.Beeps();
    Run(AhnentafelReport);
    EXPECT_EQ(con.Beeps() - beeps, 3);
    EXPECT_TRUE(Shows("Error trying to open textfile called: SUBDIR"));
    EXPECT_EQ(ReportText(), "1. John Smith.\r\n \r\n\f");
}

TEST_F(AhnentafelTest, IncludedFileTooLongIsCutAt8900) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Message(1, 1, "$$LONG.TXT");
    f.Write(prog);
    std::string text;
    for (int i = 0; i < 300; ++i) text += std::string(49, 'x') + "\r\n";
    WriteBytes(dir / "LONG.TXT", text);
    Answers a = Plain();
    a.messages = "A";
    a.width = "9999";
    QueueReport("1", a);
    Run(AhnentafelReport);
    EXPECT_TRUE(Shows("Text file too long for this version"));
    const std::vector<std::string> lines = Lines(ReportText());
    ASSERT_GE(lines.size(), 1u);
    // "1. John Smith." and two blanks, then whole lines of 50 while they end before 8900.
    EXPECT_EQ(lines[0].size(), 15u + 177u * 50u - 1u);
}

TEST_F(AhnentafelTest, EscBetweenParagraphsCancelsThePrintout) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Write(prog);
    QueueReport("1", Plain());
    con.When("Show Occupation:?", {key::Esc});
    Run(AhnentafelReport);
    EXPECT_EQ(ReportText(), "\r\nPRINTOUT CANCELLED");
}

TEST_F(AhnentafelTest, PersonChosenByName) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(2, "Mary Jones", 'F');
    f.Write(prog);
    QueueReport("MARY JONES", Plain(), {key::F(1)});
    Run(AhnentafelReport);
    EXPECT_EQ(ReportText(), "1. Mary Jones\r\n \r\n\f");
}

TEST_F(AhnentafelTest, PersonNumbersOutOfRangeBeepAndEndTheReport) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(2, "Mary Jones", 'F');
    f.Write(prog);
    for (const char* answer : {"3", "0", "AB", "-1"}) {
        SCOPED_TRACE(answer);
        const int beeps = con.Beeps();
        con.Press(key::Enter).Type(answer).Press(key::Enter);
        Run(AhnentafelReport);
        EXPECT_EQ(con.Beeps() - beeps, 1);
        EXPECT_EQ(ReportText(), "");
    }
    // An empty answer goes back without a beep.
    const int beeps = con.Beeps();
    con.Press(key::Enter).Press(key::Enter);
    Run(AhnentafelReport);
    EXPECT_EQ(con.Beeps(), beeps);
}

TEST_F(AhnentafelTest, PersonWhoIsHisOwnGrandfatherEndsTheLineWithAMessage) {
    // John's father Bob is John's son as well: John is his own grandfather.
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(2, "Bob Smith");
    f.Person(3, "Ann Lee", 'F');
    f.Person(4, "Eve Green", 'F');
    f.Parents(1, 2, 3);
    f.Parents(2, 1, 4);
    f.Write(prog);
    // The message stands while the gathering waits; the settings screen clears it.
    con.When("Loop in the data: person 1 John Smith", {});
    QueueReport("1", Plain());
    Run(AhnentafelReport);
    EXPECT_FALSE(con.TriggersLeft());
    // John is listed where the loop meets him (number 4), and the line ends there.
    EXPECT_EQ(ReadBytes(dir / "SXTEMPAH.DAT").size(), 5u * 17u);
    const std::vector<std::string> lines = Lines(ReportText());
    std::vector<std::string> paragraphs;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') paragraphs.push_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(paragraphs, (std::vector<std::string>{"1.", "2.", "3.", "4.", "5."}));
}

TEST_F(AhnentafelTest, ParentNumberTooLongForTheWorkFileIsNotFollowed) {
    // The work file keeps six digits of a person number: 1000002 would come back as
    // 100000 and print another person.
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(100000, "Wrong Person");
    f.Person(1000002, "Big Number", 'F');
    f.Person(2, "Bob Smith");
    f.Parents(1, 2, 1000002);
    f.Write(prog);
    con.When("Person number 1000002 is too high for this report.", {});
    QueueReport("1", Plain());
    Run(AhnentafelReport);
    EXPECT_FALSE(con.TriggersLeft());
    const std::string text = ReportText();
    EXPECT_TRUE(Contains(text, "2. Bob Smith"));
    EXPECT_FALSE(Contains(text, "Wrong Person"));
    EXPECT_EQ(ReadBytes(dir / "SXTEMPAH.DAT").size(), 2u * 17u);
}

TEST_F(AhnentafelTest, AncestorOnTwoLinesIsListedOncePerNumberWithoutALoopMessage) {
    // Cousins married: Bob's father and Ann's father are the same man.
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(2, "Bob Smith");
    f.Person(3, "Ann Lee", 'F');
    f.Person(4, "Tom Smith");
    f.Person(5, "Sue Lee", 'F');
    f.Person(6, "Old Smith");
    f.Parents(1, 2, 3);
    f.Parents(2, 4, 0);
    f.Parents(3, 0, 5);
    f.Parents(4, 6, 0);
    f.Parents(5, 6, 0);
    f.Write(prog);
    QueueReport("1", Plain());
    Run(AhnentafelReport);
    EXPECT_FALSE(Shows("Loop in the data"));
    const std::string text = ReportText();
    EXPECT_TRUE(Contains(text, "8. Old Smith\r\n"));
    EXPECT_TRUE(Contains(text, "14. Old Smith\r\n"));
}

TEST_F(AhnentafelTest, LoopThroughBothParentsFinishesInBoundedTimeAndSpace) {
    // John's father Bob and his mother Ann are both children of John and Eve. Without the
    // check every generation would double the Johns until the numbers pass 1,000,000,000.
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(2, "Bob Smith");
    f.Person(3, "Ann Smith", 'F');
    f.Person(4, "Eve Green", 'F');
    f.Parents(1, 2, 3);
    const std::int32_t johnAndEve = f.Marry(1, 4);
    f.Child(johnAndEve, 2);
    f.Child(johnAndEve, 3);
    f.Write(prog);
    prog.Destination = 'B';
    con.When("Loop in the data: person 1 John Smith", {});
    QueueReport("1", Answers{});
    Run(AhnentafelReport);
    EXPECT_FALSE(con.TriggersLeft());
    // 1 John, 2 Bob, 3 Ann, 4 John, 5 Eve, 6 John, 7 Eve.
    EXPECT_EQ(ReadBytes(dir / "SXTEMPAH.DAT").size(), 7u * 17u);
    const std::string text = ReportText();
    EXPECT_TRUE(Contains(text, "\r\n4. John Smith m. Eve Green.\r\n"));
    EXPECT_TRUE(Contains(text, "\r\n7. Eve Green\r\n"));
    EXPECT_FALSE(Contains(text, "8."));
}

TEST_F(AhnentafelTest, RingOfFathersIsFollowedOnceAround) {
    FamilyBuilder f;
    for (int g = 1; g <= 10; ++g) f.Person(g, "Man" + std::to_string(g) + " Ring");
    for (int g = 1; g <= 10; ++g) f.Parents(g, g == 10 ? 1 : g + 1, 0);
    f.Write(prog);
    prog.Destination = 'B';
    QueueReport("1", Answers{});
    Run(AhnentafelReport);
    EXPECT_EQ(ReadBytes(dir / "SXTEMPAH.DAT").size(), 11u * 17u);
    EXPECT_TRUE(Contains(ReportText(), "\r\n1024. Man1 Ring\r\n"));
}

TEST_F(AhnentafelTest, PrinterPagesWithPauses) {
    FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(2, "Will Smith");
    f.Person(4, "Tom Smith");
    f.Parents(1, 2, 0);
    f.Parents(2, 4, 0);
    f.Write(prog);
    prog.Destination = 'P';
    prog.Pause = 1;
    Answers a;
    a.size = "U";
    a.margin = "0";
    a.lines = "10";
    a.pageNumbers = "N";
    QueueReport("1", a);
    con.When("Insert next page and push <enter> ", {key::Enter});
    Run(AhnentafelReport);
    // The tenth line ends the page: a line end and a form feed, then the pause; the last
    // page ends with the form feed alone.
    EXPECT_EQ(ReadBytes(dir / "LPT1.PRN"),
              "1. John Smith\r\n \r\nParents\r\n\r\n2. Will Smith\r\n \r\nGrand Parents\r\n\r\n"
              "4. Tom Smith\r\n \r\n\r\n\f\f");
}

}  // namespace
}  // namespace sx
