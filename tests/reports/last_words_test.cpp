// A start-up that ends the program on a failure keeps its message as last words (repeated
// on standard error once the terminal is restored) and ends with a failure status; a
// plain Stop keeps none and ends with status 0.
#include <gtest/gtest.h>

#include <fstream>

#include "aa5_fixture.h"
#include "platform/keys.h"
#include "platform/terminal_program.h"
#include "reports/aa5_run.h"

namespace sx {
namespace {

using testing_aa5::Aa5Test;

// Adds to the Aa5 fixture a way to write LANGUAGE.SXR of an exact byte length, so the start-up can
// meet a language file that is too short or that holds too few lines.
class LastWordsTest : public Aa5Test {
protected:
    // Repeats line plus CRLF until the text reaches bytes, then cuts it to exactly bytes, so the
    // last line may be partial. Example: 2000 bytes of "a text line" (13 bytes with CRLF) takes
    // 154 copies, and the last one keeps only its 11 text bytes; 150 bytes of "text" is exactly 25
    // whole lines.
    void WriteLanguageFile(std::size_t bytes, const std::string& line) {
        // Binary mode writes each CRLF as it stands, and trunc replaces any file the fixture left
        // there.
        std::ofstream out(dir / "LANGUAGE.SXR", std::ios::binary | std::ios::trunc);
        std::string text;
        while (text.size() < bytes) text += line + "\r\n";
        out << text.substr(0, bytes);
    }
};

enum class Failure { ShortLanguageFile, FewLanguageLines, NoLanguageFile, DataPathBreak };

class StartUpFailureTest : public LastWordsTest, public ::testing::WithParamInterface<Failure> {};

// Each case breaks one thing the start-up needs and queues any input it uses before the run. The
// run must still end normally, keep exactly the expected lines as last words, and turn a Done exit
// into Failed.
TEST_P(StartUpFailureTest, KeepsItsMessageAndFails) {
    std::vector<std::string> expected;
    switch (GetParam()) {
        case Failure::ShortLanguageFile:
            WriteLanguageFile(150, "text");
            expected = {"Invalid LANGUAGE.SXR  file - use VA5RARUR.EXE"};
            break;
        case Failure::FewLanguageLines:
            WriteLanguageFile(2000, "a text line");
            expected = {"Invalid LANGUAGE.SXR  file - get the current one"};
            break;
        case Failure::NoLanguageFile:
            std::filesystem::remove(dir / "LANGUAGE.SXR");
            con.Type("\r");
            expected = {"Can not find LANGUAGE.SXR  file"};
            break;
        case Failure::DataPathBreak:
            WriteOptionsFile((dir / "nowhere").string() + "/");
            con.Press(key::Esc);
            expected = {"Data path: " + (dir / "nowhere").string() + "/",
                        "Directory or path does not exist or does not contain data files."};
            break;
    }
    EXPECT_EQ(RunAa5(prog, "", Aa5Actions()), Aa5Outcome::Ended);
    EXPECT_EQ(con.LastWords(), expected);
    EXPECT_EQ(FinalExit(TerminalExit::Done, con), TerminalExit::Failed);
}

INSTANTIATE_TEST_SUITE_P(Aa5, StartUpFailureTest,
                         ::testing::Values(Failure::ShortLanguageFile, Failure::FewLanguageLines,
                                           Failure::NoLanguageFile, Failure::DataPathBreak));

TEST_F(LastWordsTest, AStopKeepsNoneAndEndsWell) {
    WriteOptionsFile(DataPath());
    MakeDataSet({{1, "John [Smith]"}});
    con.Type("S");
    EXPECT_EQ(RunAa5(prog, "", Aa5Actions()), Aa5Outcome::Ended);
    EXPECT_TRUE(con.LastWords().empty());
    EXPECT_EQ(FinalExit(TerminalExit::Done, con), TerminalExit::Done);
    // A hand-over to the main program stays one, last words or not.
    con.KeepLastWords("  The MASTER files are empty.  ");
    EXPECT_EQ(con.LastWords(), std::vector<std::string>{"The MASTER files are empty."});
    // The RunMainProgram exit passes through unchanged even though last words are now kept.
    EXPECT_EQ(FinalExit(TerminalExit::RunMainProgram, con), TerminalExit::RunMainProgram);
}

}  // namespace
}  // namespace sx
