/*
 * Drives LoadLanguageFile against LANGUAGE.SXR files written into the fixture's temporary
 * directory, for both program kinds, and checks the loaded texts, the message left on the scripted
 * screen and the console time that passed. Each test writes a file with Write, builds a Program
 * (the fixture's SXAA5 one or a local one) and calls the loader. All programs share one console,
 * so the screen rows hold whatever the latest load wrote there. Refusals are told apart by their
 * row-18 message, and by comparing con.Now() before and after, which separates a pause from an
 * immediate refusal.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "common/language_file.h"
#include "common/program.h"
#include "files_fixture.h"
#include "platform/keys.h"

namespace sx {
namespace {

using testing_files::FilesTest;
using testing_files::NumberedLines;
using testing_files::WriteBytes;

class LanguageFileTest : public FilesTest {
protected:
    // Always the upper-case file name; a lower-case name is tried in its own test.
    void Write(const std::string& bytes) { WriteBytes(dir / "LANGUAGE.SXR", bytes); }
    // Lines "T1".."Tn" with some texts replaced.
    static std::string File(int n, const std::map<int, std::string>& texts = {}) {
        std::string out;
        for (int i = 1; i <= n; ++i) {
            auto it = texts.find(i);
            // A replacement may be any text, the empty one too, and every line still gets CR LF:
            // File(2, {{2, "X"}}) is "T1\r\nX\r\n".
            out += (it != texts.end() ? it->second : "T" + std::to_string(i)) + "\r\n";
        }
        return out;
    }
    // Reads the shared console's screen, not one belonging to a particular Program.
    std::string Row(int row, int col, int length) const { return con.screen().Text(row, col, length); }
};

// The file must have enough lines for the program that reads it: 281 is enough for SXAA5 but not
// for SXBOX4, 280 is too few for SXAA5, and 292 is enough for SXBOX4.
TEST_F(LanguageFileTest, LineCountLimitDependsOnTheProgram) {
    Write(File(281));
    EXPECT_TRUE(LoadLanguageFile(prog));
    EXPECT_EQ(prog.Texts.Count(), 281);
    EXPECT_EQ(prog.Texts.Text(281), "T281");  // recased (SXAA5): "T281" lower-cased, first letter up
    // Rows 11 and 15 show what the loader left, and this differs by kind: SXAA5 leaves row 15
    // blank, while SXBOX4 leaves the name of the file being read.
    EXPECT_EQ(Row(11, 33, 14), " More reports ");
    EXPECT_EQ(Row(15, 30, 25), std::string(25, ' '));

    Program box(con, dir, ProgramKind::Sxbox4);
    const double before = con.Now();
    EXPECT_FALSE(LoadLanguageFile(box));
    EXPECT_EQ(box.Texts.Count(), 0);
    EXPECT_EQ(Row(18, 13, 49), "Invalid LANGUAGE.SXR  file - get current version ");
    // A file with too few lines is refused only after at least two seconds of console time, with
    // wording that differs between the kinds.
    EXPECT_GE(con.Now() - before, 2.0);

    Write(File(280));
    // A fresh SXAA5 program, because prog already holds the texts of the first load.
    Program aa(con, dir, ProgramKind::Sxaa5);
    EXPECT_FALSE(LoadLanguageFile(aa));
    EXPECT_EQ(Row(18, 13, 49), "Invalid LANGUAGE.SXR  file - get the current one ");

    Write(File(292));
    EXPECT_TRUE(LoadLanguageFile(box));
    EXPECT_EQ(box.Texts.Count(), 292);
    EXPECT_EQ(Row(11, 33, 14), "  Box chart   ");
    EXPECT_EQ(Row(15, 30, 21), "Reading LANGUAGE.SXR ");
}

TEST_F(LanguageFileTest, Sxaa5RecasesItsTexts) {
    // With SXAA5, texts 262 to 281 are recased and lose trailing blanks: SMITH becomes Smith,
    // o'BRIEN becomes O'brien, a lone X becomes x, and leading blanks stay. Texts 261 and 282,
    // just outside that range, keep their case.
    Write(File(290, {{87, "  Name:  "}, {262, "SMITH"}, {263, "X"}, {264, "  van DER  "},
                     {265, ""}, {266, "o'BRIEN  "}, {281, "last"}, {282, "KEEP"}, {261, "KEEP"}}));
    ASSERT_TRUE(LoadLanguageFile(prog));
    const LanguageTexts& t = prog.Texts;
    EXPECT_EQ(t.Text(87), "Name");
    EXPECT_EQ(t.Text(262), "Smith");
    EXPECT_EQ(t.Text(263), "x");
    EXPECT_EQ(t.Text(264), "  van der");
    EXPECT_EQ(t.Text(265), "");
    EXPECT_EQ(t.Text(266), "O'brien");
    EXPECT_EQ(t.Text(281), "Last");
    EXPECT_EQ(t.Text(261), "KEEP");
    EXPECT_EQ(t.Text(282), "KEEP");

    const struct {
        const char* stored;
        const char* loaded;
    } names[] = {{"Name:", "Name"}, {":", ":"}, {"::", ":"}, {" : ", ":"}, {"Name", "Name"}};
    for (const auto& c : names) {
        Write(File(281, {{87, c.stored}}));
        // A new Program for each case, so no text carries over from the previous load.
        Program p(con, dir, ProgramKind::Sxaa5);
        ASSERT_TRUE(LoadLanguageFile(p));
        EXPECT_EQ(p.Texts.Text(87), c.loaded) << '"' << c.stored << '"';
    }
}

TEST_F(LanguageFileTest, Sxbox4EmptiesTheTextsItDoesNotUse) {
    // SXBOX4 keeps text 87 with its colon and does no recasing; it keeps 186 and 282 but empties
    // every text from 187 to 281.
    Write(File(292, {{87, "Name:"}, {262, "SMITH"}, {186, "KEEP"}, {282, "Surname mark"}}));
    Program box(con, dir, ProgramKind::Sxbox4);
    ASSERT_TRUE(LoadLanguageFile(box));
    EXPECT_EQ(box.Texts.Text(87), "Name:");
    EXPECT_EQ(box.Texts.Text(186), "KEEP");
    for (int n = 187; n <= 281; ++n) EXPECT_EQ(box.Texts.Text(n), "") << n;
    EXPECT_EQ(box.Texts.Text(282), "Surname mark");
}

TEST_F(LanguageFileTest, TextsAreKeptAsStored) {
    // Blanks at both ends, an end-of-file mark, and a last line without line end.
    std::string bytes = File(280, {{1, "  Help line  "}, {2, ""}});
    bytes += "Last line";
    Write(bytes + "\x1a");
    ASSERT_TRUE(LoadLanguageFile(prog));
    EXPECT_EQ(prog.Texts.Count(), 281);
    EXPECT_EQ(prog.Texts.Text(1), "  Help line  ");
    EXPECT_EQ(prog.Texts.Text(2), "");
    EXPECT_EQ(prog.Texts.Text(281), "Last line");
}

TEST_F(LanguageFileTest, ShortOrEmptyFileIsRefusedAtOnce) {
    for (const std::size_t size : {std::size_t{199}, std::size_t{0}}) {
        // Both sizes give the same message with no pause, unlike the refusal of a file with too
        // few lines, and leave no texts loaded.
        Write(std::string(size, '\r'));  // 199 bytes of line ends would be 100 lines
        Program p(con, dir, ProgramKind::Sxaa5);
        const double before = con.Now();
        EXPECT_FALSE(LoadLanguageFile(p));
        EXPECT_EQ(Row(18, 13, 46), "Invalid LANGUAGE.SXR  file - use VA5RARUR.EXE ");
        // No console time passes, which sets this refusal apart from the timed one.
        EXPECT_EQ(con.Now(), before);
        EXPECT_EQ(p.Texts.Count(), 0);
    }
    std::filesystem::remove(dir / "LANGUAGE.SXR");
    // A directory named LANGUAGE.SXR gives the same message as a file that is too short.
    std::filesystem::create_directory(dir / "LANGUAGE.SXR");
    EXPECT_FALSE(LoadLanguageFile(prog));
    EXPECT_EQ(Row(18, 13, 46), "Invalid LANGUAGE.SXR  file - use VA5RARUR.EXE ");
}

TEST_F(LanguageFileTest, BinaryGarbageIsRefused) {
    // The fixed seed 7 gives the same bytes on every run.
    std::mt19937 random(7);
    std::string bytes(20000, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    Write(bytes);
    EXPECT_FALSE(LoadLanguageFile(prog));
    // The same message as for a file with too few lines.
    EXPECT_EQ(Row(18, 13, 49), "Invalid LANGUAGE.SXR  file - get the current one ");
    EXPECT_EQ(prog.Texts.Count(), 0);

    // Line feeds without carriage returns make a single line.
    std::string unixLines = NumberedLines(300);
    std::erase(unixLines, '\r');
    Write(unixLines);
    EXPECT_FALSE(LoadLanguageFile(prog));
    EXPECT_EQ(Row(18, 13, 49), "Invalid LANGUAGE.SXR  file - get the current one ");
}

// With no file present and no keys queued, the wait for Enter runs the script out.
TEST_F(LanguageFileTest, MissingFileAsksForTheDisketteThenGivesUp) {
    // The prompt waits for Enter.
    EXPECT_THROW(LoadLanguageFile(prog), ScriptExhausted);
    EXPECT_EQ(Row(18, 13, 55), "Insert diskette with LANGUAGE.SXR file and press Enter ");
    EXPECT_EQ(con.screen().CursorRow(), 18);
    // The cursor stands just past the prompt: column 13 plus 55 characters is column 68.
    EXPECT_EQ(con.screen().CursorCol(), 68);

    Program p(con, dir, ProgramKind::Sxbox4);
    // Enter is answered, but the file is still absent, so the loader gives up. The message stays
    // for at least three seconds of console time, and the queued key is used up.
    con.Press(key::Enter);
    const double before = con.Now();
    EXPECT_FALSE(LoadLanguageFile(p));
    EXPECT_EQ(Row(18, 1, 80), std::string(12, ' ') + "Can not find LANGUAGE.SXR  file" + std::string(37, ' '));
    EXPECT_GE(con.Now() - before, 3.0);
    EXPECT_FALSE(con.Pending());
}

TEST_F(LanguageFileTest, FileNameInAnotherCaseIsFound) {
    // A lower-case file name loads just as the upper-case one does.
    WriteBytes(dir / "language.sxr", File(281));
    EXPECT_TRUE(LoadLanguageFile(prog));
    EXPECT_EQ(prog.Texts.Count(), 281);
}

}  // namespace
}  // namespace sx
