// Test support for the ahnentafel report and the name index: an ancestor-report program
// with an open, empty data set (family_builder.h), the report going to the text file
// REPORT.TXT in the test's directory, the answers to the report's prompts queued as keys,
// and golden files in tests/fixtures/golden (set SX_UPDATE_GOLDEN=1 to write them anew,
// then review them by eye).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../common/family_builder.h"
#include "../common/report_console.h"
#include "platform/keys.h"
#include "reports/aa5_program.h"

namespace sx::testing_reports {

using testing_family::FamilyBuilder;
using testing_family::ReadBytes;
using testing_family::WriteBytes;

// Answers to the settings prompts; an empty answer takes the default with Enter.
struct Answers {
    std::string relationships;
    std::string messages;
    std::string size;         // not asked for D
    std::string margin;
    std::string width;
    std::string lines;
    std::string pageNumbers;  // not asked for D
    std::string firstPage;    // asked only with page numbers
    std::string codes;
    std::string occupation;
    std::string abbreviation;  // asked only for a label other than "Occupation:"
};

using testing_family::ReportConsole;

class ReportTest : public testing_family::FamilyTest<Aa5Program, ReportConsole> {
protected:
    void SetUp() override {
        FamilyTest::SetUp();
        prog.Destination = 'A';
        prog.OutputFileName = Padded("REPORT.TXT", 21);
        prog.LineEnd = "\r\n";
    }

    static std::string Padded(std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    }

    std::filesystem::path ReportPath() const { return dir / "REPORT.TXT"; }
    std::string ReportText() const { return ReadBytes(ReportPath()); }

    // One field's answer: Enter keeps the default; a one-character field ends with the
    // typed character; a longer one is blanked (Esc), typed and ended with Enter.
    void Field(const std::string& answer, bool oneCharacter) {
        if (answer.empty()) {
            settings_.push_back(key::Enter);
        } else if (oneCharacter) {
            settings_.push_back(answer.substr(0, 1));
        } else {
            settings_.push_back(key::Esc);
            for (const char c : answer) settings_.push_back(std::string(1, c));
            settings_.push_back(key::Enter);
        }
    }

    std::vector<std::string> settings_;

    // Queues the keys of a whole report run: the file name (A, B), the person (and the
    // keys of the candidate dialogue when a name is typed), and the settings.
    void QueueReport(const std::string& person, const Answers& a, const std::vector<std::string>& dialogue = {}) {
        const char dest = prog.Destination;
        if (dest == 'A' || dest == 'B') con.Press(key::Enter);
        con.Type(person).Press(key::Enter);
        for (const std::string& k : dialogue) con.Press(k);
        // The settings are typed once their screen is there: a wait on the way (a message
        // that a key cuts short) would take keys typed ahead.
        settings_.clear();
        Field(a.relationships, true);
        Field(a.messages, true);
        if (dest != 'D') Field(a.size, true);
        Field(a.margin, false);
        Field(a.width, false);
        Field(a.lines, false);
        bool pageNumbers = false;
        if (dest != 'D') {
            Field(a.pageNumbers, true);
            pageNumbers = a.pageNumbers.empty() ? dest != 'B' : (a.pageNumbers[0] == 'Y' || a.pageNumbers[0] == 'y');
        }
        if (pageNumbers) Field(a.firstPage, false);
        Field(a.codes, true);
        Field(a.occupation, true);
        const bool occupation = !a.occupation.empty() && (a.occupation[0] == 'Y' || a.occupation[0] == 'y');
        if (occupation && prog.Othr5 != "Occupation:") Field(a.abbreviation, false);
        con.When("Do you want relationships shown?", settings_);
    }

    // Compares text with a golden file, or writes the file when SX_UPDATE_GOLDEN is set.
    static void ExpectGolden(const std::string& name, const std::string& actual) {
        const std::filesystem::path path = std::filesystem::path(SX_FIXTURES_DIR) / "golden" / name;
        if (std::getenv("SX_UPDATE_GOLDEN") != nullptr) {
            std::filesystem::create_directories(path.parent_path());
            WriteBytes(path, actual);
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(ReadBytes(path), actual) << "golden file " << name;
    }

    // The screen as text, rows joined by newlines.
    std::string Grid() const { return testing_family::ScreenText(con.screen()); }

    // Runs a report step; a program left waiting for keys the script does not hold fails
    // the test with the screen it was waiting on.
    template <class Step>
    void Run(Step step) {
        try {
            step(prog);
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "the program waits for input on this screen:\n" << Grid();
        }
        EXPECT_FALSE(con.Pending()) << "keys left over; the screen:\n" << Grid();
        EXPECT_FALSE(con.TriggersLeft()) << "keys never pressed; the screen:\n" << Grid();
    }
};

}  // namespace sx::testing_reports
