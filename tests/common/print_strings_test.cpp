// The print-strings screen: parsing the printer strings, the fixed codes, where the bytes
// go, and when the screen is left.
#include "common/print_strings.h"

#include <gtest/gtest.h>

#include <string>

#include "common/report_channel.h"
#include "platform/keys.h"
#include "report_fixture.h"

namespace sx {
namespace {

using testing_report::ReadBytes;
using testing_report::ReportTest;

// Builds expected byte strings from decimal codes, one char per code. Codes up to 255 keep their
// byte value through the cast, so {27, 255} gives two bytes.
std::string Bytes(std::initializer_list<int> codes) {
    std::string out;
    for (int c : codes) out.push_back(static_cast<char>(c));
    return out;
}

// Resizes to exactly 42 characters, padding with blanks or cutting the tail. Whole strings that
// are refused therefore keep their padding, as in the third case.
std::string Padded42(std::string text) {
    text.resize(42, ' ');
    return text;
}

TEST(ParsePrintString, NumbersAndSeparators) {
    struct Case {
        std::string text;
        std::string bytes;
        // Runs that could not be taken as a byte, in the order they were met, with their text as
        // written, blanks included.
        std::vector<std::string> refused;
    };
    // In 300/-1,12 the runs 300 and -1 fall outside 0 to 255 and are refused, while 12 is kept.
    // Empty separators and blanks around a number are skipped. In the last case the 42-character
    // cut leaves 41 blanks and the digit 6, so only byte 6 results.
    const Case cases[] = {
        {Padded42("27,64"), Bytes({27, 64}), {}},
        {Padded42("27/69\\15"), Bytes({27, 69, 15}), {}},
        // A blank inside a number stays in its run: 27 64 reads as 2764.
        {Padded42("27 64"), "", {Padded42("27 64")}},
        {"  27,,  0 ,255", Bytes({27, 0, 255}), {}},
        {"300/-1,12", Bytes({12}), {"300", "-1"}},
        {"", "", {}},
        // Only the first 42 characters count.
        {std::string(41, ' ') + "65,66", Bytes({6}), {}},
    };
    for (const Case& c : cases) {
        const ParsedPrintString parsed = ParsePrintString(c.text);
        EXPECT_EQ(parsed.bytes, c.bytes) << c.text;
        EXPECT_EQ(parsed.refused, c.refused) << c.text;
    }
}

// Codes 1 to 3 name the user's strings, so like 14 they have no fixed bytes and give an empty
// string. Code 20 has bytes of its own outside the 4 to 13 block.
TEST(FixedPrintString, CodesFourToThirteenAndTwenty) {
    const std::string esc = "\x1b";
    EXPECT_EQ(FixedPrintString(4), esc + "@");
    EXPECT_EQ(FixedPrintString(5), esc + "E");
    EXPECT_EQ(FixedPrintString(6), esc + "&l0O");
    EXPECT_EQ(FixedPrintString(7), esc + "&l1O");
    EXPECT_EQ(FixedPrintString(8), esc + "&l7.27C");
    EXPECT_EQ(FixedPrintString(9), esc + "&l5.55C");
    EXPECT_EQ(FixedPrintString(10), esc + "&l6D");
    EXPECT_EQ(FixedPrintString(11), esc + "&l7D");
    EXPECT_EQ(FixedPrintString(12), esc + "&l8D");
    EXPECT_EQ(FixedPrintString(13), esc + "(10U");
    EXPECT_EQ(FixedPrintString(20), Bytes({27, 't', 1, 27, '6'}));
    EXPECT_EQ(FixedPrintString(3), "");
    EXPECT_EQ(FixedPrintString(14), "");
}

class PrintStringsTest : public ReportTest {
protected:
    // The program kind changes the legend layout. The three strings give a comma-separated case, a
    // mixed-separator case and a blank-separated case that is refused.
    explicit PrintStringsTest(ProgramKind kind = ProgramKind::Sxaa5) : ReportTest(kind) {
        prog.Init1 = Padded42("27,64");
        prog.Init2 = Padded42("27/69\\15");
        prog.Init3 = Padded42("27 64");
    }
    // Queues one answer at the number prompt.
    void Send(const std::string& number) { con.Type(number).Press(key::Enter); }
};

TEST_F(PrintStringsTest, EveryCodeSendsItsBytesToTheFirstPort) {
    prog.LPT = 2;  // print strings still go to LPT1
    // Each code from 1 to 13 is asked once in order, then 0 closes the screen. All answers are
    // queued before PrintStrings runs.
    for (int code = 1; code <= 13; ++code) Send(std::to_string(code));
    Send("0");
    EXPECT_EQ(PrintStrings(prog), PrintStringsResult::Done);
    std::string expected = Bytes({27, 64, 27, 69, 15});  // strings 1 and 2; 3 is refused
    for (int code = 4; code <= 13; ++code) expected += FixedPrintString(code);
    EXPECT_EQ(ReadBytes(Lpt1()), expected);
    // The second port's file is never created, so LPT 2 had no effect on any of these sends.
    EXPECT_FALSE(std::filesystem::exists(Lpt2()));
    EXPECT_FALSE(con.Pending());
}

TEST_F(PrintStringsTest, ScreenShowsTheStringsTheLegendAndWhatWasSent) {
    Send("3");
    Send("14");
    EXPECT_EQ(PrintStrings(prog), PrintStringsResult::Done);
    EXPECT_EQ(Row(1), " This routine will send to the printer the codes which are contained");
    EXPECT_EQ(Row(2), " in the 3 strings from the options section.  (Push Enter to exit)");
    // The answer 3 is reported as sent, and its refused text is shown below it, trimmed by Row.
    // The answer 14 is out of range and leaves the screen.
    EXPECT_EQ(Row(4), " Send string number (1 - 13)  14");
    EXPECT_EQ(Row(5), " Sent print string # 3");
    EXPECT_EQ(Row(6), "Invalid value: 27 64");
    EXPECT_EQ(Row(8), " Print string 1: 27,64");
    EXPECT_EQ(Row(9), " Print string 2: 27/69\\15");
    EXPECT_EQ(Row(10), " Print string 3: 27 64");
    EXPECT_EQ(Row(12), " 4 = Reset printer (IBM or Epson)   Esc @");
    EXPECT_EQ(Row(14), " Hewlett Packard Laserjet and Deskjet commands");
    // For this kind the legend ends with code 13 on row 23. The chart kind moves it to row 24 to
    // make room for code 20.
    EXPECT_EQ(Row(23), "13 = IBM character set with graphic lines");
    // String 3 was refused: nothing reached the printer.
    EXPECT_FALSE(std::filesystem::exists(Lpt1()));
}

TEST_F(PrintStringsTest, BlankAnswerAndTwentyLeaveTheScreenInTheReportsProgram) {
    Send("");
    EXPECT_EQ(PrintStrings(prog), PrintStringsResult::Done);
    // For this kind, 20 sends nothing: the answer leaves the screen and no printer file appears.
    Send("20");
    EXPECT_EQ(PrintStrings(prog), PrintStringsResult::Done);
    EXPECT_FALSE(std::filesystem::exists(Lpt1()));
    EXPECT_FALSE(con.Pending());
}

TEST_F(PrintStringsTest, FailingPrinterGivesAMessageAndLeaves) {
    prog.Printers.lpt1 = (dir / "missing" / "printer.out").string();
    Send("4");
    Send("5");  // never read: the screen is left after the failure
    EXPECT_EQ(PrintStrings(prog), PrintStringsResult::PrinterFailed);
    // The open-failure message may wrap over the last two rows, so both rows are searched
    // together.
    EXPECT_NE((Row(23) + Row(24)).find("can not be opened"), std::string::npos);
    // The second answer is still queued, which shows no key was read after the failure.
    EXPECT_TRUE(con.Pending());
}

class ChartPrintStringsTest : public PrintStringsTest {
protected:
    ChartPrintStringsTest() : PrintStringsTest(ProgramKind::Sxbox4) {}
};

TEST_F(ChartPrintStringsTest, LegendHasTheGraphicLinesCode) {
    Send("0");
    PrintStrings(prog);
    EXPECT_EQ(Row(12), " 4 = Reset printer (IBM or Epson)   Esc @");
    // Code 20's legend line takes row 13 here, which pushes the code 13 line down to row 24.
    EXPECT_EQ(Row(13), "20 = Graphic lines for Panasonic 1124 and 1624");
    EXPECT_EQ(Row(24), "13 = IBM character set with graphic lines");
    EXPECT_EQ(Row(1), " This routine will send to the printer the codes which are contained");
}

TEST_F(ChartPrintStringsTest, TwentyGoesToTheChartChannelOrElseTheFirstPort) {
    const std::string graphic = Bytes({27, 't', 1, 27, '6'});
    // With no channel passed, 20 goes to the first port. 21 is outside the codes and ends the
    // screen.
    Send("20");
    Send("21");
    EXPECT_EQ(PrintStrings(prog), PrintStringsResult::Done);
    EXPECT_EQ(Row(5), " Sent print string # 20");
    EXPECT_EQ(ReadBytes(Lpt1()), graphic);

    // With the chart's channel open on the second port, 20 follows the channel while 4
    // still goes to the first port.
    std::filesystem::remove(Lpt1());
    // Removing the first port's file above lets the last check see only what this second run sends
    // there.
    prog.LPT = 2;
    prog.Destination = 'P';
    ReportChannel chart;
    // Destination P with LPT 2 makes this channel write to the second port.
    ASSERT_EQ(OpenReportChannel(prog, chart), ChannelStatus::Open);
    Send("20");
    Send("4");
    Send("19");
    EXPECT_EQ(PrintStrings(prog, &chart), PrintStringsResult::Done);
    // The channel is closed, and the close must succeed, before the port files are read back.
    ASSERT_TRUE(CloseReportChannel(prog, chart));
    EXPECT_EQ(ReadBytes(Lpt2()), graphic);
    EXPECT_EQ(ReadBytes(Lpt1()), "\x1b@");
}

}  // namespace
}  // namespace sx
