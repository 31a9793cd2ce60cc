// The ancestor box chart's edge cases: one person without parents, a father-only couple,
// the shadow that ends a mother's line, non-graphic characters, the printer question, the
// number beside a name, skipping and interrupting, a loop and pedigree collapse, and a
// stale work file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box_chart_fixture.h"
#include "reports/box_chart_ancestors.h"
#include "reports/box_chart_print.h"
#include "reports/box_chart_settings.h"
#include "common/report_channel.h"

namespace sx {
namespace {

using testing_reports::ChartAnswers;
using testing_reports::FamilyBuilder;
using testing_reports::ReadBytes;
using testing_reports::WriteBytes;

const std::string kCompressed("\x0f\0\0\0\0\0\0", 7);   // code group 2 of the default options
const std::string kEpsonHalfHeight("\x1b" "3\x12\x1bS\x01");
const std::string kHpHalfHeight("\x1b(s6V");
const std::string kBlankLine(132, ' ');

// A printed chart taken apart: the bytes before section 1, the drawn part (132
// characters) of each line of each section, and what follows the sections.
struct Printout {
    std::vector<std::string> first;
    std::vector<std::string> second;
    std::string between;  // after section 1's form feed, before section 2's first line
    std::string after;    // after section 2's form feed
};

std::vector<std::string> DrawnLines(const std::string& part, const std::string& lineEnd) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < part.size()) {
        std::size_t end = part.find(lineEnd, pos);
        if (end == std::string::npos) end = part.size();
        lines.push_back(part.substr(pos, ChartDrawing::kPrintedWidth));
        pos = end + lineEnd.size();
    }
    return lines;
}

// text starts with start; section 2 is introduced by halfHeight and ends its lines with
// secondLineEnd.
Printout Parse(const std::string& text, const std::string& start, const std::string& halfHeight,
               const std::string& secondLineEnd = "\r\n") {
    Printout p;
    EXPECT_EQ(text.substr(0, start.size()), start);
    const std::size_t ff1 = text.find('\f', start.size());
    if (ff1 == std::string::npos) return p;
    p.first = DrawnLines(text.substr(start.size(), ff1 - start.size()), "\r\n");
    const std::size_t begin2 = ff1 + 1 + halfHeight.size();
    p.between = text.substr(ff1 + 1, halfHeight.size());
    const std::size_t ff2 = text.find('\f', begin2);
    if (ff2 == std::string::npos) return p;
    p.second = DrawnLines(text.substr(begin2, ff2 - begin2), secondLineEnd);
    p.after = text.substr(ff2 + 1);
    return p;
}

int NonBlankLines(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& line : lines) n += line != kBlankLine;
    return n;
}

// The character at line, column (both from 1) of a section.
unsigned char At(const std::vector<std::string>& lines, int line, int column) {
    return static_cast<unsigned char>(lines.at(static_cast<std::size_t>(line - 1)).at(static_cast<std::size_t>(column - 1)));
}

// John Smith (1) and his father Will (2), and his mother Ann (3) when withMother.
void JohnAndParents(FamilyBuilder& f, bool withMother) {
    f.Person(1, "John Smith");
    f.Person(2, "Will Smith");
    if (withMother) f.Person(3, "Ann Brown", 'F');
    f.Parents(1, 2, withMother ? 3 : 0);
}

class BoxChartEdgeTest : public testing_reports::BoxChartTest {
protected:
    void Build(const std::function<void(FamilyBuilder&)>& make) {
        FamilyBuilder f;
        make(f);
        f.Write(prog);
        con.screen().Clear();
    }
    Printout Chart(const ChartAnswers& a, const std::string& person = "1") {
        QueueChart(person, a);
        Run(BoxChartReport);
        return Parse(ReportText(), kCompressed, kEpsonHalfHeight);
    }
};

TEST_F(BoxChartEdgeTest, PersonWithoutParentsIsOneBoxAndABlankSecondSection) {
    Build([](FamilyBuilder& f) { f.Person(1, "John Smith"); });
    // With shadows the plain box and its shadow; without them the double box.
    struct Case {
        std::string shadows;
        unsigned char topLeft, bottomLeft, bottomAt60;
    };
    for (const Case& c : {Case{"Y", 218, 192, 220}, Case{"N", 201, 200, 188}}) {
        std::filesystem::remove(ReportPath());
        ChartAnswers a;
        a.shadows = c.shadows;
        const Printout p = Chart(a);
        ASSERT_EQ(p.first.size(), 336u);
        ASSERT_EQ(p.second.size(), 672u);
        EXPECT_EQ(NonBlankLines(p.first), 7) << c.shadows;  // lines 165 to 171
        EXPECT_EQ(At(p.first, 165, 1), c.topLeft);
        EXPECT_EQ(At(p.first, 171, 1), c.bottomLeft);
        EXPECT_EQ(At(p.first, 171, 60), c.bottomAt60);
        EXPECT_NE(p.first[165].find("John Smith  #1"), std::string::npos);
        EXPECT_EQ(NonBlankLines(p.second), 0);
        EXPECT_EQ(p.after, "\x1b@");
    }
}

TEST_F(BoxChartEdgeTest, WithoutShadowsPersonOneGetsTheDoubleBoxAndItsJunctions) {
    Build([](FamilyBuilder& f) { JohnAndParents(f, true); });
    ChartAnswers a;
    a.shadows = "N";
    const Printout p = Chart(a);
    ASSERT_EQ(p.first.size(), 336u);
    EXPECT_EQ(At(p.first, 165, 1), 201);
    EXPECT_EQ(At(p.first, 165, 5), 207);  // the father's line meets the double top
    EXPECT_EQ(At(p.first, 171, 5), 209);  // the mother's line meets the double bottom
    EXPECT_EQ(At(p.first, 171, 60), 188);
    EXPECT_EQ(At(p.first, 89, 5), 195);   // the father's line leaves his bottom line
    EXPECT_EQ(At(p.first, 248, 5), 195);  // the mother's line leaves her top line
    for (int line = 90; line < 165; ++line) EXPECT_EQ(At(p.first, line, 5), 179) << line;
}

TEST_F(BoxChartEdgeTest, FatherOnlyLeavesTheMothersBoxEmpty) {
    Build([](FamilyBuilder& f) { JohnAndParents(f, false); });
    ChartAnswers a;
    a.numbers = "N";
    const Printout p = Chart(a);
    ASSERT_EQ(p.first.size(), 336u);
    EXPECT_NE(p.first[79].find("Will Smith"), std::string::npos);
    // Box 3: top 248, height 8, column 5, width 43: only its frame.
    EXPECT_EQ(At(p.first, 248, 5), 195);
    for (int line = 249; line < 256; ++line) {
        EXPECT_EQ(p.first[static_cast<std::size_t>(line - 1)].substr(5, 40), std::string(40, ' ')) << line;
    }
    EXPECT_EQ(At(p.first, 256, 5), 192);
}

TEST_F(BoxChartEdgeTest, ShadowEndsTheMothersLineWithoutAJunction) {
    Build([](FamilyBuilder& f) { JohnAndParents(f, true); });
    const Printout p = Chart(ChartAnswers{});
    ASSERT_EQ(p.first.size(), 336u);
    EXPECT_EQ(At(p.first, 171, 5), 220);  // person 1's shadow, untouched
    EXPECT_EQ(At(p.first, 172, 5), 179);
    EXPECT_EQ(At(p.first, 165, 5), 193);  // the father's line ends in a junction
}

TEST_F(BoxChartEdgeTest, NonGraphicBoxesPrintOnlyPlainCharacters) {
    Build([](FamilyBuilder& f) { testing_charts::FiveGenerationFamily(f); });
    ChartAnswers a;
    a.graphic = "N";
    const Printout p = Chart(a, "101");
    ASSERT_EQ(p.first.size(), 336u);
    ASSERT_EQ(p.second.size(), 672u);
    for (const auto* section : {&p.first, &p.second}) {
        for (const std::string& line : *section) {
            for (const char c : line) ASSERT_TRUE(c >= ' ' && c <= '~') << line;
        }
    }
    EXPECT_EQ(p.first[164].substr(0, 6), "+---+-");  // no double box
    EXPECT_EQ(p.second[6].substr(0, 5), "---+-");
}

TEST_F(BoxChartEdgeTest, UnknownPrinterAnswerGivesEpson) {
    Build([](FamilyBuilder& f) { f.Person(1, "John Smith"); });
    ChartAnswers a;
    a.printer = "X";  // no HP question follows
    for (const std::string& k : QuestionKeys("1", a)) con.Press(k);
    con.When("Assuming Epson compatibility", {});
    QueuePrinting(a);
    Run(BoxChartReport);
    const Printout p = Parse(ReportText(), kCompressed, kEpsonHalfHeight);
    EXPECT_EQ(p.between, kEpsonHalfHeight);
    EXPECT_EQ(p.after, "\x1b@");
    EXPECT_EQ(con.Beeps(), 1);
}

TEST_F(BoxChartEdgeTest, HpSendsItsCodesAndHalfLineFeeds) {
    Build([](FamilyBuilder& f) { f.Person(1, "John Smith"); });
    ChartAnswers a;
    a.printer = "H";
    a.perf = "N";  // no perforation and text scale codes
    QueueChart("1", a);
    Run(BoxChartReport);
    const std::string text = ReportText();
    const Printout p = Parse(text, kCompressed, kHpHalfHeight, "\r\x1b=");
    EXPECT_EQ(p.between, kHpHalfHeight);
    EXPECT_EQ(p.second.size(), 672u);
    EXPECT_EQ(p.after, "\x1b" "E");
}

TEST_F(BoxChartEdgeTest, NameOfWidthLessEightHasNoNumber) {
    // Box 2 is 43 wide: a name of 34 characters gets its number, one of 35 does not.
    // Box 64 of the second section is 41 wide: 32 and 33.
    struct Case {
        int length;
        std::int64_t number;
        int width;
        bool numbered;
    };
    for (const Case c : {Case{34, 2, 43, true}, Case{35, 2, 43, false}, Case{32, 64, 41, true},
                         Case{33, 64, 41, false}, Case{52, 16, 61, true}}) {
        BoxValues v;
        v.person = 7;
        v.number = c.number;
        v.name = std::string(static_cast<std::size_t>(c.length), 'N');
        BoxChartSettings s;
        const std::string line = NameLine(v, s, c.width);
        EXPECT_EQ(line, c.numbered ? v.name + "  #" + std::to_string(c.number) : v.name) << c.length;
        s.numbers = ChartNumbers::Code;
        EXPECT_EQ(NameLine(v, s, c.width), c.numbered ? v.name + "  #7" : v.name) << c.length;
    }

    // In the printed chart: a 35-character father in box 2, without his number.
    Build([](FamilyBuilder& f) {
        f.Person(1, "John Smith");
        f.Person(2, "Bartholomew Maximilian Featherstone");
        f.Parents(1, 2, 0);
    });
    const Printout p = Chart(ChartAnswers{});
    ASSERT_EQ(p.first.size(), 336u);
    EXPECT_EQ(p.first[79].substr(4, 43), std::string("\xb3   Bartholomew Maximilian Featherstone  \xde\xdb"));
}

TEST_F(BoxChartEdgeTest, DetailLinesAreCutAndPrefixOnlyLinesStayBlank) {
    BoxValues v;
    v.birthPlace = "Boston";
    v.deathDate = "1860";
    v.burialPlace = std::string(60, 'P');
    EXPECT_EQ(WideDetails(v, true),
              (std::vector<std::string>{"b.   Boston", "", "d. 1860", "bur.   " + std::string(60, 'P')}));
    EXPECT_EQ(NarrowDetails(v, false),
              (std::vector<std::string>{"b.", "Boston", "d. 1860", "", "bur.", std::string(60, 'P')}));
    ChartDrawing d(10);
    DrawBoxText(d, 1, 5, 43, "", NarrowDetails(v, false));
    EXPECT_EQ(d.Line(8).substr(4, 42), " " + std::string(40, 'P') + " ");  // cut to 40, from column 6
    EXPECT_EQ(d.Line(6), std::string(140, ' '));
}

TEST_F(BoxChartEdgeTest, TextPastTheDrawingIsClipped) {
    ChartDrawing d(2);
    d.Put(1, 135, "ABCDEFGHIJ");
    d.Put(2, -2, "abcdef");
    d.Put(3, 1, "none");
    d.Put(0, 1, "none");
    EXPECT_EQ(d.Line(1), std::string(134, ' ') + "ABCDEF");
    EXPECT_EQ(d.Line(2), "def" + std::string(137, ' '));
    EXPECT_EQ(d.At(3, 1), ' ');
}

TEST_F(BoxChartEdgeTest, SecondSectionBoxesAndShadowOverprints) {
    // Generations 7, 8 and 9 on the first line block: 64 at line 1, 128 and 256/257 at line 1.
    ChartDrawing d(kSecondSectionLines);
    BoxChartSettings s;
    s.shadows = true;
    for (const std::int64_t n : {64, 128, 256, 257}) {
        BoxValues v;
        v.number = n;
        v.name = "P" + std::to_string(n);
        v.birthDate = "1700";
        DrawSecondSectionBox(d, v, s);
    }
    EXPECT_EQ(d.Line(7).substr(0, 5), std::string("\xc4\xc4\xc4\xc1\xdc"));  // 64: joined at its bottom
    EXPECT_EQ(d.Line(5).substr(43, 5), std::string("\xc4\xc4\xc4\xc1\xdc"));  // 128 at its bottom
    EXPECT_EQ(d.Line(2).substr(86, 4), std::string("\xc4\xc4\xc4\xb4"));      // 256's line
    EXPECT_EQ(d.Line(3).substr(90, 38), std::string(38, '\xc4'));            // the dividing line
    EXPECT_NE(d.Line(2).find("P256 #256 b. 1700"), std::string::npos);
    EXPECT_NE(d.Line(4).find("P257 #257 b. 1700"), std::string::npos);

    // Line 5 holds the bottoms of 128 and 256: both get their corner over the shadow.
    const std::string bytes = SectionLineBytes(d.Line(5), 2, s, "\r", "\r\n");
    EXPECT_EQ(bytes, d.Line(5).substr(0, 132) + "\r" + std::string(85, ' ') + "\xde" + std::string(42, ' ') + "\xde" +
                         "\r\n");
    // Line 7 holds only 64's bottom.
    EXPECT_EQ(SectionLineBytes(d.Line(7), 2, s, "\r", "\r\n"),
              d.Line(7).substr(0, 132) + "\r" + std::string(42, ' ') + "\xde\r\n");
}

TEST_F(BoxChartEdgeTest, SkippingSectionOneGoesStraightToSectionTwo) {
    Build([](FamilyBuilder& f) { f.Person(1, "John Smith"); });
    ChartAnswers a;
    a.section1 = "s";
    QueueChart("1", a);
    Run(BoxChartReport);
    const std::string text = ReportText();
    ASSERT_GE(text.size(), kCompressed.size() + kEpsonHalfHeight.size());
    EXPECT_EQ(text.substr(0, kCompressed.size() + kEpsonHalfHeight.size()), kCompressed + kEpsonHalfHeight);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
}

TEST_F(BoxChartEdgeTest, EscWhileGatheringSendsNothingMore) {
    Build([](FamilyBuilder& f) { JohnAndParents(f, false); });
    for (const std::string& k : QuestionKeys("1", ChartAnswers{})) con.Press(k);
    con.Press(key::Esc);  // waiting when the gathering reads the keyboard
    Run(BoxChartReport);
    EXPECT_EQ(ReportText(), kCompressed);
}

TEST_F(BoxChartEdgeTest, EscWhilePrintingSectionOneSendsNothingMore) {
    Build([](FamilyBuilder& f) { f.Person(1, "John Smith"); });
    for (const std::string& k : QuestionKeys("1", ChartAnswers{})) con.Press(k);
    con.When("Push Enter to print or S to skip to section 2", {key::Enter}).When("Press Esc to interrupt", {key::Esc});
    Run(BoxChartReport);
    const std::string text = ReportText();
    EXPECT_EQ(text.substr(0, kCompressed.size()), kCompressed);
    EXPECT_EQ(text.find('\f'), std::string::npos);
    EXPECT_EQ(text.find("\x1b@"), std::string::npos);
}

TEST_F(BoxChartEdgeTest, EscWhilePrintingSectionTwoStillEndsThePageAndResets) {
    Build([](FamilyBuilder& f) { f.Person(1, "John Smith"); });
    for (const std::string& k : QuestionKeys("1", ChartAnswers{})) con.Press(k);
    con.When("Push Enter to print or S to skip to section 2", {key::Enter})
        .When("Push Enter to print section with last 3 generations", {key::Enter, key::Esc})
        .When("Push Enter to reset the printer", {key::Enter});
    Run(BoxChartReport);
    const std::string text = ReportText();
    const std::string tail = kEpsonHalfHeight + "\f\x1b@";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(BoxChartEdgeTest, PrinterAndAppendedFileTakeTheChart) {
    Build([](FamilyBuilder& f) { f.Person(1, "John Smith"); });
    // Option Pause does not stop the chart between its sections.
    prog.Destination = 'P';
    prog.Pause = 1;
    QueueChart("1", ChartAnswers{});
    Run(BoxChartReport);
    const std::string printed = ReadBytes(dir / "LPT1.PRN");
    const Printout p = Parse(printed, kCompressed, kEpsonHalfHeight);
    EXPECT_EQ(p.first.size(), 336u);
    EXPECT_EQ(p.second.size(), 672u);

    // A file that exists is extended: the same chart twice.
    prog.Destination = 'A';
    WriteBytes(ReportPath(), printed);
    QueueChart("1", ChartAnswers{});
    Run(BoxChartReport);
    EXPECT_EQ(ReportText(), printed + printed);
}

TEST_F(BoxChartEdgeTest, ScreenCannotTakeTheChart) {
    prog.Destination = 'D';
    Build([](FamilyBuilder& f) { f.Person(1, "John Smith"); });
    con.When("THIS ROUTINE DOES NOT DISPLAY", {});
    Run(BoxChartReport);
    EXPECT_FALSE(Shows("Print ancestors of:"));
}

TEST_F(BoxChartEdgeTest, PersonByNameAndOutOfRange) {
    Build([](FamilyBuilder& f) { JohnAndParents(f, false); });
    // A number out of range beeps and goes back before any question.
    con.Press(key::Enter).Type("7").Press(key::Enter);
    Run(BoxChartReport);
    EXPECT_EQ(con.Beeps(), 1);
    EXPECT_FALSE(Shows("Include numbers?"));
    EXPECT_TRUE(Shows("Print ancestors of:"));
    EXPECT_FALSE(Shows("This report will print"));  // rows 8 to 16 blanked

    // By name: the candidate dialogue, then the chart of person 2.
    std::filesystem::remove(ReportPath());
    QueueChart("Will Smith", ChartAnswers{}, {key::F(1)});
    Run(BoxChartReport);
    const Printout p = Parse(ReportText(), kCompressed, kEpsonHalfHeight);
    ASSERT_EQ(p.first.size(), 336u);
    EXPECT_NE(p.first[165].find("Will Smith  #1"), std::string::npos);
}

TEST_F(BoxChartEdgeTest, QuestionsShowTheSampleBoxes) {
    Build([](FamilyBuilder& f) { f.Person(1, "John Smith"); });
    ReportChannel channel;
    con.Press(key::Enter);  // the file name
    ASSERT_EQ(OpenReportChannel(prog, channel), ChannelStatus::Open);
    con.screen().Clear();
    con.Press(key::Enter).Press("E");  // numbers, printer; the script ends at the graphic question
    EXPECT_THROW(AskBoxChartSettings(prog, channel), ScriptExhausted);
    EXPECT_EQ(con.screen().Text(7).substr(0, 71), "Include numbers?   N = No    C = Code number    S = Standard Ahnentafel");
    EXPECT_EQ(con.screen().Text(11).substr(0, 38), "Can your printer print graphic boxes? ");
    EXPECT_EQ(con.screen().Get(11, 44).ch, 'Y');
    EXPECT_EQ(con.screen().Get(13, 3).ch, 218);
    EXPECT_EQ(con.screen().Text(14, 44, 20), "   IBM graphic lines");
    EXPECT_EQ(con.screen().Get(16, 42).ch, 217);
    EXPECT_EQ(con.screen().Text(17), std::string(80, ' '));
    EXPECT_EQ(con.screen().Text(18, 1, 44), "  +--------------------------------------+  ");
    EXPECT_EQ(con.screen().Text(19, 44, 14), "   Non-graphic");
}

TEST_F(BoxChartEdgeTest, WorkFileRecordsOfTwentyThreeBytes) {
    EXPECT_EQ(EncodeChartRecord({12, 1, 0}), "12              10     ");
    EXPECT_EQ(EncodeChartRecord({123456, 510, 999999}), "123456        510999999");
    // Numbers too long for six digits are written as 0: an empty box, never another person.
    EXPECT_EQ(EncodeChartRecord({1234567, 2, 1000000}), "0               20     ");
    const ChartEntry e = DecodeChartRecord("42            256 17   ");
    EXPECT_EQ(e.person, 42);
    EXPECT_EQ(e.number, 256);
    EXPECT_EQ(e.marriage, 17);
}

TEST_F(BoxChartEdgeTest, LoopFinishes) {
    Build([](FamilyBuilder& f) { testing_charts::LoopFamily(f); });
    const Printout p = Chart(ChartAnswers{});
    ASSERT_EQ(p.second.size(), 672u);
    // Adam (1) is his own grandfather: 4, 16, 64 and 256 are Adam, 8, 32 and 128 Ben.
    EXPECT_NE(p.first[37].find("Adam Loop  #4"), std::string::npos);
    EXPECT_NE(p.second[1].find("Adam Loop #256"), std::string::npos);
    // 1, then a father and a mother for each of the eight generations above.
    EXPECT_EQ(ReadBytes(dir / "SXTEMPAH.DAT").size(), 17u * kChartRecordLength);
}

TEST_F(BoxChartEdgeTest, PedigreeCollapseOverTenGenerationsFinishes) {
    Build([](FamilyBuilder& f) { testing_charts::CousinMarriages(f, 10); });
    const Printout p = Chart(ChartAnswers{});
    ASSERT_EQ(p.second.size(), 672u);
    // Every place of the nine generations is filled; 40 people stand on 511 places.
    EXPECT_EQ(ReadBytes(dir / "SXTEMPAH.DAT").size(), 511u * kChartRecordLength);
    EXPECT_NE(p.second[669].find("Bess8 Kin #511"), std::string::npos);
}

TEST_F(BoxChartEdgeTest, StaleLongerWorkFileChangesNothing) {
    Build([](FamilyBuilder& f) { testing_charts::FiveGenerationFamily(f); });
    // An earlier run's file: 600 records that name other people at every number.
    std::string stale;
    for (int i = 0; i < 600; ++i) stale += EncodeChartRecord({101 + i % 7, i + 1, 1});
    WriteBytes(dir / "SXTEMPAH.DAT", stale);
    QueueChart("101", ChartAnswers{});
    Run(BoxChartReport);
    ExpectGolden("box_chart_epson_shadows.txt", ReportText());
    EXPECT_EQ(ReadBytes(dir / "SXTEMPAH.DAT").size(), stale.size());
}

}  // namespace
}  // namespace sx
