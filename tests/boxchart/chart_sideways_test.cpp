// Sideways and HP landscape printing of the four-family chart through the whole chart
// run: where the font file is looked for and the files refused, the questions, the bytes
// of a printed section (line spacing first, padded lines, the final ESC 2 CR and form
// feed), Esc on the printer, and the HP paper choices with their sequences.
#include <gtest/gtest.h>

#include "box4_fixture.h"
#include "boxchart/chart_output.h"

namespace sx {
namespace {

using testing_box4::BuildFourFamilies;
using testing_box4::ChartAnswers;
using testing_box4::FamilyBuilder;
using testing_box4::ReadBytes;
using testing_box4::WriteBytes;

std::string FontFile(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

struct SidewaysAnswers {
    std::string shadows = "n";
    std::string width = "1";
    std::string height;  // asked below 4 generations only
};

class ChartSidewaysTest : public testing_box4::Box4Test {
protected:
    void SetUp() override {
        Box4Test::SetUp();
        FamilyBuilder f;
        BuildFourFamilies(f);
        f.Write(prog);
        prog.Grfsp = 21;
    }
    void QueueSideways(const ChartAnswers& a, const SidewaysAnswers& sw, bool fontFound = true) {
        QueueChart(a);
        con.When("Output with IBM graphic lines?", Line(""));
        con.When("(R)egular print", Line("S"));
        if (!fontFound) return;
        con.When("Do you want shadow boxes?", Line(sw.shadows));
        con.When("3 = VERY compressed", Line(sw.width));
        if (!sw.height.empty()) con.When("2 = short letters", Line(sw.height));
    }
    void Run() {
        RunBoxChart(prog);
        CloseReportChannel(prog, prog.ChartChannel);
    }
};

TEST_F(ChartSidewaysTest, MissingOrShortFontFileEndsTheChartWithNothingPrinted) {
    // Not in the current directory nor the data path.
    QueueSideways({}, {}, false);
    con.When("Push Enter", Line(""));
    Run();
    EXPECT_FALSE(con.TriggersLeft());
    EXPECT_TRUE(Shows("Could not find it."));
    EXPECT_TRUE(Shows("Put SIDEWAYS.DTA in the default directory or with the DT5 files"));
    EXPECT_TRUE(ChartText().empty());
    // Shorter than 1600 bytes: refused with a beep.
    WriteBytes(dir / "SIDEWAYS.DTA", FontFile(1599));
    const int beeps = con.Beeps();
    QueueSideways({}, {}, false);
    Run();
    EXPECT_FALSE(con.TriggersLeft());
    EXPECT_TRUE(Shows("Invalid file "));
    EXPECT_EQ(con.Beeps(), beeps + 1);
    EXPECT_TRUE(ChartText().empty());
}

TEST_F(ChartSidewaysTest, CurrentDirectoryFirstThenTheDataPath) {
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data);
    prog.DataPath = data.string() + "/";
    // Only with the data files: found there.
    WriteBytes(data / "SIDEWAYS.DTA", FontFile(2000));
    QueueSideways({}, {});
    Run();
    EXPECT_FALSE(con.TriggersLeft());
    EXPECT_FALSE(ChartText().empty());
    // A short file in the current directory is taken first (and refused).
    WriteBytes(dir / "SIDEWAYS.DTA", FontFile(100));
    QueueSideways({}, {}, false);
    Run();
    EXPECT_TRUE(Shows("Invalid file "));
    EXPECT_TRUE(ChartText().empty());
}

TEST_F(ChartSidewaysTest, ThreeGenerationsWithShortLetters) {
    WriteBytes(dir / "SIDEWAYS.DTA", FontFile(1628));
    ChartAnswers a;
    a.generations = "3";
    SidewaysAnswers sw;
    sw.height = "2";
    QueueSideways(a, sw);
    Run();
    EXPECT_FALSE(con.TriggersLeft());
    const std::string out = ChartText();
    // 29 page lines: 33 blanks, ESC L 406, 29 x 14 bytes, ESC 3 21, CR LF per column.
    const std::size_t line = 33 + 4 + 29 * 14 + 3 + 2;
    const std::string head = std::string(33, ' ') + "\x1b" "L" + static_cast<char>(150) + '\x01';
    ASSERT_EQ(out.substr(0, 3), std::string("\x1b" "3") + '\x15');
    EXPECT_EQ(out.substr(3, head.size()), head);
    // 14 boxes of 18 (the children's generation is not reached): 252 columns.
    EXPECT_EQ(out.size(), 3 + 252 * line + 3 + 1);
    EXPECT_EQ(out.substr(out.size() - 4), "\x1b" "2\r\f");
    EXPECT_TRUE(Shows(" 235 of 252 "));
}

TEST_F(ChartSidewaysTest, FourGenerationsAskNoLetterHeightAndPrintCompressedPairs) {
    WriteBytes(dir / "SIDEWAYS.DTA", FontFile(1628));
    SidewaysAnswers sw;
    sw.width = "2";
    sw.shadows = "";
    QueueSideways({}, sw);
    con.When("2 = short letters", Line("1"));  // must stay unasked
    Run();
    EXPECT_TRUE(con.TriggersLeft());
    const std::string out = ChartText();
    // 37 lines, short letters: 25 blanks; 270 columns give 135 pairs of two passes.
    const std::size_t pass = 25 + 4 + 37 * 14 + 3 + 2;
    EXPECT_EQ(out.size(), 3 + 135 * 2 * pass + 3 + 1);
    EXPECT_EQ(out.substr(3 + pass - 5, 5), std::string("\x1b" "3\x01\r\n"));
    EXPECT_EQ(out.substr(3 + 2 * pass - 5, 3), std::string("\x1b" "3") + static_cast<char>(25));
    // Shadows on: the shadow glyphs' bytes reach the printer (the built-in 245 is 255s).
    EXPECT_NE(out.find(std::string(8, '\xff')), std::string::npos);
}

TEST_F(ChartSidewaysTest, EscOnThePrinterWritesTheNotice) {
    WriteBytes(dir / "SIDEWAYS.DTA", FontFile(1628));
    prog.Destination = 'P';
    QueueChart({});
    con.When("(R)egular print", Line("S"));
    con.When("Do you want shadow boxes?", Line("n"));
    con.When("3 = VERY compressed", Line("1"));
    con.When("Push Esc to cancel printing", {key::Esc});
    Run();
    const std::string printed = ReadBytes(dir / "LPT1.PRN");
    EXPECT_NE(printed.find("\r\n- PRINTOUT INTERRUPTED -\r\n\r\n\x1b" "2\r\f\f"), std::string::npos);
    EXPECT_LT(printed.size(), 10000u);
}

class ChartSidewaysWideTest : public ChartSidewaysTest {
protected:
    void SetUp() override {
        testing_box4::Box4Test::SetUp();
        FamilyBuilder f;
        testing_box4::BuildWideFamilies(f);
        f.Write(prog);
        prog.Grfsp = 21;
    }
};

TEST_F(ChartSidewaysWideTest, SecondSectionIsPrintedSidewaysWithoutNewQuestions) {
    WriteBytes(dir / "SIDEWAYS.DTA", FontFile(1628));
    ChartAnswers a;
    a.width = "60";
    QueueSideways(a, {});
    Run();
    EXPECT_FALSE(con.TriggersLeft());
    EXPECT_TRUE(Shows("IN SECONDHALF"));
    const std::string out = ChartText();
    std::size_t ends = 0;
    for (std::size_t at = out.find("\x1b" "2\r"); at != std::string::npos; at = out.find("\x1b" "2\r", at + 1)) ++ends;
    EXPECT_EQ(ends, 2u);
    EXPECT_EQ(out.substr(out.size() - 4), "\x1b" "2\r\f");
}

TEST(HpLandscapeTest, PaperChoices) {
    const struct { int choice; int width; const char* sent; } cases[] = {
        {1, 180, "\x1b(s20H"}, {2, 150, "\x1b(s16H"}, {3, 240, "\x1b(s20H\x1b&l3A"},
        {4, 210, "\x1b(s16H\x1b&l3A"}, {0, 180, "\x1b(s20H"}, {9, 180, "\x1b(s20H"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        const HpLandscape hp = HpPaperChoice(c.choice, 30);
        EXPECT_EQ(hp.pageWidth, c.width);
        EXPECT_EQ(hp.sequences, c.sent);
    }
    EXPECT_EQ(HpPaperChoice(1, 18).pageWidth, 198);
    EXPECT_EQ(HpLineSpacing("6"), "\x1b&l6D");
    EXPECT_EQ(HpLineSpacing("8"), "\x1b&l8D");
    EXPECT_EQ(HpLineSpacing(""), "\x1b&l7D");
    EXPECT_EQ(HpLineSpacing("5"), "\x1b&l7D");
}

TEST_F(ChartSidewaysTest, HpLandscapeSendsItsSequencesThenPrintsPages) {
    ChartAnswers a;
    a.width = "30";
    QueueChart(a);
    con.When("Output with IBM graphic lines?", Line(""));
    con.When("(R)egular print", Line("hp"));
    con.When("4=legal paper", Line("3"));
    con.When("Lines per inch   6, 7 or 8", Line("8"));
    Run();
    EXPECT_FALSE(con.TriggersLeft());
    const std::string out = ChartText();
    const std::string codes = "\x1b&l1O\x1b&l8D\x1b(s20H\x1b&l3A";
    ASSERT_EQ(out.substr(0, codes.size()), codes);
    // 15 slots of 30 = 450 characters: pages of 240, two of them.
    const std::size_t firstEnd = out.find("\r\n");
    EXPECT_EQ(firstEnd, codes.size() + 240);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 2);
}

}  // namespace
}  // namespace sx

namespace sx {
namespace {

// Golden files (tests/fixtures/golden/box4): the small family printed sideways with the
// installed font and shadows, in the regular and the compressed width, and in HP landscape.
TEST_F(ChartSidewaysTest, GoldenSidewaysAndHpCharts) {
    WriteBytes(dir / "SIDEWAYS.DTA", ReadBytes(std::filesystem::path(SX_SOURCE_DIR) / "assets" / "SIDEWAYS.DTA"));
    prog.Grfsp = 24;
    for (const char* width : {"1", "2"}) {
        SCOPED_TRACE(width);
        SidewaysAnswers sw;
        sw.shadows = "Y";
        sw.width = width;
        QueueSideways({}, sw);
        Run();
        EXPECT_FALSE(con.TriggersLeft());
        ExpectGolden(std::string("sideways_w18_v") + width + ".prn", ChartText());
    }
    ChartAnswers a;
    a.width = "30";
    QueueChart(a);
    con.When("Output with IBM graphic lines?", Line(""));
    con.When("(R)egular print", Line("H"));
    con.When("4=legal paper", Line("1"));
    con.When("Lines per inch", Line("6"));
    Run();
    EXPECT_FALSE(con.TriggersLeft());
    ExpectGolden("hp_w30_choice1.prn", ChartText());
}

}  // namespace
}  // namespace sx
