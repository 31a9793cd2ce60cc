// The report channel: destinations, file appending, line ends, the screen device,
// printer ports, failures and the waits between pages.
#include "common/report_channel.h"

#include <gtest/gtest.h>

#include <string>

#include "common/report_pauses.h"
#include "platform/keys.h"
#include "report_fixture.h"

namespace sx {
namespace {

using testing_report::ReadBytes;
using testing_report::ReportTest;
using testing_report::WriteBytes;

// The F9 cycle runs P, D, A, B and back to P. Any other letter, including a blank, restarts at P.
TEST(ReportDestination, F9CyclesThroughTheFourLetters) {
    EXPECT_EQ(NextDestination('P'), 'D');
    EXPECT_EQ(NextDestination('D'), 'A');
    EXPECT_EQ(NextDestination('A'), 'B');
    EXPECT_EQ(NextDestination('B'), 'P');
    EXPECT_EQ(NextDestination('X'), 'P');
    EXPECT_EQ(NextDestination(' '), 'P');
}

// An argument of 1 overprints with a lone carriage return, and 0 overprints with 200 backspaces.
// Statuses 200 and 208 pass the menu check but fail the chart-end check, so the chart-end check is
// the stricter one on those values.
TEST(ReportDestination, OverprintAndReadyStatuses) {
    EXPECT_EQ(OverprintText(1), "\r");
    EXPECT_EQ(OverprintText(0), std::string(200, '\b'));
    for (int s : {0, 16, 80, 88, 144, 200, 208}) EXPECT_TRUE(ReadyForMenu(s)) << s;
    for (int s : {2, 8, 24, 48, 136}) EXPECT_FALSE(ReadyForMenu(s)) << s;
    for (int s : {0, 16, 80, 88, 144}) EXPECT_TRUE(ReadyForChartEnd(s)) << s;
    for (int s : {2, 200, 208}) EXPECT_FALSE(ReadyForChartEnd(s)) << s;
}

// Names come from texts 4 to 7 in the destination order P, D, A, B. The verb for D is text 72,
// while the file destination A takes text 71.
TEST_F(ReportTest, DestinationNamesAndVerbsComeFromTheLanguageTexts) {
    prog.Texts.Set(4, "PRINTER");
    prog.Texts.Set(5, "DISPLAY");
    prog.Texts.Set(6, "DISK");
    prog.Texts.Set(7, "DISK w/tabs for DTP");
    prog.Texts.Set(71, "Print");
    prog.Texts.Set(72, "Display");
    EXPECT_EQ(DestinationName(prog, 'P'), "PRINTER");
    EXPECT_EQ(DestinationName(prog, 'D'), "DISPLAY");
    EXPECT_EQ(DestinationName(prog, 'A'), "DISK");
    EXPECT_EQ(DestinationName(prog, 'B'), "DISK w/tabs for DTP");
    EXPECT_EQ(DestinationVerb(prog, 'D'), "Display");
    EXPECT_EQ(DestinationVerb(prog, 'A'), "Print");
}

// A text-file destination: the name field, appending, never overwriting.
class FileDestinationTest : public ReportTest {
protected:
    // The stored name is 21 characters with trailing blanks, and Row trims them when the prompt
    // line is checked.
    FileDestinationTest() { prog.OutputFileName = "15MAR92.TXT" + std::string(10, ' '); }

    // Enter is queued first, so the file-name field is accepted as shown, plus anything typed
    // before. The request keeps its defaults unless a test passes one.
    ChannelStatus OpenWithEnter(const ChannelRequest& request = {}) {
        con.Press(key::Enter);
        return OpenReportChannel(prog, channel, request);
    }

    // The channel is kept across opens so a test can check that a second open starts fresh.
    ReportChannel channel;
};

// Both file letters write to the same name. The second open adds to the file instead of replacing
// it, and each line ends with CR LF.
TEST_F(FileDestinationTest, SameNameTwiceAppendsTheSecondReport) {
    for (char letter : {'A', 'B'}) {
        prog.Destination = letter;
        ASSERT_EQ(OpenWithEnter(), ChannelStatus::Open);
        EXPECT_EQ(Row(2), " Output will go to file: 15MAR92.TXT");
        EXPECT_EQ(channel.Destination(), letter);
        EXPECT_TRUE(channel.WriteLine(std::string("REPORT ") + letter));
        EXPECT_TRUE(CloseReportChannel(prog, channel));
    }
    EXPECT_EQ(ReadBytes(dir / "15MAR92.TXT"), "REPORT A\r\nREPORT B\r\n");
}

TEST_F(FileDestinationTest, ExistingFileIsExtendedAndTheEditedNameIsRemembered) {
    WriteBytes(dir / "NOTES01.TXT", "OLD LINE\r\n");
    prog.Destination = 'A';
    // The typed text replaces the offered name in the field, and the Enter from OpenWithEnter
    // accepts it.
    con.Type("NOTES01.TXT");
    ASSERT_EQ(OpenWithEnter(), ChannelStatus::Open);
    // A count left by this report must not carry into the next open, which is checked below.
    channel.LineCounter = 7;
    channel.WriteLine("NEW LINE");
    EXPECT_TRUE(CloseReportChannel(prog, channel));
    EXPECT_EQ(ReadBytes(dir / "NOTES01.TXT"), "OLD LINE\r\nNEW LINE\r\n");
    // The edited name is stored back, padded to the field's 21 characters.
    EXPECT_EQ(prog.OutputFileName, "NOTES01.TXT" + std::string(10, ' '));
    EXPECT_FALSE(std::filesystem::exists(dir / "15MAR92.TXT"));

    // The next report offers the edited name and starts its own line count.
    ASSERT_EQ(OpenWithEnter(), ChannelStatus::Open);
    EXPECT_EQ(channel.LineCounter, 0);
    EXPECT_EQ(Row(2), " Output will go to file: NOTES01.TXT");
}

// An upper-case name finds the lower-case file already in the directory and appends to it.
TEST_F(FileDestinationTest, AFileInAnotherLetterCaseIsAppendedTo) {
    WriteBytes(dir / "notes01.txt", "OLD\r\n");
    prog.Destination = 'A';
    prog.OutputFileName = "NOTES01.TXT";
    ASSERT_EQ(OpenWithEnter(), ChannelStatus::Open);
    channel.WriteLine("NEW");
    CloseReportChannel(prog, channel);
    EXPECT_EQ(ReadBytes(dir / "notes01.txt"), "OLD\r\nNEW\r\n");
}

// With blankNameCancels set, an empty name cancels quietly. Without it, the same input fails,
// writes a message on row 24 and beeps.
TEST_F(FileDestinationTest, BlankNameCancelsOrFailsAsTheReportAsks) {
    prog.Destination = 'A';
    prog.OutputFileName.clear();
    ChannelRequest charts;
    charts.blankNameCancels = true;
    EXPECT_EQ(OpenWithEnter(charts), ChannelStatus::Cancelled);
    EXPECT_FALSE(channel.IsOpen());

    // Beeps are counted first so the check below sees only the failure's beep.
    const int beeps = con.Beeps();
    EXPECT_EQ(OpenWithEnter(), ChannelStatus::Failed);
    EXPECT_FALSE(channel.IsOpen());
    EXPECT_EQ(Row(24), "No output file name given - nothing is written");
    EXPECT_GT(con.Beeps(), beeps);
}

TEST_F(FileDestinationTest, PromptAndFieldWidthAndF7FollowTheRequest) {
    prog.Destination = 'B';
    ChannelRequest request;
    request.filePrompt = " Index goes to file:     ";
    // A width of 14 cuts the stored name to 14 characters, here 11 of name and 3 blanks, even
    // though F7 then cancels.
    request.fileFieldWidth = 14;
    request.f7Cancels = true;
    con.Press(key::F(7));
    EXPECT_EQ(OpenReportChannel(prog, channel, request), ChannelStatus::Cancelled);
    EXPECT_EQ(Row(2), " Index goes to file:     15MAR92.TXT");
    EXPECT_EQ(prog.OutputFileName, "15MAR92.TXT   ");
}

TEST_F(ReportTest, LineEndFollowsCrLfOptionOnPaper) {
    struct Case {
        int crlf;
        const char* end;
    };
    // CRLF values 0 to 3 pick CR LF, LF CR, CR alone or LF alone. Any other value, here 7, falls
    // back to CR LF.
    for (const Case c : {Case{0, "\r\n"}, Case{1, "\n\r"}, Case{2, "\r"}, Case{3, "\n"}, Case{7, "\r\n"}}) {
        // Each case starts with no file, so the read-back holds only that case's output.
        std::filesystem::remove(Lpt1());
        prog.CRLF = c.crlf;
        ReportChannel channel;
        ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
        EXPECT_EQ(channel.Destination(), 'P');
        channel.WriteLine("LINE");
        channel.PageEnd();
        channel.FormFeed();
        ASSERT_TRUE(CloseReportChannel(prog, channel));
        // After the written line, PageEnd and FormFeed together add one more line end and two form
        // feeds.
        EXPECT_EQ(ReadBytes(Lpt1()), std::string("LINE") + c.end + c.end + "\f\f") << c.crlf;
    }
}

TEST_F(ReportTest, ScreenDeviceEndsLinesWithACarriageReturnAlone) {
    prog.CRLF = 0;
    prog.Destination = 'D';
    con.screen().Clear();
    ReportChannel channel;
    ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
    // The screen device uses a lone CR whatever CRLF says. Here CRLF is 0, which would give CR LF
    // on paper.
    EXPECT_EQ(channel.LineEnd(), "\r");
    channel.WriteLine("FIRST LINE");
    channel.Write("SECOND ");
    channel.WriteLine("LINE");
    channel.WriteLine(std::string(85, 'X'));  // flows on to the next row like PRINT
    EXPECT_EQ(Row(1), "FIRST LINE");
    EXPECT_EQ(Row(2), "SECOND LINE");
    // The 85 characters fill the 80 columns of row 3 and the other 5 flow to row 4, leaving the
    // cursor at the start of row 5.
    EXPECT_EQ(Row(3), std::string(80, 'X'));
    EXPECT_EQ(Row(4), "XXXXX");
    EXPECT_EQ(con.screen().CursorRow(), 5);
    EXPECT_EQ(con.screen().CursorCol(), 1);
}

TEST_F(ReportTest, ReportsThatCannotDisplayRefuseTheScreen) {
    prog.Destination = 'D';
    ReportChannel channel;
    ChannelRequest request;
    request.displays = false;
    // Time is read from the console clock, which must advance at least 4 seconds while the refusal
    // message is shown.
    const double before = con.Now();
    EXPECT_EQ(OpenReportChannel(prog, channel, request), ChannelStatus::Cancelled);
    EXPECT_EQ(Row(1), "THIS ROUTINE DOES NOT DISPLAY");
    EXPECT_GE(con.Now() - before, 4.0);
    EXPECT_FALSE(channel.IsOpen());
}

TEST_F(ReportTest, SecondPortTakesTheReportsWhenLptIsTwo) {
    prog.LPT = 2;
    prog.Destination = 'P';
    // The port follows LPT alone: a value of 2 maps to port 2, whose file path reports ready.
    EXPECT_EQ(ReportPrinterPort(prog), 2);
    EXPECT_EQ(ReportPrinterStatus(prog), kPrinterReady);
    ReportChannel channel;
    ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
    channel.WriteLine("ON LPT2");
    ASSERT_TRUE(CloseReportChannel(prog, channel));
    // Direct sends to the first port (print strings, interruption notices) ignore LPT.
    ASSERT_TRUE(SendToPrinterPort(prog, 1, "\x1b@"));
    // The report went to the second port and the direct send to the first, each file holding only
    // its own bytes.
    EXPECT_EQ(ReadBytes(Lpt2()), "ON LPT2\r\n");
    EXPECT_EQ(ReadBytes(Lpt1()), "\x1b@");

    prog.LPT = 0;  // anything but 2 is the first port
    EXPECT_EQ(ReportPrinterPort(prog), 1);
}

TEST_F(ReportTest, PrinterThatCannotBeOpenedGivesAMessage) {
    // A path inside a missing directory cannot be opened, and the status check reports it as no
    // port.
    prog.Printers.lpt1 = (dir / "no-such-dir" / "printer.out").string();
    EXPECT_EQ(ReportPrinterStatus(prog), kPrinterNoPort);
    prog.Destination = 'P';
    ReportChannel channel;
    const int beeps = con.Beeps();
    EXPECT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Failed);
    EXPECT_FALSE(channel.IsOpen());
    EXPECT_NE((Row(23) + Row(24)).find("can not be opened"), std::string::npos) << Row(23) << Row(24);
    EXPECT_GT(con.Beeps(), beeps);

    // A leading bar names a command to pipe to. A command that does not exist fails at open, and
    // the message names it.
    prog.Printers.lpt1 = "|sx-no-such-printer-command";
    EXPECT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Failed);
    EXPECT_NE((Row(23) + Row(24)).find("sx-no-such-printer-command"), std::string::npos) << Row(23) << "/" << Row(24);
}

TEST_F(ReportTest, ChartEndWaitsOnlyForAPrinterThatIsNotReady) {
    // The queued Enter lets the test show that a ready printer reads no key.
    con.Press(key::Enter);
    CheckPrinterAtChartEnd(prog);  // ready: nothing shown, the key stays
    EXPECT_TRUE(con.Pending());
    EXPECT_EQ(Row(20), "");

    prog.Printers.lpt1 = (dir / "no-such-dir" / "printer.out").string();
    con.screen().Put(20, 1, "CHART LINE");
    CheckPrinterAtChartEnd(prog);  // status 2: a line input, then row 20 blanked
    EXPECT_FALSE(con.Pending());
    // Row 20 held chart text before the wait, so a blank row here shows the wait cleared it.
    EXPECT_EQ(Row(20), "");
}

TEST_F(ReportTest, PrinterCommandThatFailsIsReportedWhenTheChannelCloses) {
    // The command starts, so the open succeeds. The failure only shows at close, which returns
    // false.
    prog.Printers.lpt1 = "|false";
    prog.Destination = 'P';
    ReportChannel channel;
    ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
    channel.WriteLine("LOST");
    EXPECT_FALSE(CloseReportChannel(prog, channel));
    // Whether the write already met the closed pipe or the command's exit status tells
    // depends on timing; either way the failure is reported.
    const std::string row = Row(24);
    EXPECT_TRUE(row.find("ended with an error") != std::string::npos ||
                row.find("could not be written") != std::string::npos) << row;
    EXPECT_FALSE(channel.IsOpen());
}

TEST_F(ReportTest, WriteFailureStopsTheChannelAndIsShown) {
    // Writes to this device fail for lack of space, so the very first line fails.
    prog.Printers.lpt1 = "/dev/full";
    prog.Destination = 'P';
    ReportChannel channel;
    ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
    EXPECT_FALSE(channel.WriteLine("NO ROOM"));
    EXPECT_TRUE(channel.Failed());
    // Once failed, the channel refuses further writes, and its close also returns false.
    EXPECT_FALSE(channel.WriteLine("STILL NO ROOM"));
    EXPECT_FALSE(CloseReportChannel(prog, channel));
    EXPECT_NE(Row(24).find("could not be written"), std::string::npos) << Row(24);
}

TEST_F(ReportTest, ClosingOrReopeningEndsThePrinterCommand) {
    const auto out = dir / "piped.out";
    // dd copies the piped input to the file, so the file shows what reached the command.
    prog.Printers.lpt1 = "|dd status=none of=" + out.string();
    prog.Destination = 'P';
    {
        ReportChannel channel;
        ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
        channel.WriteLine("FIRST");
    }  // leaving the scope waits for the command
    EXPECT_EQ(ReadBytes(out), "FIRST\r\n");

    std::filesystem::remove(out);
    ReportChannel channel;
    ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
    channel.WriteLine("SECOND");
    // Reopening the same channel for another destination ends the running command first, so its
    // output is complete before the next check reads it.
    prog.Destination = 'D';
    ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
    EXPECT_EQ(ReadBytes(out), "SECOND\r\n");
    EXPECT_EQ(channel.Destination(), 'D');
}

TEST_F(ReportTest, ScreenPageWaitEndsOnEscAndBlanksItsMessageOtherwise) {
    con.screen().Locate(10, 5);
    con.Press("x");
    // Any key but Esc continues: the message on row 25 is blanked and the cursor returns to row
    // 10, column 5, where it stood before.
    EXPECT_TRUE(ScreenPageWait(prog));
    EXPECT_EQ(Row(25), "");
    EXPECT_EQ(con.screen().CursorRow(), 10);
    EXPECT_EQ(con.screen().CursorCol(), 5);

    con.Press(key::Esc);
    EXPECT_FALSE(ScreenPageWait(prog));
    // After Esc the wait returns false and leaves its message on row 25 from column 40.
    EXPECT_EQ(con.screen().Text(25, 40, 38), "Push Enter to continue or ESC to quit ");
}

TEST_F(ReportTest, SheetAndIndexWaits) {
    prog.Texts.Set(76, "Insert next sheet");
    prog.Texts.Set(60, "Push Enter");
    con.screen().Clear();
    con.Type("whatever").Press(key::Enter);
    // The chart sheet prompt uses its own text, not text 76. The typed line is read up to Enter
    // and shown after the prompt.
    AskForNextSheet(prog, kChartNextSheet);
    EXPECT_EQ(Row(1), "Insert next page and push Enter whatever");
    EXPECT_FALSE(con.Pending());

    con.Press("a");
    // The index sheet wait shows text 76 on row 24 from column 40. Any key but Esc returns true,
    // and Esc returns false.
    EXPECT_TRUE(IndexSheetWait(prog));
    EXPECT_EQ(con.screen().Text(24, 40, 17), "Insert next sheet");
    con.Press(key::Esc);
    EXPECT_FALSE(IndexSheetWait(prog));

    con.Press(key::Enter);
    // Shows text 60 on row 3 and takes the queued Enter.
    IndexScreenWait(prog);
    EXPECT_EQ(Row(3), "Push Enter");
    EXPECT_FALSE(con.Pending());
}

TEST_F(ReportTest, EscapePressedReadsWithoutWaiting) {
    const double before = con.Now();
    EXPECT_FALSE(EscapePressed(prog));
    // With no key queued, the call returns at once, in under 5 ms of the console clock.
    EXPECT_LT(con.Now() - before, 0.005);
    con.Press("a").Press(key::Esc);
    // Each call takes one key, so the queued a gives false and only the next call sees Esc.
    EXPECT_FALSE(EscapePressed(prog));
    EXPECT_TRUE(EscapePressed(prog));
}

}  // namespace
}  // namespace sx
