// The multi-page ancestor chart: a five-generation family pinned byte for byte, the page
// queue's records, and the cases that shape the pages: no known parents, a parents'
// marriage without husband and wife, the tenth continuation page, long places, a loop
// and cousin marriages (one page per person), Esc, and the printer check at the end.
#include <gtest/gtest.h>

#include <set>

#include "common/text_utils.h"
#include "pedigree_families.h"
#include "report_fixture.h"
#include "reports/work_file.h"
#include "reports/pedigree_chart.h"
#include "reports/pedigree_layout.h"
#include "reports/pedigree_queue.h"

namespace sx {
namespace {

using testing_reports::FamilyBuilder;
using testing_reports::ReadBytes;
using testing_reports::WriteBytes;

using Page = std::vector<std::string>;

// Code groups 2 and 1 of the default options: one code and six unused (zero) places.
const std::string kCompressed("\x0f\0\0\0\0\0\0", 7);
const std::string kRegular("\x12\0\0\0\0\0\0", 7);

class PedigreeChartTest : public testing_reports::ReportTest {
protected:
    void Build(void (*family)(FamilyBuilder&)) {
        FamilyBuilder f;
        family(f);
        f.Write(prog);
    }

    // Answers the file name (A, B) and the person, and runs the chart.
    void Chart(const std::string& person) {
        if (prog.Destination == 'A' || prog.Destination == 'B') con.Press(key::Enter);
        con.Type(person).Press(key::Enter);
        Run(MultiPageChart);
    }

    // The pages of a report: the bytes between form feeds split at the line ends (the
    // compressed code group before the first line and the regular one after the last
    // page left out).
    static std::vector<Page> Pages(std::string text) {
        if (text.starts_with(kCompressed)) text.erase(0, kCompressed.size());
        std::vector<Page> pages;
        std::size_t start = 0;
        for (std::size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', start)) {
            Page page;
            const std::string body = text.substr(start, ff - start);
            std::size_t from = 0;
            for (std::size_t end = body.find("\r\n"); end != std::string::npos; end = body.find("\r\n", from)) {
                page.push_back(body.substr(from, end - from));
                from = end + 2;
            }
            EXPECT_EQ(from, body.size()) << "a page ends inside a line";
            pages.push_back(page);
            start = ff + 1;
        }
        return pages;
    }

    // The queued pages' records as the work file holds them.
    std::vector<PageRecord> QueueRecords(std::size_t count) const {
        const std::string bytes = ReadBytes(dir / kPageQueueFileName);
        std::vector<PageRecord> records;
        for (std::size_t i = 0; i < count && (i + 1) * kPageRecordLength <= bytes.size(); ++i) {
            records.push_back(DecodePageRecord(std::string_view(bytes).substr(i * kPageRecordLength, kPageRecordLength)));
        }
        return records;
    }

    static std::string Template(int line) { return PageLineTemplate(line).substr(0, kPrintedLineWidth); }
    // The text of a line from column on (1-based), length characters.
    static std::string At(const Page& page, int line, int column, std::size_t length) {
        return page.at(static_cast<std::size_t>(line - 1)).substr(static_cast<std::size_t>(column - 1), length);
    }
};

TEST_F(PedigreeChartTest, FiveGenerationsGolden) {
    Build(testing_pedigree::FiveGenerations);
    Chart("1");
    const std::string report = ReportText();
    ExpectGolden("pedigree_a.txt", report);
    ASSERT_TRUE(report.starts_with(kCompressed));
    ASSERT_TRUE(report.ends_with("\f" + kRegular));

    const std::vector<Page> pages = Pages(report);
    ASSERT_EQ(pages.size(), 4u);
    for (const Page& page : pages) {
        ASSERT_EQ(page.size(), static_cast<std::size_t>(kPageLines));
        for (const std::string& line : page) EXPECT_EQ(line.size(), kPrintedLineWidth);
    }
    const Page& first = pages[0];
    // A birth place of 35 characters stands alone; one of 34 follows "   in ".
    EXPECT_EQ(At(first, 32, 9, 21), " Born 3 MAR 1901     ");
    EXPECT_EQ(At(first, 33, 9, 35), testing_pedigree::kLongPlace);
    EXPECT_EQ(At(first, 49, 9, 40), std::string("   in ") + testing_pedigree::kShortPlace);
    // The marriage details go with the father.
    EXPECT_EQ(At(first, 18, 9, 21), " Marr 4 JUL 1895     ");
    EXPECT_EQ(At(first, 19, 9, 14), "   in Salem   ");
    // Great-grandparents with parents: 28 characters and the note; 40 without.
    EXPECT_EQ(At(first, 3, 90, 43), "_George Washington B. Smith____(see page 2)");
    EXPECT_EQ(At(first, 43, 90, 43), "|Mary Elizabeth Green        __(see page 3)");
    EXPECT_EQ(At(pages[1], 31, 8, 40), "George Washington Bartholomew Smith     ");
    // The vacant great-grandparent leaves his line blank; his number stays.
    EXPECT_EQ(At(first, 19, 90, 41), std::string(41, '_'));
    EXPECT_EQ(At(first, 20, 115, 3), " 10");
    // Continuation pages.
    EXPECT_EQ(At(pages[1], 1, 10, 27), " Person #1 on this page is ");
    EXPECT_EQ(At(pages[1], 1, 124, 6), "Page 2");
    EXPECT_EQ(At(pages[1], 2, 10, 25), " the same as #8 on page 1");
    EXPECT_EQ(At(pages[2], 2, 10, 26), " the same as #13 on page 1");
    EXPECT_EQ(At(pages[3], 2, 10, 26), " the same as #15 on page 1");

    const std::vector<PageRecord> records = QueueRecords(4);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(ReadBytes(dir / kPageQueueFileName),
              "1      1          0    1   "
              "8      8          1    2   "
              "13     13         1    3   "
              "15     15         1    4   ");
}

TEST_F(PedigreeChartTest, StaleLongerWorkFileChangesNothing) {
    Build(testing_pedigree::FiveGenerations);
    std::string stale;
    for (int i = 1; i <= 40; ++i) stale += EncodePageRecord(PageRecord{2, 9, 1, i + 1});
    WriteBytes(dir / kPageQueueFileName, stale);
    Chart("1");
    ExpectGolden("pedigree_a.txt", ReportText());
    // The run's records replace the first four; the rest stay unread.
    EXPECT_EQ(ReadBytes(dir / kPageQueueFileName).size(), stale.size());
}

TEST_F(PedigreeChartTest, PageRecordForms) {
    struct Case {
        PageRecord record;
        std::string bytes;
    };
    for (const Case& c : {Case{{1, 1, 0, 1}, "1      1          0    1   "},
                          Case{{999999, 15, 9999, 10}, "999999 15         9999 10  "},
                          Case{{42, 12, 3, 123}, "42     12         3    123 "}}) {
        EXPECT_EQ(EncodePageRecord(c.record), c.bytes);
        const PageRecord back = DecodePageRecord(c.bytes);
        EXPECT_EQ(back.person, c.record.person);
        EXPECT_EQ(back.position, c.record.position);
        EXPECT_EQ(back.referringPage, c.record.referringPage);
        EXPECT_EQ(back.page, c.record.page);
    }
}

TEST_F(PedigreeChartTest, NoKnownParentsGivesOnePageWithOnlyPersonOne) {
    FamilyBuilder f;
    f.Person(1, "Lonely Person");
    f.Born(1, "1900");
    f.Write(prog);
    Chart("1");
    const std::vector<Page> pages = Pages(ReportText());
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    ASSERT_EQ(page.size(), static_cast<std::size_t>(kPageLines));
    EXPECT_EQ(ReportText().find("(see"), std::string::npos);
    for (int slot = 1; slot <= kPageSlots; ++slot) {
        std::string nameLine = Template(2 * slot - 1);
        if (slot == 1) PutAt(nameLine, 124, "Page 1");
        if (slot == kFirstPersonSlot) PutAt(nameLine, 8, "Lonely Person");
        EXPECT_EQ(page[static_cast<std::size_t>(2 * slot - 2)], nameLine) << "slot " << slot;
    }
    EXPECT_EQ(At(page, 32, 9, 21), " Born 1900           ");
    EXPECT_EQ(At(page, 32, 32, 2), " 1");
    EXPECT_EQ(At(page, 16, 33, 2), " 2");  // empty slots keep their numbers
}

TEST_F(PedigreeChartTest, ParentsMarriageWithoutHusbandOrWifeStillGetsAPage) {
    FamilyBuilder f;
    testing_pedigree::AhnentafelTree(f, 4);
    f.Child(f.Marry(0, 0), 8);
    f.Write(prog);
    Chart("1");
    const std::vector<Page> pages = Pages(ReportText());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(At(pages[0], 3, 119, 14), "__(see page 2)");
    EXPECT_EQ(At(pages[0], 3, 91, 28), "Person 8 Tree" + std::string(15, ' '));
    // Page 2: person #1 alone.
    for (int slot = 2; slot <= kPageSlots; ++slot) {
        if (slot == kFirstPersonSlot) continue;
        EXPECT_EQ(pages[1][static_cast<std::size_t>(2 * slot - 2)], Template(2 * slot - 1)) << "slot " << slot;
    }
    EXPECT_EQ(At(pages[1], 31, 8, 13), "Person 8 Tree");
}

TEST_F(PedigreeChartTest, TenthContinuationPageIsShortened) {
    FamilyBuilder f;
    testing_pedigree::AhnentafelTree(f, 5);  // 8 great-grandparents with parents: pages 2-9
    f.Person(32, "Person 32 Tree");
    f.Person(33, "Person 33 Tree", 'F');
    f.Parents(16, 32, 33);
    f.Person(64, "Person 64 Tree");
    f.Person(65, "Person 65 Tree", 'F');
    f.Parents(32, 64, 65);
    f.Person(128, "Person 128 Tree");
    f.Parents(64, 128, 0);
    f.Write(prog);
    Chart("1");
    const std::vector<Page> pages = Pages(ReportText());
    ASSERT_EQ(pages.size(), 10u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(At(pages[0], 3 + 8 * i, 121, 12), "(see page " + std::to_string(i + 2) + ")");
    }
    // Person 64 is a great-grandparent on person 8's page (page 2).
    EXPECT_EQ(At(pages[1], 3, 91, 42), "Person 64 Tree              __(see p. 10) ");
    EXPECT_EQ(At(pages[9], 1, 124, 7), "Page 10");
    EXPECT_EQ(At(pages[9], 2, 10, 25), " the same as #8 on page 2");
    EXPECT_EQ(At(pages[9], 15, 9, 15), "Person 128 Tree");
}

TEST_F(PedigreeChartTest, RepeatedPeopleGetOnePageEach) {
    struct Case {
        void (*family)(FamilyBuilder&);
        std::size_t pages;
        std::size_t onPage;  // a page that names the same note more than once or for a
        std::string note;    // person who already has an earlier page
        int times;
    };
    // Cousins: the root's eight great-grandparents are four people, each with a page;
    // so are theirs three generations up, and so on: 1 + 4 + 4 + 4 pages.
    for (const Case& c : {Case{testing_pedigree::OwnGrandfather, 2, 2, "(see page 1)", 1},
                          Case{testing_pedigree::CousinMarriages, 13, 1, "(see page 2)", 2}}) {
        SCOPED_TRACE(c.pages);
        CloseDataFiles(prog, true);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(CreateDataFiles(prog));
        ASSERT_TRUE(OpenDataFiles(prog));
        Build(c.family);
        Chart("1");
        const std::string report = ReportText();
        const std::vector<Page> pages = Pages(report);
        ASSERT_EQ(pages.size(), c.pages);
        std::set<std::int32_t> persons;
        for (const PageRecord& r : QueueRecords(pages.size())) {
            EXPECT_TRUE(persons.insert(r.person).second) << "person " << r.person << " has two pages";
        }
        EXPECT_EQ(persons.size(), c.pages);
        int times = 0;
        for (const std::string& line : pages.at(c.onPage - 1)) times += line.find(c.note) != std::string::npos;
        EXPECT_EQ(times, c.times);
    }
}

TEST_F(PedigreeChartTest, EscapeSendsTheNoticeToTheFirstPortOnlyForThePrinter) {
    Build(testing_pedigree::FiveGenerations);
    prog.LPT = 2;
    prog.Printers.lpt1 = (dir / "lpt1.out").string();
    prog.Printers.lpt2 = (dir / "lpt2.out").string();
    for (const char destination : {'P', 'A'}) {
        SCOPED_TRACE(destination);
        std::filesystem::remove(dir / "lpt1.out");
        prog.Destination = destination;
        con.When("Printing page #", {key::Esc});
        Chart("1");
        const std::string output = ReadBytes(destination == 'P' ? dir / "lpt2.out" : ReportPath());
        EXPECT_EQ(output.find('\f'), std::string::npos);
        EXPECT_EQ(output.find(kRegular), std::string::npos) << "the end steps are skipped";
        if (destination == 'P') {
            EXPECT_EQ(ReadBytes(dir / "lpt1.out"), "\r\n - Printout interrupted -\r\n\f");
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir / "lpt1.out"));
        }
    }
}

TEST_F(PedigreeChartTest, PrinterNotReadyAtTheEndAsksAndGoesOn) {
    Build(testing_pedigree::OwnGrandfather);
    prog.Destination = 'P';
    std::filesystem::create_directories(dir / "printer");
    prog.Printers.lpt1 = (dir / "printer" / "lpt1.out").string();
    std::string shown;
    // The printer goes away while the chart prints: the open output still takes the bytes.
    con.WhenDo("Printing page #", [&] { std::filesystem::remove_all(dir / "printer"); })
        .WhenDo("PRINTER IS NOT READY", [&] { shown = con.screen().Text(20); })
        .When("PRINTER IS NOT READY", {key::Enter});
    Chart("1");
    EXPECT_EQ(TrimBlanksRight(shown), "Error 2 PRINTER IS NOT READY Check printer and push enter when ready");
    EXPECT_EQ(TrimBlanksRight(con.screen().Text(20)), "");
}

TEST_F(PedigreeChartTest, PersonOutOfRangeBeepsAndPrintsNothing) {
    Build(testing_pedigree::OwnGrandfather);
    const int beeps = con.Beeps();
    Chart("99");
    EXPECT_EQ(con.Beeps(), beeps + 1);
    EXPECT_EQ(ReportText(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / kPageQueueFileName));
}

TEST_F(PedigreeChartTest, PauseAsksAfterEveryPage) {
    Build(testing_pedigree::OwnGrandfather);
    prog.Pause = 1;
    int asked = 0;
    const auto answer = [&] {
        ++asked;
        if (asked == 1) {
            EXPECT_EQ(TrimBlanksRight(con.screen().Text(7)), "Press ESC to cancel printing");
            EXPECT_EQ(TrimBlanksRight(con.screen().Text(8)), "Printing page # 1");
        }
        con.screen().Clear();  // the next question shows anew
        con.Press(key::Enter);
    };
    con.WhenDo("Insert next page and push Enter", answer).WhenDo("Insert next page and push Enter", answer);
    Chart("1");
    EXPECT_EQ(Pages(ReportText()).size(), 2u);
    EXPECT_EQ(asked, 2);
}

TEST_F(PedigreeChartTest, ScreenDestinationAndBlankFileNameReturnAtOnce) {
    Build(testing_pedigree::OwnGrandfather);
    prog.Destination = 'D';
    Run(MultiPageChart);
    EXPECT_TRUE(Shows("THIS ROUTINE DOES NOT DISPLAY"));
    EXPECT_FALSE(Shows("ancestors of:"));

    prog.Destination = 'A';
    con.Press(key::Esc).Press(key::Enter);  // the file name blanked
    Run(MultiPageChart);
    EXPECT_FALSE(Shows("ancestors of:"));
    EXPECT_FALSE(std::filesystem::exists(ReportPath()));
}

// The page book on its own: pages in the order handed out, one per person, and the work
// file's limits.
TEST_F(PedigreeChartTest, PageBookGivesEachPersonOnePage) {
    WorkRecordFile file(kPageRecordLength);
    std::string error;
    ASSERT_TRUE(file.Open(dir / kPageQueueFileName, error)) << error;
    PageBook book(file);
    ASSERT_TRUE(book.Start(5));
    EXPECT_EQ(book.PageFor(5, 8, 1), 1);   // the starting person has page 1
    EXPECT_EQ(book.PageFor(9, 8, 1), 2);
    EXPECT_EQ(book.PageFor(12, 13, 1), 3);
    EXPECT_EQ(book.PageFor(9, 15, 3), 2);  // met again: his page, nothing queued
    EXPECT_EQ(book.PageFor(1'000'000, 9, 2), 0);  // does not fit the record
    EXPECT_TRUE(book.Overflowed());
    EXPECT_FALSE(book.Failed());

    std::vector<int> pages;
    PageRecord record;
    while (book.Next(record)) pages.push_back(record.page);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(book.PagesHandedOut(), 3);
}

}  // namespace
}  // namespace sx
