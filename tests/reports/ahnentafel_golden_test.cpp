// The ahnentafel report of a small family pinned byte for byte: to a text file with page
// numbers and the sorted index, to a desktop-publishing file, and on the screen.
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/ahnentafel.h"

namespace sx {
namespace {

using testing_reports::Answers;
using testing_reports::FamilyBuilder;

class AhnentafelGoldenTest : public testing_reports::ReportTest {
protected:
    // Builds a small family across four generations, with a placeholder ancestor (10) whose name
    // is "**VACANT**", message lines in the *, # and plain forms, and one "$$" line that pulls in
    // NOTES.TXT.
    void SetUp() override {
        ReportTest::SetUp();
        FamilyBuilder f;
        f.Person(1, "John Smith");
        f.Born(1, "3 MAR 1801", "Boston");
        f.Occupation(1, "Farmer");
        f.Died(1, "1860", "Boston");
        f.Buried(1, "", "Salem");
        f.Message(1, 1, "*Served in the militia of the county for twenty years as a captain.");
        // A line starting with # is kept from modes that print only some message lines; the test
        // below prints all of them.
        f.Message(1, 2, "#A note for the family only");
        f.Message(1, 3, "   Moved west in 1840 with his brothers and their families.");
        f.Person(8, "Mary Jones", 'F');
        f.Born(8, "1805");
        f.Marry(1, 8, "1825", "Salem");

        f.Person(2, "William Smith");
        f.Born(2, "1770", "Boston");
        f.Died(2, "12 JUN 1830");
        // A "$$" line names a text file read from the program directory and written further down.
        f.Message(2, 1, "$$NOTES.TXT");
        f.Person(3, "Ann Brown", 'F');
        f.Born(3, "1775", "Salem");
        f.Died(3, "1850", "Salem");
        f.Child(f.Marry(2, 3, "1795", "Boston"), 1);

        f.Person(4, "Thomas Smith");
        f.Born(4, "1740");
        f.Person(9, "Sarah Hill", 'F');
        f.Marry(4, 9, "1762");
        f.Person(5, "Elizabeth Ward", 'F');
        f.Child(f.Marry(4, 5, "1768", "Boston"), 2);

        f.Person(6, "Peter Brown Jr.");
        f.Born(6, "1745", "Salem");
        f.Person(7, "Jane [de la Cruz] Lopez", 'F');
        f.Child(f.Marry(6, 7, "1770"), 3);

        f.Person(10, "**VACANT**");
        f.Person(11, "Margaret Ward", 'F');
        f.Christened(11, "1720");
        f.Child(f.Marry(10, 11), 5);
        f.Write(prog);

        testing_reports::WriteBytes(dir / "NOTES.TXT",
                                    "  Family bible notes:\r\n\r\nThe bible was kept by Ann Brown until 1850.\r\n");
        // The setup leaves text on the screen; clearing it keeps the screen golden limited to the
        // report itself.
        con.screen().Clear();
    }
};

TEST_F(AhnentafelGoldenTest, TextFileWithPageNumbersAndIndex) {
    // Asks for all message lines, size R, ten lines a page, and both code numbers and occupations;
    // the triggers then accept the sorted index prompts.
    Answers a;
    a.messages = "A";
    a.size = "R";
    a.lines = "10";
    a.codes = "Y";
    a.occupation = "Y";
    QueueReport("1", a);
    con.When("Do you want a sorted name index", {"Y"})
        .When("Push N to stop", {key::Enter})
        .When("Print in 2 columns", {key::Enter});
    Run(AhnentafelReport);
    ExpectGolden("ahnentafel_a.txt", ReportText());
    // Nine people: 1-7, 10 (vacant, gathered but not printed) and 11.
    EXPECT_EQ(testing_reports::ReadBytes(dir / "SXTEMPAH.DAT").size(), 9u * 17u);
}

TEST_F(AhnentafelGoldenTest, DesktopPublishingFile) {
    // Destination 'B' writes the desktop-publishing form of the same report with every answer left
    // at its default.
    prog.Destination = 'B';
    QueueReport("1", Answers{});
    Run(AhnentafelReport);
    ExpectGolden("ahnentafel_b.txt", ReportText());
}

TEST_F(AhnentafelGoldenTest, ScreenDevice) {
    // On the screen device the report pauses after each screenful; the triggers press Enter at
    // both pause prompts so the whole grid is captured.
    prog.Destination = 'D';
    Answers a;
    a.relationships = "n";
    QueueReport("1", a);
    con.When("Push Enter to continue or ESC to quit", {key::Enter});
    con.When("Push Enter ", {key::Enter});
    Run(AhnentafelReport);
    ExpectGolden("ahnentafel_d_screen.txt", Grid());
}

}  // namespace
}  // namespace sx
