// Test support for the four-family chart: a chart program run with an open data set
// (family_builder.h), the chart going to the text file CHART.TXT, the answers to the
// chart's prompts queued as keys that wait for their prompt, a small built family of four
// grandparent families, and golden files in tests/fixtures/golden/box4 (set
// SX_UPDATE_GOLDEN=1 to write them anew, then review them by eye).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../common/family_builder.h"
#include "../common/report_console.h"
#include "boxchart/box4_program.h"
#include "boxchart/box_chart.h"
#include "boxchart/chart_state.h"
#include "platform/cp437.h"
#include "platform/keys.h"

namespace sx::testing_box4 {

using testing_family::FamilyBuilder;
using testing_family::ReadBytes;
using testing_family::ReportConsole;
using testing_family::WriteBytes;

// The couple 1 (husband) and 2 (wife) with a child, their parents 3-6 and the eight
// grandparents 7-14; each grandparent family has a further child; dates on most.
//   7 x 8 -> 3 (husband's father), 15;   9 x 10 -> 4 (husband's mother)
//  11 x 12 -> 5 (wife's father), 16, 17; 13 x 14 -> 6 (wife's mother)
//   3 x 4 -> 1, 18;   5 x 6 -> 2;   1 x 2 -> 19, 20
inline void BuildFourFamilies(FamilyBuilder& f) {
    const struct { int n; const char* name; char sex; const char* born; const char* died; } people[] = {
        {1, "John [Smith]", 'M', "3 MAR 1950", ""},
        {2, "Mary [Brown]", 'F', "12 JUN 1952", ""},
        {3, "Robert [Smith]", 'M', "1920", "4 APR 1990"},
        {4, "Alice [Jones]", 'F', "1922", "1995"},
        {5, "George [Brown]", 'M', "1919", "1980"},
        {6, "Helen [McKay]", 'F', "1921", ""},
        {7, "William [Smith]", 'M', "1890", "1960"},
        {8, "Emma [Taylor]", 'F', "1892", "1970"},
        {9, "Thomas [Jones]", 'M', "1888", ""},
        {10, "Sarah [Evans]", 'F', "", "1950"},
        {11, "Henry [Brown]", 'M', "1885", "1955"},
        {12, "Margaret [Wilson]", 'F', "1887", "1961"},
        {13, "James [McKay]", 'M', "1889", "1940"},
        {14, "Jane [Scott]", 'F', "1891", "1975"},
        {15, "Arthur [Smith]", 'M', "1925", ""},
        {16, "Edith [Brown]", 'F', "1917", ""},
        {17, "Frank [Brown]", 'M', "1924", "1944"},
        {18, "Peter [Smith]", 'M', "1955", ""},
        {19, "Anne [Smith]", 'F', "1975", ""},
        {20, "David [Smith]", 'M', "1978", ""},
    };
    for (const auto& p : people) {
        f.Person(p.n, p.name, p.sex);
        if (*p.born) f.Born(p.n, p.born);
        if (*p.died) f.Died(p.n, p.died);
    }
    const auto family = [&](int husband, int wife, std::vector<int> children, const std::string& date = "") {
        const std::int32_t m = f.Marry(husband, wife, date);
        for (int c : children) f.Child(m, c);
        return m;
    };
    family(7, 8, {3, 15}, "1915");
    family(9, 10, {4}, "1919");
    family(11, 12, {16, 5, 17}, "1914");
    family(13, 14, {6}, "1918");
    family(3, 4, {1, 18}, "10 JUL 1948");
    family(5, 6, {2}, "1950");
    family(1, 2, {19, 20}, "2 SEP 1974");
}

// The four families with 22 more children of the first grandparents and 21 of the third:
// more slots than the 32 boxes of a section of width 60.
inline void BuildWideFamilies(FamilyBuilder& f) {
    BuildFourFamilies(f);
    for (int n = 101; n <= 122; ++n) {
        f.Person(n, "Child" + std::to_string(n) + " [Smith]");
        f.Child(1, n);
    }
    for (int n = 201; n <= 221; ++n) {
        f.Person(n, "Child" + std::to_string(n) + " [Brown]", 'F');
        f.Child(3, n);
    }
}

// Answers to the chart's prompts; an empty answer keeps the default.
struct ChartAnswers {
    std::string person = "1";
    std::string spouse;       // asked only when the person has several spouses
    std::string width;        // the width field (2 characters)
    std::string caseMode;
    std::string whichSpouse;
    std::string codes;
    std::string generations;
    std::string graphic;      // graphic lines (A, B; and P before the size menu)
    std::string mode = "R";   // A and P
    std::string size = "N";   // A and P, regular
};

class Box4Test : public testing_family::FamilyTest<Box4Program, ReportConsole> {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        prog.Destination = 'A';
        prog.OutputFileName = Padded("CHART.TXT", 14);
        prog.LineEnd = "\r\n";
        prog.CRLF = 0;
    }
    static std::string Padded(std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    }
    std::filesystem::path ChartPath() const { return dir / "CHART.TXT"; }
    std::string ChartText() const { return ReadBytes(ChartPath()); }

    // A one-character field takes the typed character; a longer one is blanked (Esc),
    // typed and ended with Enter; an empty answer is Enter.
    static void Field(std::vector<std::string>& keys, const std::string& answer, bool oneCharacter) {
        if (answer.empty()) {
            keys.push_back(key::Enter);
        } else if (oneCharacter) {
            keys.push_back(answer.substr(0, 1));
        } else {
            keys.push_back(key::Esc);
            for (const char c : answer) keys.push_back(std::string(1, c));
            keys.push_back(key::Enter);
        }
    }
    static std::vector<std::string> Line(const std::string& answer) {
        std::vector<std::string> keys;
        for (const char c : answer) keys.push_back(std::string(1, c));
        keys.push_back(key::Enter);
        return keys;
    }

    // Queues the keys of a chart run up to its output questions.
    void QueueChart(const ChartAnswers& a) {
        const char dest = prog.Destination;
        if (dest == 'A' || dest == 'B') con.Press(key::Enter);
        con.Type(a.person).Press(key::Enter);
        if (!a.spouse.empty()) con.When("Choose a spouse", Line(a.spouse));
        std::vector<std::string> options;
        Field(options, a.width, false);
        Field(options, a.caseMode, true);
        Field(options, a.whichSpouse, true);
        Field(options, a.codes, true);
        Field(options, a.generations, true);
        con.When("Width of each box", options);
    }
    // Queues the output answers of a regular printed chart.
    void QueueRegularOutput(const ChartAnswers& a) {
        const char dest = prog.Destination;
        if (dest == 'A' || dest == 'B') con.When("Output with IBM graphic lines?", Line(a.graphic));
        if (dest == 'A' || dest == 'P') {
            con.When("(R)egular print", Line(a.mode));
            if (dest == 'P') con.When("Can your printer make graphic lines", Line(a.graphic));
            con.When("Choose a letter", Line(a.size));
        }
    }

    // Assembles, lays out and draws section 1.
    std::unique_ptr<BoxChart> Prepare(const ChartAnswers& a) {
        QueueChart(a);
        auto chart = std::make_unique<BoxChart>();
        prepared = PrepareChart(prog, *chart);
        return chart;
    }

    // The page array of the section drawn last, lines 1 to E, as UTF-8 text.
    static std::string PageText(const BoxChart& chart) {
        std::string out;
        for (int line = 1; line <= chart.LinesUsed; ++line)
            out += Cp437ToUtf8(chart.Page.Text(line, 1, chart.SectionWidth)) + "\n";
        return out;
    }

    // Compares text with a golden file, or writes the file when SX_UPDATE_GOLDEN is set.
    static void ExpectGolden(const std::string& name, const std::string& actual) {
        const std::filesystem::path path = std::filesystem::path(SX_FIXTURES_DIR) / "golden" / "box4" / name;
        if (std::getenv("SX_UPDATE_GOLDEN") != nullptr) {
            std::filesystem::create_directories(path.parent_path());
            WriteBytes(path, actual);
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(ReadBytes(path), actual) << "golden file " << name;
    }

    bool prepared = false;
};

}  // namespace sx::testing_box4
