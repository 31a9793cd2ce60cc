// The sorted name index: index forms, index lines, the sort, and the printing in columns.
#include "reports/name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/report_channel.h"

#include "report_fixture.h"

namespace sx {
namespace {

using testing_reports::ReadBytes;
using testing_reports::WriteBytes;

// Strips trailing blanks only; a text that is empty or all blanks gives the empty string, since
// find_last_not_of returns npos. The form cases compare this way because the forms carry field
// padding.
std::string Trimmed(const std::string& text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

TEST(IndexFormTest, DocumentedNames) {
    const NameKeyWords words = DefaultNameKeyWords();
    struct Case {
        const char* name;
        const char* form;
    };
    const Case cases[] = {
        {"John Smith III", "Smith, John III"},
        {"Anna van Dyke", "van Dyke, Anna"},
        {"van Dyke", "Dyke, van"},            // a prefix word that starts the name stays behind
        {"[Smith] John", "Smith, John"},
        {"John [Smith] Jr", "Smith, John Jr"},
        {"Mary [de la Cruz]", "de la Cruz, Mary "},
        {"[Wang]", "Wang "},
        {"John Henry Smith", "Smith, John Henry"},
        {"JOHN SMITH, JR.", "SMITH, JOHN JR."},  // the comma after the surname is dropped
        {"A SMITH", "SMITH, A"},                   // blank at position 2: no suffix test
        {"Smith", "Smith"},                        // one word: unchanged
        {"John Smith IVY", "IVY, John Smith"},
        {"John Smith IV", "Smith, John IV"},
    };
    // The name is streamed with a failure, so a mismatch shows which case failed.
    for (const Case& c : cases) {
        EXPECT_EQ(Trimmed(IndexForm(c.name, words)), Trimmed(c.form)) << c.name;
    }
    // The form keeps what followed the surname in the 40-character field.
    EXPECT_EQ(IndexForm("John Smith III", words), "Smith, John III" + std::string(26, ' '));
    // A bracketed surname gives a form that ends in a single blank, with no field padding, unlike
    // the 41-character form above (15 + 26 blanks).
    EXPECT_EQ(IndexForm("Mary [de la Cruz]", words), "de la Cruz, Mary ");
}

// IndexLine puts the name first, fills with dot leaders, and right-aligns the pages so the line is
// always 35 characters long.
TEST(IndexLineTest, PagesEndInColumn35) {
    const std::string two = IndexLine("Smith, John", 3, 12);
    EXPECT_EQ(two, "Smith, John . . . . . . . . . 3, 12");
    ASSERT_EQ(two.size(), 35u);
    const std::string one = IndexLine("Smith, John", 127, 0);
    EXPECT_EQ(one, "Smith, John . . . . . . . . . . 127");
    EXPECT_EQ(IndexLine("Brown, Ann", 1, 0), "Brown, Ann  . . . . . . . . . . . 1");

    // The room: 34 less the digits of a, less the digits of b and 2 when there is a b.
    EXPECT_EQ(IndexNameRoom(3, 0), 33);
    // 34 - 1 digit - 2 digits - 2 = 29, which is why "Smith, John" (11 characters) gets nine dot
    // pairs before "3, 12".
    EXPECT_EQ(IndexNameRoom(3, 12), 29);
    // 34 - 3 - 4 - 2 = 25.
    EXPECT_EQ(IndexNameRoom(100, 1000), 25);
    // A name that fills its room keeps one blank before the pages.
    const std::string full(29, 'x');
    // 29 + " 3, 12" = 35, so the name ends at its room and no dots are left.
    EXPECT_EQ(IndexLine(full, 3, 12), full + " 3, 12");
    // A longer name is overwritten by the pages.
    EXPECT_EQ(IndexLine(std::string(40, 'y'), 3, 0), std::string(33, 'y') + " 3");
}

// CutIndexForm keeps the longest prefix within the room that ends before a blank. The first case
// has 29 characters up to "Elizabeth An" and is cut back to the blank after "Elizabeth" (26
// characters). A form with no blank inside the room is cut at the room (20), and a form that fits
// stays as it is.
TEST(IndexLineTest, MarkedNamesLongerThanTheRoomAreCutAtABlank) {
    EXPECT_EQ(CutIndexForm("de la Cruz, Mary Elizabeth Anne Louise", 29), "de la Cruz, Mary Elizabeth");
    EXPECT_EQ(CutIndexForm("Abcdefghijklmnopqrstuvwxyz, Mary", 20), "Abcdefghijklmnopqrst");
    EXPECT_EQ(CutIndexForm("Short, Name", 29), "Short, Name");
}

// The command line is the program name, then the unsorted and sorted files under the data path,
// each set off by two blanks, then the switches.
TEST(IndexLineTest, SortCommandLineNamesBothFiles) {
    EXPECT_EQ(SortCommandLine("C:\\SX\\"), "DIDOD  C:\\SX\\SXINDEX1.DTA  C:\\SX\\SXINDEX2.DTA  /C /+1,30");
}

class NameIndexTest : public testing_reports::ReportTest {
protected:
    // Writes index lines, 37 bytes each, into the sorted file.
    void WriteSorted(int count) {
        // Each line is 35 characters plus CRLF. The names are Name001, Name002 and so on, so their
        // text order is the same as their number order.
        std::string text;
        for (int i = 1; i <= count; ++i) text += IndexLine("Name" + Number(i), i, 0) + "\r\n";
        WriteBytes(dir / kIndexFileSorted, text);
    }
    // Zero-pads to three digits (7 gives "007"); a number of four or more digits is left as it is,
    // because the pad length is clamped to zero.
    static std::string Number(int i) {
        std::string s = std::to_string(i);
        return std::string(3 - std::min<std::size_t>(3, s.size()), '0') + s;
    }
    // Answers Y to print, Enter for the file name, and the column question (language text 214)
    // when it appears, then runs the print mode.
    void PrintOnly(const std::vector<std::string>& columnAnswer = {key::Enter}) {
        con.Type("Y").Press(key::Enter);  // print now; the file name
        con.When(prog.Texts.Text(214), columnAnswer);
        Run([](Aa5Program& p) { SortedNameIndex(p, 'P'); });
    }
    static std::string Blank35() { return std::string(35, ' '); }
};

// The sort ignores case and keeps equal names in input order. The two "smith, b" lines stay as
// they came, page 2 before page 1, which shows the pages are not part of the key. A missing input
// file makes the sort fail.
TEST_F(NameIndexTest, SortIsByTheNameWithoutRegardToCaseAndStable) {
    const std::string lines = "smith, b . . . . . . . . . . . . . 2\r\n"
                              "Brown, Ann  . . . . . . . . . . . 1\r\n"
                              "SMITH, A . . . . . . . . . . . . . 9\r\n"
                              "Smith, b . . . . . . . . . . . . . 1\r\n";
    WriteBytes(dir / "IN.DTA", lines);
    std::string error;
    ASSERT_TRUE(SortIndexFile(dir / "IN.DTA", dir / "OUT.DTA", error)) << error;
    EXPECT_EQ(ReadBytes(dir / "OUT.DTA"), "Brown, Ann  . . . . . . . . . . . 1\r\n"
                                          "SMITH, A . . . . . . . . . . . . . 9\r\n"
                                          "smith, b . . . . . . . . . . . . . 2\r\n"
                                          "Smith, b . . . . . . . . . . . . . 1\r\n");
    EXPECT_FALSE(SortIndexFile(dir / "MISSING.DTA", dir / "OUT.DTA", error));
}

// Each page starts with four line ends. Each row is indented 6 blanks, with 3 blanks between two
// columns of 55. Page 1 holds entries 1-55 and 56-110; page 2 holds 111 in its first left cell,
// and every other cell there is blank (left = 110 + 1 + r, right = left + 55 > 111).
TEST_F(NameIndexTest, TwoColumnsOf55RowsAnd111LinesMakeTwoPages) {
    WriteSorted(111);
    PrintOnly();
    const std::string out = ReportText();
    const std::string codes("\x12\0\0\0\0\0\0", 7);
    ASSERT_TRUE(out.starts_with(codes));
    std::string expected = codes;
    for (int page = 0; page < 2; ++page) {
        expected += "\r\n\r\n\r\n\r\n";
        for (int r = 0; r < 55; ++r) {
            const int left = page * 110 + 1 + r;
            const auto entry = [&](int i) { return i <= 111 ? IndexLine("Name" + Number(i), i, 0) : Blank35(); };
            expected += "      " + entry(left) + "   " + entry(left + 55) + "\r\n";
        }
        expected += "\f";
    }
    EXPECT_EQ(out, expected);
}

TEST_F(NameIndexTest, ThreeColumnsInCompressedPrint) {
    WriteSorted(3);
    PrintOnly({"C"});
    const std::string out = ReportText();
    const std::string codes("\x0f\0\0\0\0\0\0", 7);
    ASSERT_TRUE(out.starts_with(codes + "\r\n\r\n\r\n\r\n"));
    // The slice skips the codes and four CRLFs (8 bytes), then takes one row of 131 bytes: a
    // 12-blank indent, three 35-character cells with 6 blanks between them, and CRLF.
    const std::string first = out.substr(codes.size() + 8, 12 + 35 + 6 + 35 + 6 + 35 + 2);
    EXPECT_EQ(first, std::string(12, ' ') + IndexLine("Name001", 1, 0) + std::string(6, ' ') + Blank35() +
                         std::string(6, ' ') + Blank35() + "\r\n");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 1);
}

// With no sorted file the print still gives one page of 55 rows of 79 blanks (6 + 35 + 3 + 35),
// and the sorted file exists afterwards.
TEST_F(NameIndexTest, MissingSortedFilePrintsOnePageOfBlankRows) {
    PrintOnly();
    const std::string out = ReportText();
    std::string expected("\x12\0\0\0\0\0\0", 7);
    expected += "\r\n\r\n\r\n\r\n";
    for (int r = 0; r < 55; ++r) expected += std::string(6 + 35 + 3 + 35, ' ') + "\r\n";
    EXPECT_EQ(out, expected + "\f");
    EXPECT_TRUE(std::filesystem::exists(dir / kIndexFileSorted));
}

TEST_F(NameIndexTest, AnswersThatStopThePrinting) {
    WriteSorted(3);
    // Not "Y" at the first question: nothing is opened.
    con.Type("n");
    Run([](Aa5Program& p) { SortedNameIndex(p, 'P'); });
    EXPECT_FALSE(std::filesystem::exists(ReportPath()));

    // A column answer other than R, C, 2 or 3: a beep and back.
    const int beeps = con.Beeps();
    PrintOnly({"x"});
    // The wrong column answer beeps once and writes no report text.
    EXPECT_EQ(con.Beeps() - beeps, 1);
    EXPECT_EQ(ReportText(), "");

    // Esc before a row cancels with language text 69.
    con.Type("Y").Press(key::Enter);
    con.When(prog.Texts.Text(214), {key::Enter}).When("Printing", {key::Esc});
    Run([](Aa5Program& p) { SortedNameIndex(p, 'P'); });
    EXPECT_TRUE(Shows(prog.Texts.Text(69)));
}

// On the screen the run must meet both language texts 214 and 60. TriggersLeft being false shows
// every queued answer was used.
TEST_F(NameIndexTest, OnTheScreenEachPageWaitsForALine) {
    WriteSorted(3);
    prog.Destination = 'D';
    con.Type("Y");
    con.When(prog.Texts.Text(214), {key::Enter}).When(prog.Texts.Text(60), {key::Enter});
    Run([](Aa5Program& p) { SortedNameIndex(p, 'P'); });
    EXPECT_FALSE(con.TriggersLeft());
}

// Only people with a page entry go into the index, and the vacant person is left out even though
// he has one. Zed Brown has no entry, and his {0,0} entry keeps him out. The bracketed surname
// moves to the front of the form.
TEST_F(NameIndexTest, BuildModeWritesSortsAndPrints) {
    testing_reports::FamilyBuilder f;
    f.Person(1, "John Smith");
    f.Person(2, "anna [de la Cruz] Lopez", 'F');
    f.Person(3, "**VACANT**");
    f.Person(4, "Zed Brown");
    f.Write(prog);
    const std::string smith = IndexLine("Smith, John", 1, 3);
    const std::string cruz = IndexLine("de la Cruz, anna Lopez", 2, 0);

    for (const bool sort : {false, true}) {
        SCOPED_TRACE(sort);
        // The table is rebuilt each pass because a sorting pass leaves it with 2000 entries
        // (checked below). Without the rebuild, the later pass would start from a different table.
        prog.PageTable.assign(7501, {0, 0});
        prog.PageTable[1] = {1, 3};
        prog.PageTable[2] = {2, 0};
        prog.PageTable[3] = {2, 0};  // vacant: left out
        con.Press(key::Enter);       // the report's file name
        ReportChannel channel;
        ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
        // Text 206 is answered y. Text 212 gets Enter to sort or N to skip the sort, and only the
        // sorting pass then meets the column question.
        con.When(prog.Texts.Text(206), {"y"}).When(prog.Texts.Text(212), {sort ? key::Enter : "N"});
        if (sort) con.When(prog.Texts.Text(214), {key::Enter});
        Run([&](Aa5Program& p) { SortedNameIndex(p, 'B', &channel); });
        CloseReportChannel(prog, channel);

        EXPECT_EQ(ReadBytes(dir / kIndexFileUnsorted), smith + "\r\n" + cruz + "\r\n");
        EXPECT_TRUE(Shows("DIDOD  " + prog.DataPath + kIndexFileUnsorted + "  "));
        EXPECT_EQ(std::filesystem::exists(dir / kIndexFileSorted), sort);
        if (sort) {
            // Sorted without regard to case, "de la Cruz" comes before "Smith".
            EXPECT_EQ(ReadBytes(dir / kIndexFileSorted), cruz + "\r\n" + smith + "\r\n");
            EXPECT_TRUE(ReportText().find("      " + cruz + "   " + Blank35() + "\r\n") != std::string::npos);
            EXPECT_EQ(prog.PageTable.size(), 2000u);
        }
    }
}

}  // namespace
}  // namespace sx
