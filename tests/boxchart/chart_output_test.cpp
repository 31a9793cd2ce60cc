// The chart's output: page widths of the size menu, paged printing with form feeds,
// full-width printing for B, the chart file emptied, Quit,
// Esc while printing on the printer, and the screen viewer's keys.
#include "boxchart/chart_output.h"

#include <gtest/gtest.h>

#include "box4_fixture.h"

namespace sx {
namespace {

using testing_box4::BuildFourFamilies;
using testing_box4::ChartAnswers;
using testing_box4::FamilyBuilder;
using testing_box4::ReadBytes;
using testing_box4::WriteBytes;

// The lengths of the lines of a printed text (CR LF ends a line; a form feed starts one).
std::vector<std::size_t> LineLengths(const std::string& text) {
    // Splits the text at each CR LF and records each line's length. Text after the last CR LF is
    // not counted. For "\fab\r\ncd\r\nx" the result is {2, 2}.
    std::vector<std::size_t> lengths;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) break;
        std::string line = text.substr(pos, end - pos);
        while (!line.empty() && line[0] == '\f') line.erase(0, 1);
        // Leading form feeds have already been stripped here, so a page's first line has the same
        // length as the rest of that page.
        lengths.push_back(line.size());
        pos = end + 2;
    }
    return lengths;
}

class ChartOutputTest : public testing_box4::Box4Test {
protected:
    // Every test starts from the four families, built and written into prog after the base
    // fixture's set-up.
    void SetUp() override {
        Box4Test::SetUp();
        FamilyBuilder f;
        BuildFourFamilies(f);
        f.Write(prog);
    }
    // The whole chart run with regular output answers and further prompts' answers.
    void RunChart(const ChartAnswers& a,
                  const std::vector<std::pair<std::string, std::vector<std::string>>>& more = {}) {
        // Answers are queued in this order: the chart questions, then the regular-output
        // questions, then any extra prompt/keys pairs. The chart channel is closed after the run,
        // before a test reads ChartText.
        QueueChart(a);
        QueueRegularOutput(a);
        for (const auto& [prompt, keys] : more) con.When(prompt, keys);
        RunBoxChart(prog);
        CloseReportChannel(prog, prog.ChartChannel);
    }
};

TEST_F(ChartOutputTest, SizeMenuPageWidths) {
    // The control codes expected at the head of the chart text: one byte followed by six NULs.
    const std::string group1 = std::string("\x12") + std::string(6, '\0');
    const std::string group2 = std::string("\x0f") + std::string(6, '\0');
    // Worked widths for a 270-character chart: N gives ceil(270/72) = 4 pages, C gives
    // ceil(270/126) = 3 and W gives ceil(270/198) = 2. S with 5 boxes of 18 gives 90, so 270/90 =
    // 3 pages, and it sends no codes.
    const struct { const char* size; std::size_t width; int pages; std::string codes; } cases[] = {
        {"N", 72, 4, group1}, {"C", 126, 3, group2}, {"W", 198, 2, group2}, {"S", 90, 3, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ChartAnswers a;
        a.size = c.size;
        // Only size S asks how many boxes go on a page, and then a follow-up question answered
        // with U.
        if (std::string(c.size) == "S")
            RunChart(a, {{"Print how many boxes per page?", Line("5")}, {"(U)nchanged", Line("U")}});
        else
            RunChart(a);
        const std::string text = ChartText();
        EXPECT_EQ(text.substr(0, c.codes.size()), c.codes);
        // 15 slots of 18 = 270 characters: pages of the width, each of 37 lines and a form feed.
        const auto lengths = LineLengths(text.substr(c.codes.size()));
        ASSERT_EQ(lengths.size(), static_cast<std::size_t>(37 * c.pages));
        for (const std::size_t len : lengths) EXPECT_EQ(len, c.width);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), c.pages);
    }
}

// Destination B with pause 0 prints the chart as one page. That page is 37 lines of the full 15 x
// 18 = 270 characters, with no form feed anywhere.
TEST_F(ChartOutputTest, LetterBWithPauseZeroPrintsWholeLinesWithoutFormFeeds) {
    prog.Destination = 'B';
    prog.Pause = 0;
    ChartAnswers a;
    a.graphic = "Y";
    RunChart(a);
    const std::string text = ChartText();
    const auto lengths = LineLengths(text);
    ASSERT_EQ(lengths.size(), 37u);
    for (const std::size_t len : lengths) EXPECT_EQ(len, 15u * 18u);
    EXPECT_EQ(text.find('\f'), std::string::npos);
}

TEST_F(ChartOutputTest, TheChartFileIsEmptiedThenFilled) {
    // The chart file is given older content first, so the test shows the run empties it rather
    // than appending to it.
    WriteBytes(ChartPath(), "an older chart\r\n");
    ChartAnswers a;
    RunChart(a);
    const std::string text = ChartText();
    EXPECT_EQ(text.find("an older chart"), std::string::npos);
    EXPECT_NE(text.find("WILLIAM SMITH"), std::string::npos);
}

TEST_F(ChartOutputTest, QuitEndsTheChart) {
    QueueChart({});
    con.When("Output with IBM graphic lines?", Line(""));
    // Answering q at the output menu ends the run. No triggers may be left over, and the chart
    // file stays empty.
    con.When("(R)egular print", Line("q"));
    RunBoxChart(prog);
    CloseReportChannel(prog, prog.ChartChannel);
    EXPECT_FALSE(con.TriggersLeft());
    EXPECT_TRUE(ChartText().empty());
}

TEST_F(ChartOutputTest, EscWhilePrintingOnThePrinterWritesTheNotice) {
    prog.Destination = 'P';
    ChartAnswers a;
    a.graphic = "Y";
    QueueChart(a);
    QueueRegularOutput(a);
    con.When("Push Esc to cancel printing", {key::Esc});
    RunBoxChart(prog);
    CloseReportChannel(prog, prog.ChartChannel);
    // Printer output for destination P lands in LPT1.PRN in the test directory.
    const std::string printed = ReadBytes(dir / "LPT1.PRN");
    EXPECT_NE(printed.find("\r\n- PRINTOUT INTERRUPTED -\r\n\r\n\x1b" "2\r\f\f"), std::string::npos);
    // The notice adds three CR LF lines. Fewer than 37 + 3 lines means the 37-line page was cut
    // short.
    EXPECT_LT(LineLengths(printed).size(), 37u + 3u);
}

TEST_F(ChartOutputTest, PrinterPagesWaitWithPauseAndEscWhileLoadingWritesTheNotice) {
    prog.Destination = 'P';
    prog.Pause = 1;
    ChartAnswers a;
    a.graphic = "Y";
    // Size W splits the 270 characters into two pages of 198. With pause 1 there is a single "Load
    // next page" wait between them.
    a.size = "W";
    QueueChart(a);
    QueueRegularOutput(a);
    con.When("Load next page and push <enter>", {key::Enter});
    RunBoxChart(prog);
    CloseReportChannel(prog, prog.ChartChannel);
    EXPECT_FALSE(con.TriggersLeft());  // one wait between the two pages of 198
    const std::string printed = ReadBytes(dir / "LPT1.PRN");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);

    // The printer file is removed so that the second run's output can be compared whole. Esc
    // during loading prints only the notice.
    std::filesystem::remove(dir / "LPT1.PRN");
    QueueChart(a);
    con.When("Loading print array", {key::Esc});
    RunBoxChart(prog);
    CloseReportChannel(prog, prog.ChartChannel);
    EXPECT_EQ(ReadBytes(dir / "LPT1.PRN"), "\r\n- PRINTOUT INTERRUPTED -\r\n\r\n\x1b" "2\r\f\f");
}

TEST_F(ChartOutputTest, PlainLinesOnRequest) {
    ChartAnswers a;
    a.graphic = "n";
    RunChart(a);
    const std::string text = ChartText();
    EXPECT_NE(text.find("+-------+-------+"), std::string::npos);
    // With plain lines every byte must be ASCII; the boxes are drawn with + and -.
    for (const unsigned char c : text) EXPECT_LT(c, 128) << "a line character left";
}

TEST_F(ChartOutputTest, ScreenViewerKeys) {
    prog.Destination = 'D';
    const auto chart = Prepare({});
    ASSERT_TRUE(prepared);
    const auto row = [&](int r) { return con.screen().Text(r); };
    const auto page = [&](int line, int first) { return chart->Page.Text(line, first, 80); };
    // The first window: page lines 1-9, 11-19, 21-25 from column 1.
    con.Press(key::Home);
    // ViewChart throws ScriptExhausted once the queued keys run out, which stops it so that the
    // screen can be checked.
    EXPECT_THROW(ViewChart(prog, *chart), ScriptExhausted);
    EXPECT_EQ(row(1), page(1, 1));
    EXPECT_EQ(row(10), page(11, 1));
    EXPECT_EQ(row(19), page(21, 1));
    EXPECT_TRUE(Shows("Use ARROW keys to move.  Also  HOME  END,  ESC to quit"));
    EXPECT_FALSE(Shows("S=Second section"));
    // Right from column 1 moves to column w (the first column counts as 0), End to
    // w x (slots - 2).
    con.Press(key::Right);
    EXPECT_THROW(ViewChart(prog, *chart), ScriptExhausted);
    EXPECT_EQ(row(1), page(1, 18));
    con.Press(key::End);
    EXPECT_THROW(ViewChart(prog, *chart), ScriptExhausted);
    // The four-family chart has 15 slots, so End puts column 18 x 13 = 234 at the left edge, and
    // Left then moves it to 216.
    const int slots = chart->LastSlot - chart->FirstSlot + 1;
    EXPECT_EQ(row(1), page(1, 18 * (slots - 2)));
    con.Press(key::End).Press(key::Left);
    EXPECT_THROW(ViewChart(prog, *chart), ScriptExhausted);
    EXPECT_EQ(row(1), page(1, 18 * (slots - 3)));
    // Down shows lines 21 on; Up goes back.
    con.Press(key::Down);
    EXPECT_THROW(ViewChart(prog, *chart), ScriptExhausted);
    EXPECT_EQ(row(1), page(21, 1));
    EXPECT_EQ(row(10), page(31, 1));
    con.Press(key::Down).Press(key::Up);
    EXPECT_THROW(ViewChart(prog, *chart), ScriptExhausted);
    EXPECT_EQ(row(1), page(1, 1));
    // A chart of one section has no second one; Esc leaves.
    con.Type("S");
    // Here ViewChart returns instead of throwing.
    ViewChart(prog, *chart);
    EXPECT_TRUE(Shows(" LESS THAN 101 "));
    con.Press(key::Esc);
    ViewChart(prog, *chart);
    // The screen shows boxes in line characters.
    EXPECT_NE(row(1).find(static_cast<char>(line::UpperLeft)), std::string::npos);
}

class ChartViewerWideTest : public testing_box4::Box4Test {
protected:
    void SetUp() override {
        Box4Test::SetUp();
        FamilyBuilder f;
        testing_box4::BuildWideFamilies(f);
        f.Write(prog);
        // Destination D sends the chart to the screen viewer.
        prog.Destination = 'D';
    }
};

TEST_F(ChartViewerWideTest, SecondSectionIsLoadedWithSAndTheFirstWithF) {
    ChartAnswers a;
    // A width of 60 over 3 generations gives the chart two sections.
    a.width = "60";
    a.generations = "3";
    const auto chart = Prepare(a);
    ASSERT_TRUE(prepared);
    ASSERT_EQ(chart->Sections(), 2);
    // Past the right edge of section 1 the note asks for S.
    const int slots = chart->LastSlot - chart->FirstSlot + 1;
    // slots - 1 presses of Right carry the window past section 1's right edge, where the note at
    // column 61 appears.
    for (int i = 0; i < slots - 1; ++i) con.Press(key::Right);
    EXPECT_THROW(ViewChart(prog, *chart), ScriptExhausted);
    EXPECT_TRUE(Shows("  S=Second section"));
    EXPECT_EQ(con.screen().Text(14, 61, 15), "Press S to load");
    EXPECT_EQ(con.screen().Text(15, 61, 14), "SECOND SECTION");
    // Lower-case s loads section 2, and lower-case f goes back to section 1.
    con.Type("s");
    EXPECT_THROW(ViewChart(prog, *chart), ScriptExhausted);
    EXPECT_EQ(chart->Section, 2);
    EXPECT_TRUE(Shows("  F=First section "));
    con.Type("f");
    EXPECT_THROW(ViewChart(prog, *chart), ScriptExhausted);
    EXPECT_EQ(chart->Section, 1);
    EXPECT_TRUE(Shows("  S=Second section"));
}

}  // namespace
}  // namespace sx
