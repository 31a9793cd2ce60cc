// Checks our own English LANGUAGE.SXR: its line format, that it loads in both programs
// that read it, and that every text the programs use is there and fits where it is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/language_file.h"
#include "common/program.h"
#include "common/text_lines.h"
#include "files_fixture.h"

namespace sx {
namespace {

using testing_files::FilesTest;
using testing_files::ReadBytes;
using testing_files::WriteBytes;

// The asset is read from the assets folder under SX_SOURCE_DIR, a macro the build has to define,
// so every test here checks that one file and not a copy in a temporary directory.
const std::filesystem::path kAsset = std::filesystem::path(SX_SOURCE_DIR) / "assets" / "LANGUAGE.SXR";

// Text number -> the most characters it may have where it is shown (screen row/column up
// to the next field or the screen edge; printed lines up to 78).
struct Room {
    // An inclusive range of text numbers, counted from 1 as Text() counts them; a single text has
    // first equal to last.
    int first;
    int last;
    // Compared with the byte size of the text, so trailing blanks count against the room as well.
    std::size_t width;
    // Only printed in failure messages.
    const char* where;
};
// Each entry is checked for every number in its range, so the file must hold at least `last`
// lines, or Text() throws from at(). Numbers left out, such as 1 or 41, have no width checked
// here.
const Room kRooms[] = {
    {2, 2, 27, "menu help, row 22 col 53"},
    {3, 3, 29, "menu help, row 24 col 51"},
    {4, 7, 25, "destination name, row 23 col 55"},
    {8, 8, 77, "person search prompt, row 24 before the field at col 78"},
    {9, 9, 78, "no match, row 22 col 1"},
    {10, 10, 77, "person search prompt, row 24 before the field at col 78"},
    {23, 24, 16, "date label, row 22 col 49 before a 15-character date"},
    {34, 34, 40, "in front of a file name"},
    {35, 35, 79, "printed line"},
    {36, 36, 20, "row 25 col 34 in front of a file name"},
    {37, 37, 79, "printed line"},
    {38, 38, 60, "in front of the data path"},
    {39, 40, 79, "printed line"},
    {42, 42, 19, "row 24 col 30 before the field at col 50"},
    {43, 43, 20, "row 25 col 2 in front of the data path"},
    {44, 44, 32, "row 25 col 34, 15 blanks follow"},
    {45, 46, 34, "after a count on rows 23-24, before the help area at col 50"},
    {51, 51, 49, "row 21 col 31"},
    {57, 57, 79, "printed line"},
    {60, 60, 60, "pause prompt before a line input"},
    {61, 61, 70, "prompt followed by \" or ESC \""},
    {62, 62, 50, "row 19 col 23 before a line input"},
    {63, 64, 1, "answer letter"},
    {69, 69, 78, "printed line"},
    {71, 72, 8, "verb in front of \" ancestors of: \" from col 3, field at col 26"},
    {76, 76, 40, "row 24 col 40"},
    {87, 87, 20, "name label"},
    {99, 99, 70, "row 24 col 1 before the typed answer"},
    {100, 103, 9, "fact label, 9 characters kept"},
    {104, 104, 11, "fact label, 11 characters kept"},
    {105, 105, 9, "fact label, 9 characters kept"},
    {106, 107, 79, "option screen 1 rows 1-2"},
    {108, 116, 34, "option screen 1 label before the value at col 35"},
    {117, 117, 33, "option screen 1 label before Othr5 at col 34"},
    {118, 124, 34, "option screen 1 label before the value at col 35"},
    {125, 128, 79, "option screen 1 rows 20-23"},
    {129, 129, 77, "option screens 1 and 3, row 24 before the field at col 78"},
    {130, 131, 79, "option screen 2 rows 1-2"},
    {132, 152, 34, "option screen 2 label before the value at col 35"},
    {153, 153, 60, "option screen 2 row 24 before text 155 at col 61"},
    {154, 154, 77, "option screen 2 row 25 before the field at col 78"},
    {155, 155, 19, "option screen 2 row 24 col 61"},
    {156, 156, 77, "test page line overprinted after 78 backspaces"},
    {157, 164, 78, "test page line"},
    {165, 185, 79, "instruction rows 1-21"},
    {186, 186, 37, "instruction row 22, before the path input at col 38"},
    {190, 190, 25, "file prompt, row 2 before the field at col 26"},
    {191, 191, 30, "in front of the sort command line"},
    {204, 204, 79, "printed line"},
    {205, 205, 77, "question before the answer at row 3 col 79"},
    {206, 206, 62, "row 24 col 2 before the answer at col 65"},
    {207, 211, 79, "printed line"},
    {212, 212, 68, "row 24 before the answer at col 70"},
    {213, 213, 79, "printed line"},
    {214, 214, 68, "row 21 col 1 before the answer at col 70"},
    {282, 292, 34, "option screen 3 label before the value at col 35"},
};

// Reads the asset afresh for each test and splits it with SplitTextLines, so each test sees the
// file as it now is.
class LanguageAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = ReadBytes(kAsset);
        // A fatal failure in SetUp skips the test body, so an absent or empty asset gives one
        // clear failure instead of at() exceptions later.
        ASSERT_FALSE(bytes.empty()) << kAsset;
        lines = SplitTextLines(bytes);
    }
    // Text n is lines[n-1]; at() throws for n past the end, and for n of 0, because n-1 then
    // becomes the largest size_t.
    const std::string& Text(int n) const { return lines.at(static_cast<std::size_t>(n - 1)); }
    std::string bytes;
    std::vector<std::string> lines;
};

TEST_F(LanguageAssetTest, HasCrLfLinesOfPlainText) {
    // At least 292 lines are needed, because the rooms and the load test use texts up to 292.
    ASSERT_GE(lines.size(), 292u);
    std::size_t expectedSize = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const char c : lines[i]) {
            const auto b = static_cast<unsigned char>(c);
            // Bytes 32-126 and 128-255 pass; any control character that SplitTextLines left inside
            // a line fails, and so does DEL.
            EXPECT_TRUE(b >= 32 && b != 127) << "text " << i + 1 << " holds byte " << int(b);
        }
        // Two more bytes for the CR LF after each line: three lines "A", "BC" and "" must take 1+2
        // + 2+2 + 0+2 = 9 bytes.
        expectedSize += lines[i].size() + 2;
    }
    EXPECT_EQ(bytes.size(), expectedSize);  // every line, the last too, ends in CR LF
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(LanguageAssetTest, EveryUsedTextFitsWhereItIsShown) {
    for (const Room& room : kRooms) {
        for (int n = room.first; n <= room.last; ++n) {
            EXPECT_LE(Text(n).size(), room.width) << "text " << n << " (" << room.where << "): \"" << Text(n) << '"';
            // rfind with position 0 matches only at the start, so this asks whether the text
            // begins with the placeholder word; a text listed in kRooms must not be a placeholder.
            EXPECT_EQ(Text(n).rfind("(unused", 0), std::string::npos) << "text " << n << " is in use";
        }
    }
    // The title of option screen 2 is printed at column 11 and again at column 1: its last
    // ten characters must be blank so that nothing of the first print stays visible.
    ASSERT_GE(Text(130).size(), 10u);
    EXPECT_EQ(Text(130).substr(Text(130).size() - 10), std::string(10, ' '));
    // Answer letters are compared exactly, one character each, which fits their room of width 1.
    EXPECT_EQ(Text(63), "Y");
    EXPECT_EQ(Text(64), "N");
    EXPECT_EQ(Text(65).size(), 10u);  // compared with the first 10 characters of a name
    EXPECT_EQ(Text(104), "Occupation:");
}

// Prefix words 11-22 must be single words without lower-case letters; suffix words 25-33 are empty
// or exactly three characters with no leading blank, the length by which a suffix is known when
// names are fitted.
TEST_F(LanguageAssetTest, NameWordListsAreSingleWords) {
    for (int n = 11; n <= 22; ++n) {
        EXPECT_EQ(Text(n).find(' '), std::string::npos) << "prefix word " << n;
        // Only a-z are refused, so digits, punctuation and bytes above 127 pass.
        for (const char c : Text(n)) EXPECT_FALSE(c >= 'a' && c <= 'z') << "prefix word " << n;
    }
    // Text 11 must not be empty; the others in 11-22 may be, since an empty string passes both
    // checks above.
    EXPECT_FALSE(Text(11).empty());
    for (int n = 25; n <= 33; ++n) {
        const std::string& w = Text(n);
        EXPECT_TRUE(w.empty() || (w.size() == 3 && w[0] != ' ')) << "suffix word " << n << " \"" << w << '"';
    }
    EXPECT_EQ(Text(25), "JR ");
}

TEST_F(LanguageAssetTest, UnusedNumbersHoldPlaceholders) {
    for (int n : {1, 41, 58, 70, 88, 98, 187, 203, 215, 261, 262, 281}) {
        // Each placeholder holds its own number; text 41, for example, must read "(unused 41)", so
        // a line that moved shows up as a mismatch.
        EXPECT_EQ(Text(n), "(unused " + std::to_string(n) + ")");
    }
}

// Loading needs the temporary directory, console and program of FilesTest, so the asset is first
// copied there.
class LanguageAssetLoadTest : public FilesTest {};

TEST_F(LanguageAssetLoadTest, LoadsInBothPrograms) {
    WriteBytes(dir / "LANGUAGE.SXR", ReadBytes(kAsset));
    ASSERT_TRUE(LoadLanguageFile(prog));
    EXPECT_EQ(prog.Texts.Text(87), "Name");
    // After loading in the ancestor-report program, text 190 keeps its leading and trailing
    // blanks.
    EXPECT_EQ(prog.Texts.Text(190), " Index will go to file: ");

    // A second Program on the same console and directory loads the file as the box chart; 190 lies
    // among the texts that program empties, while 292 comes out equal in both.
    Program box(con, dir, ProgramKind::Sxbox4);
    ASSERT_TRUE(LoadLanguageFile(box));
    EXPECT_EQ(box.Texts.Text(190), "");
    EXPECT_EQ(box.Texts.Text(292), prog.Texts.Text(292));
}

}  // namespace
}  // namespace sx
