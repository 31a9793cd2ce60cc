/*
 * Checks the fixed-width options file: 146 lines, each a keyword, a value field, blank padding and
 * CR LF, at set byte offsets. It also checks how values are written and read back, and the disk
 * and dialogue paths around the file. EncodeOptions turns an Options into the file image.
 * DecodeOptions fills an Options from an image by position alone. PlaceOf, ValueOf and SetValue
 * find a line's value field so tests can read or patch it directly. Disk tests drive WriteOptions,
 * ReadOptions, CheckOptionsFile and WriteDestinationByte on a temporary directory, and
 * CreateOptionsFile is fed by a scripted console.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options_file.h"
#include "common/program.h"
#include "files_fixture.h"
#include "platform/keys.h"

namespace sx {
namespace {

using testing_files::FilesTest;
using testing_files::ReadBytes;
using testing_files::WriteBytes;

// Byte offset, value width and padding of line n (1-146).
struct LinePlace {
    // offset is where the line's keyword starts; width is the value field; pad is the blanks
    // between the value and CR LF.
    std::size_t offset;
    std::size_t width;
    std::size_t pad;
};
LinePlace PlaceOf(int n) {
    const auto u = [](int v) { return static_cast<std::size_t>(v); };
    if (n <= 54) return {u((n - 1) * 11), 3, 0};
    if (n <= 63) return {u(594 + (n - 55) * 22), 11, 3};
    if (n <= 68) return {u(792 + (n - 64) * 66), 42, 16};
    return {u(1122 + (n - 69) * 11), 3, 0};
}
std::string ValueOf(const std::string& image, int n) {
    const LinePlace p = PlaceOf(n);
    // The +6 skips the five-character keyword and its '='.
    return image.substr(p.offset + 6, p.width);
}
void SetValue(std::string& image, int n, const std::string& value) {
    const LinePlace p = PlaceOf(n);
    // The value must fill the field exactly, so replace keeps the image length and every later
    // offset unchanged.
    ASSERT_EQ(value.size(), p.width);
    image.replace(p.offset + 6, p.width, value);
}

// The keyword of every line, in file order.
std::vector<std::string> Keywords() {
    std::vector<std::string> k = {"FormF", "FormB", "DataF", "Date ", "Clock"};
    for (const char* group : {"Comp", "Reg", "Bold", "Boff"}) {
        for (int i = 1; i <= 7; ++i) {
            std::string word = group + std::to_string(i);
            word.resize(5, ' ');
            k.push_back(word);
        }
    }
    for (const char* w : {"Grfsp", "Pause", "Caplk", "Bo/cm", "Bcksp", "CRw/o", "CR&LF", "Horz ",
                          "Vert ", "Cor. ", "Right", "Down ", "ShoGN", "LPT  ", "HEAD ", "CHECK",
                          "Efcts", "Outpt", "Month", "Enter", "NUMBR", "Othr1", "Othr2", "Othr3",
                          "Othr4", "Othr5", "OthrM", "Othr ", "Othr ", "Othr ", "PathF", "Init1",
                          "Init2", "Init3", "Othr ", "Last1", "Last2", "Label", "Labl1", "Labl2",
                          "Labl3", "Labl4", "Labl5", "Labl6", "Vbar ", "NoMes"}) {
        k.push_back(w);
    }
    for (const char* group : {"Supr", "SupX"}) {
        for (int i = 1; i <= 7; ++i) k.push_back(group + std::to_string(i));
    }
    for (const char* w : {"Audit", "DateM", "Srch ", "Menu "}) k.push_back(w);
    while (k.size() < 146) k.push_back("Othr ");
    return k;
}

LanguageTexts FactLabels() {
    LanguageTexts texts;
    texts.Set(100, "Baptized:");
    texts.Set(101, "Other 2:");
    texts.Set(102, "Other 3:");
    texts.Set(103, "Other 4:");
    texts.Set(104, "Occupation:");
    texts.Set(105, "Other M:");
    return texts;
}

TEST(OptionsImage, DefaultFileHasEveryLineAtItsPlace) {
    Options o;
    SetDefaultOptions(o, true, FactLabels());
    o.PathF = "C:\\SX\\";
    const std::string image = EncodeOptions(o);
    ASSERT_EQ(image.size(), kOptionsFileSize);
    const auto keywords = Keywords();
    for (int n = 1; n <= 146; ++n) {
        const LinePlace p = PlaceOf(n);
        EXPECT_EQ(image.substr(p.offset, 6), keywords[static_cast<std::size_t>(n - 1)] + "=") << "line " << n;
        EXPECT_EQ(image.substr(p.offset + 6 + p.width, p.pad), std::string(p.pad, ' ')) << "line " << n;
        EXPECT_EQ(image.substr(p.offset + 6 + p.width + p.pad, 2), "\r\n") << "line " << n;
    }
    EXPECT_EQ(image.substr(0, 11), "FormF=  3\r\n");
    // "C:\SX\" is 6 characters, so 36 blanks fill the 42-wide field, and then come the 16 padding
    // blanks.
    EXPECT_EQ(image.substr(792, 66), "PathF=C:\\SX\\" + std::string(36, ' ') + std::string(16, ' ') + "\r\n");
    // A freshly encoded image leaves the remembered destination byte blank.
    EXPECT_EQ(image[kDestinationByteOffset], ' ');

    // Default values as stored.
    const struct {
        int line;
        const char* value;
    } expected[] = {
        {2, "  1"},  {3, "  7"},  {4, "  1"},  {6, "15 "},  {7, " 0 "},  {13, "18 "}, {20, "27 "},
        {21, "69 "}, {27, "27 "}, {28, "70 "}, {34, " 18"}, {39, "  1"}, {41, "196"}, {42, "179"},
        {43, "192"}, {44, "195"}, {45, "194"}, {47, "  1"}, {54, " 35"}, {55, "Baptized:  "},
        {59, "Occupation:"}, {60, "Other M:   "}, {69, "  ["}, {70, "  ]"}, {71, "  6"},
        {77, "  0"}, {78, "124"}, {79, "  #"}, {80, "27 "}, {81, "83 "}, {87, "27 "}, {88, "84 "},
        {97, "  1"}, {146, "   "},
    };
    for (const auto& e : expected) EXPECT_EQ(ValueOf(image, e.line), e.value) << "line " << e.line;
}

TEST(OptionsImage, WritesEachValueFormat) {
    Options o;
    // Comp values are right-aligned in two columns plus a trailing blank ("15 ", " 5 ", "-5 "),
    // while a three-digit value fills all three columns.
    o.Comp = {15, 5, 27, 100, 300, -5, 0};
    // Horz, Vert and Cor are left-aligned ("5  "); FormF, NUMBR, Label and Date are right-aligned.
    o.Horz = 196;
    o.Vert = 5;
    o.Cor = 27;
    o.FormF = 3;
    o.NUMBR = 255;
    o.Label = 12;
    o.Date = -3;
    // Short marks are right-aligned (" <<").
    o.Last1 = "<<";
    o.Last2 = "ABCD";  // longer than the field: the first 3 characters
    // Fact labels keep their first 11 characters; Init1 is left-aligned and padded to 42, as
    // checked after the loop.
    o.Othr5 = "Occupation:X";
    o.Init1 = "27,64";
    const std::string image = EncodeOptions(o);
    const struct {
        int line;
        const char* value;
    } expected[] = {
        {6, "15 "},  {7, " 5 "},  {8, "27 "},  {9, "100"},  {10, "300"}, {11, "-5 "}, {12, " 0 "},
        {41, "196"}, {42, "5  "}, {43, "27 "}, {1, "  3"},  {54, "255"}, {71, " 12"}, {4, " -3"},
        {69, " <<"}, {70, "ABC"}, {59, "Occupation:"},
    };
    for (const auto& e : expected) EXPECT_EQ(ValueOf(image, e.line), e.value) << "line " << e.line;
    EXPECT_EQ(ValueOf(image, 65), "27,64" + std::string(37, ' '));

    o.NUMBR = 0;  // written as 35
    EXPECT_EQ(ValueOf(EncodeOptions(o), 54), " 35");
}

TEST(OptionsImage, RoundTripsByteForByte) {
    // A file as another run would have left it: every value set, fillers and line 146 blank.
    Options o;
    // The false argument leaves the colours that the colour tests pair with no colour answer.
    SetDefaultOptions(o, false, FactLabels());
    o.PathF = "D:\\FAMILY\\DATA\\";
    o.Init1 = "27,64";
    o.Init3 = "27/69\\15";
    o.Comp = {15, 300, 0, 7, 0, 0, 1};
    o.Labl = {3, 1, 2, 6, 5, 4};
    o.CRLF = 2;
    o.Vbar = 5;
    o.Last1 = "{";
    o.Last2 = "}";
    o.NoMes = "!";
    o.Othr2 = "Burial2: ";
    o.Othr5 = "Profession ";
    const std::string image = EncodeOptions(o);

    Options back;
    ASSERT_TRUE(DecodeOptions(image, back));
    // Re-encoding the decoded options gives the same bytes, so decoding loses nothing that the
    // encoder writes.
    EXPECT_EQ(EncodeOptions(back), image);
    EXPECT_EQ(back.Comp, o.Comp);
    EXPECT_EQ(back.Labl, o.Labl);
    EXPECT_EQ(back.Vbar, 5);
    // Decoded text fields keep their padding: Init3 comes back 42 characters long.
    EXPECT_EQ(back.Init3, "27/69\\15" + std::string(34, ' '));
    // Othr2 is exactly the 9 characters read for such labels, so it returns unchanged; Othr5 is
    // read at the full 11.
    EXPECT_EQ(back.Othr2, "Burial2: ");
    EXPECT_EQ(back.Othr5, "Profession ");
    EXPECT_EQ(back.Last1, "{");
    EXPECT_EQ(back.NoMes, "!");
    // LineEnd is derived from CRLF on decode: 2 gives a lone CR.
    EXPECT_EQ(back.LineEnd, "\r");
    // DataPath is PathF with its trailing blanks removed.
    EXPECT_EQ(back.DataPath, "D:\\FAMILY\\DATA\\");
    EXPECT_EQ(back.DataB, 0);
}

TEST(OptionsImage, ReadsValuesTolerantly) {
    Options defaults;
    // base comes from default-constructed Options, not SetDefaultOptions. Each case patches one
    // field of a copy.
    const std::string base = EncodeOptions(defaults);
    struct Case {
        int line;
        std::string value;
        int Options::*member;
        int expected;
    };
    // Numbers are read by skipping blanks anywhere, taking an optional sign, then digits up to the
    // first other character. A leading non-digit gives 0, and "1 2" gives 12. NUMBR turns 0,
    // including an unreadable value, into 35.
    const Case cases[] = {
        {1, " 12", &Options::FormF, 12},   {1, " -7", &Options::FormF, -7},
        {1, "x12", &Options::FormF, 0},    {1, "1 2", &Options::FormF, 12},
        {1, "+5 ", &Options::FormF, 5},    {47, "2x ", &Options::LPT, 2},
        {54, "  0", &Options::NUMBR, 35},  {54, "abc", &Options::NUMBR, 35},
        {54, " 64", &Options::NUMBR, 64},  {97, " 12", &Options::Menu, 12},
        {41, "196", &Options::Horz, 196},  {41, "5  ", &Options::Horz, 5},
    };
    for (const Case& c : cases) {
        std::string image = base;
        SetValue(image, c.line, c.value);
        Options o;
        ASSERT_TRUE(DecodeOptions(image, o));
        EXPECT_EQ(o.*c.member, c.expected) << "line " << c.line << " \"" << c.value << '"';
    }

    // Marks: leading blanks removed, empty gives the default mark.
    std::string image = base;
    // Blank mark fields fall back to the default marks.
    SetValue(image, 69, "   ");
    SetValue(image, 70, "   ");
    SetValue(image, 79, "   ");
    Options o;
    ASSERT_TRUE(DecodeOptions(image, o));
    EXPECT_EQ(o.Last1, "[");
    EXPECT_EQ(o.Last2, "]");
    EXPECT_EQ(o.NoMes, "#");
    // Only leading blanks go: " < " is read as "< ".
    SetValue(image, 69, " < ");
    ASSERT_TRUE(DecodeOptions(image, o));
    EXPECT_EQ(o.Last1, "< ");

    // Fact labels: 9 characters, Othr5 all 11.
    SetValue(image, 55, "Christening");
    SetValue(image, 59, "Occupation:");
    SetValue(image, 60, "MarrFact123");
    ASSERT_TRUE(DecodeOptions(image, o));
    EXPECT_EQ(o.Othr1, "Christeni");
    EXPECT_EQ(o.Othr5, "Occupation:");
    EXPECT_EQ(o.OthrM, "MarrFact1");

    // The remembered destination letter, blanks removed.
    const std::pair<const char*, const char*> destinations[] = {{"P  ", "P"}, {" B ", "B"}, {"   ", ""}};
    for (const auto& [value, letter] : destinations) {
        SetValue(image, 146, value);
        ASSERT_TRUE(DecodeOptions(image, o));
        EXPECT_EQ(o.StoredDestination, letter);
    }

    // Only the position counts: a damaged keyword does not matter.
    image.replace(0, 6, "XXXXX:");
    SetValue(image, 1, " 9 ");
    ASSERT_TRUE(DecodeOptions(image, o));
    EXPECT_EQ(o.FormF, 9);

    Options untouched;
    untouched.FormF = 9;
    // An image one byte short of the 1980-byte layout is rejected, and the target keeps its
    // earlier values.
    EXPECT_FALSE(DecodeOptions(base.substr(0, 1979), untouched));
    EXPECT_EQ(untouched.FormF, 9);
}

TEST(OptionsImage, LineEndFollowsCrLf) {
    const struct {
        int crlf;
        const char* lineEnd;
    } cases[] = {{0, "\r\n"}, {1, "\n\r"}, {2, "\r"}, {3, "\n"}, {7, "\r\n"}, {-1, "\r\n"}};
    for (const auto& c : cases) {
        Options o;
        o.CRLF = c.crlf;
        Options back;
        ASSERT_TRUE(DecodeOptions(EncodeOptions(o), back));
        EXPECT_EQ(back.LineEnd, c.lineEnd) << c.crlf;
    }
}

class OptionsFileTest : public FilesTest {
protected:
    // The upper-case file name used by the fixture.
    std::filesystem::path File() const { return dir / "SXOPTION.DT5"; }
};

// Group 1 sends the Reg codes (default 18 gives \x12), 2 sends Comp, 3 sends Bold and 4 sends
// Boff. Groups 0 and 5 send nothing. Each code 0-255 becomes one byte, with 0 sent as NUL, and
// other codes are skipped. A first code of 0 or -1 suppresses the whole group. Example:
// {27,255,256,-4,1,2,3} drops 256 and -4 and sends five bytes.
TEST_F(OptionsFileTest, SendCodeGroupSendsTheGroupBytes) {
    using namespace std::string_literals;
    const struct {
        int group;
        std::array<int, 7> comp;
        std::string bytes;
    } cases[] = {
        {3, {15, 0, 0, 0, 0, 0, 0}, "\x1b\x45\0\0\0\0\0"s},       // defaults: bold on
        {4, {15, 0, 0, 0, 0, 0, 0}, "\x1b\x46\0\0\0\0\0"s},
        {1, {15, 0, 0, 0, 0, 0, 0}, "\x12\0\0\0\0\0\0"s},
        {2, {0, 5, 0, 0, 0, 0, 0}, ""},                           // first code 0: nothing
        {2, {-1, 5, 0, 0, 0, 0, 0}, ""},
        {2, {15, 300, 0, 0, 0, 0, 0}, "\x0f\0\0\0\0\0"s},         // 300 skipped
        {2, {27, 255, 256, -4, 1, 2, 3}, "\x1b\xff\x01\x02\x03"s},
        {0, {15, 0, 0, 0, 0, 0, 0}, ""},
        {5, {15, 0, 0, 0, 0, 0, 0}, ""},
    };
    for (const auto& c : cases) {
        prog.Comp = c.comp;
        StringSink sink;
        EXPECT_TRUE(SendCodeGroup(prog, c.group, sink));
        EXPECT_EQ(sink.data, c.bytes) << "group " << c.group;
    }
}

TEST_F(OptionsFileTest, WriteAndReadBackOnDisk) {
    // Without a file, both checking and reading report Missing.
    EXPECT_EQ(CheckOptionsFile(prog), OptionsFileStatus::Missing);
    EXPECT_EQ(ReadOptions(prog), OptionsFileStatus::Missing);

    prog.FormB = 4;
    prog.CRLF = 3;
    prog.PathF = "C:\\SX\\   ";
    prog.StoredDestination = "D";
    // WriteOptions sets DataB from FormB and DataPath from the trimmed PathF. It writes the
    // destination byte blank even though StoredDestination is "D".
    ASSERT_EQ(WriteOptions(prog), OptionsFileStatus::Ok);
    EXPECT_EQ(prog.DataB, 4);
    EXPECT_EQ(prog.LineEnd, "\r\n");  // WriteOptions leaves CR LF; ReadOptions derives it
    EXPECT_EQ(prog.DataPath, "C:\\SX\\");
    const std::string image = ReadBytes(File());
    ASSERT_EQ(image.size(), kOptionsFileSize);
    EXPECT_EQ(image[kDestinationByteOffset], ' ');
    // The file on disk is exactly the encoded image of the updated program.
    EXPECT_EQ(image, EncodeOptions(prog));
    // Nothing but the options file is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    // A second program reads the same file: CRLF 3 becomes LineEnd "\n", and the blank destination
    // byte gives an empty letter.
    Program other(con, dir, ProgramKind::Sxbox4);
    ASSERT_EQ(ReadOptions(other), OptionsFileStatus::Ok);
    EXPECT_EQ(other.FormB, 4);
    EXPECT_EQ(other.DataB, 4);
    EXPECT_EQ(other.LineEnd, "\n");
    EXPECT_EQ(other.StoredDestination, "");
    EXPECT_EQ(other.DataPath, "C:\\SX\\");

    // The destination byte alone.
    ASSERT_TRUE(WriteDestinationByte(prog, 'A'));
    std::string expected = image;
    expected[kDestinationByteOffset] = 'A';
    EXPECT_EQ(ReadBytes(File()), expected);
    ASSERT_EQ(ReadOptions(other), OptionsFileStatus::Ok);
    EXPECT_EQ(other.StoredDestination, "A");
}

TEST_F(OptionsFileTest, WrongLengthOrMissingFileIsReportedAndLeftAlone) {
    // This file is one byte short of the layout.
    WriteBytes(File(), std::string(1979, ' '));
    prog.FormF = 12;
    EXPECT_EQ(CheckOptionsFile(prog), OptionsFileStatus::WrongLength);
    EXPECT_EQ(ReadOptions(prog), OptionsFileStatus::WrongLength);
    EXPECT_EQ(prog.FormF, 12);
    // On a wrong-length file WriteDestinationByte fails without touching the file; on a missing
    // file it fails without creating one.
    EXPECT_FALSE(WriteDestinationByte(prog, 'P'));
    EXPECT_EQ(ReadBytes(File()), std::string(1979, ' '));

    std::filesystem::remove(File());
    EXPECT_FALSE(WriteDestinationByte(prog, 'P'));
    EXPECT_FALSE(std::filesystem::exists(File()));

    // A directory with the file's name counts as WrongLength, and WriteOptions fails and leaves
    // the directory in place.
    std::filesystem::create_directory(File());  // a directory in its place
    EXPECT_EQ(CheckOptionsFile(prog), OptionsFileStatus::WrongLength);
    EXPECT_EQ(WriteOptions(prog), OptionsFileStatus::WriteFailed);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(OptionsFileTest, AnExistingFileInAnotherCaseIsReplaced) {
    // A file under the lower-case name is rewritten under that name, and no second file appears.
    WriteBytes(dir / "sxoption.dt5", std::string(10, 'x'));
    ASSERT_EQ(WriteOptions(prog), OptionsFileStatus::Ok);
    EXPECT_EQ(ReadBytes(dir / "sxoption.dt5").size(), kOptionsFileSize);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

class CreateOptionsTest : public FilesTest {
protected:
    CreateOptionsTest() {
        prog.Texts = FactLabels();
        // Text 99 is the colour question, and texts 165-186 are the instruction lines shown before
        // the path is asked.
        prog.Texts.Set(99, "Colour screen? Type C:   ");
        for (int n = 165; n <= 186; ++n) prog.Texts.Set(n, "Instruction " + std::to_string(n));
    }
    std::string Image() const { return ReadBytes(dir / "SXOPTION.DT5"); }
};

TEST_F(CreateOptionsTest, ColourAnswerChoosesTheColours) {
    const struct {
        const char* answer;
        const char* colours;  // lines 1-3 values
    } cases[] = {{"C", "  3  1  7"}, {"c", "  3  1  7"}, {"", "  7  0 15"}, {"x", "  7  0 15"}, {"CC", "  7  0 15"}};
    for (const auto& c : cases) {
        // The script answers the colour question, then types the data path; each iteration writes
        // the file anew.
        con.Type(c.answer).Press(key::Enter).Type("C:\\SX\\").Press(key::Enter);
        ASSERT_EQ(CreateOptionsFile(prog), OptionsFileStatus::Ok);
        const std::string image = Image();
        ASSERT_EQ(image.size(), kOptionsFileSize);
        EXPECT_EQ(ValueOf(image, 1) + ValueOf(image, 2) + ValueOf(image, 3), c.colours) << '"' << c.answer << '"';
        EXPECT_FALSE(con.Pending());
    }
}

TEST_F(CreateOptionsTest, WritesDefaultsAndTheTypedPath) {
    WriteBytes(dir / "SXOPTION.DT5", "too short");
    // Values left in prog and a short file already on disk are both replaced by the defaults.
    prog.Comp[0] = 99;
    prog.Init1 = "left over";
    con.Type("C").Press(key::Enter).Type("C:\\SX\\").Press(key::Enter);
    ASSERT_EQ(CreateOptionsFile(prog), OptionsFileStatus::Ok);
    const std::string image = Image();
    ASSERT_EQ(image.size(), kOptionsFileSize);
    EXPECT_EQ(image.substr(0, 11), "FormF=  3\r\n");
    EXPECT_EQ(image.substr(792, 66), "PathF=C:\\SX\\" + std::string(36 + 16, ' ') + "\r\n");
    EXPECT_EQ(ValueOf(image, 6), "15 ");
    EXPECT_EQ(ValueOf(image, 55), "Baptized:  ");
    EXPECT_EQ(ValueOf(image, 59), "Occupation:");
    EXPECT_EQ(ValueOf(image, 65), std::string(42, ' '));
    // prog.PathF keeps the typed path padded to 42, while DataPath is trimmed.
    EXPECT_EQ(prog.PathF, "C:\\SX\\" + std::string(36, ' '));
    EXPECT_EQ(prog.DataPath, "C:\\SX\\");

    // The instruction screen: lines 165-186 on rows 1-22, the path typed at row 23 col 38.
    const Screen& s = con.screen();
    EXPECT_EQ(s.Text(1, 1, 15), "Instruction 165");
    EXPECT_EQ(s.Text(22, 1, 15), "Instruction 186");
    EXPECT_EQ(s.Text(23, 38, 6), "C:\\SX\\");
    EXPECT_EQ(s.AttrAt(1, 1), 0x07);

    Options read;
    ASSERT_TRUE(DecodeOptions(image, read));
    EXPECT_EQ(read.Comp[0], 15);
    EXPECT_EQ(read.NUMBR, 35);
    EXPECT_EQ(read.Menu, 1);
}

TEST_F(CreateOptionsTest, LongPathIsCutTo42Characters) {
    // A 50-character path keeps its first 42 characters.
    con.Type("c").Press(key::Enter).Type(std::string(50, 'P')).Press(key::Enter);
    ASSERT_EQ(CreateOptionsFile(prog), OptionsFileStatus::Ok);
    EXPECT_EQ(prog.PathF, std::string(42, 'P'));
    EXPECT_EQ(ValueOf(Image(), 64), std::string(42, 'P'));
}

TEST_F(CreateOptionsTest, ColourQuestionStandsOnRow24AndNothingIsWrittenBeforeTheEnd) {
    // The script runs out inside the colour answer, so CreateOptionsFile throws before anything
    // reaches disk.
    con.Type("C");  // the script ends before the answer is finished
    EXPECT_THROW(CreateOptionsFile(prog), ScriptExhausted);
    const Screen& s = con.screen();
    // The answer is echoed at column 23, right after "C:", and the cursor moves on to column 24.
    EXPECT_EQ(s.Text(24), "Colour screen? Type C:C" + std::string(57, ' '));
    EXPECT_EQ(s.CursorRow(), 24);
    EXPECT_EQ(s.CursorCol(), 24);
    EXPECT_FALSE(std::filesystem::exists(dir / "SXOPTION.DT5"));
}

TEST(CreateOptionsMonochrome, AsksNoColourQuestion) {
    const auto dir = testing_files::MakeTempDir();
    // The true argument makes the console monochrome, so no colour question is asked.
    ScriptedConsole mono(true);
    Program prog(mono, dir, ProgramKind::Sxbox4);
    mono.Press(key::Enter);  // only the data path is asked: empty
    ASSERT_EQ(CreateOptionsFile(prog), OptionsFileStatus::Ok);
    const std::string image = ReadBytes(dir / "SXOPTION.DT5");
    EXPECT_EQ(ValueOf(image, 1) + ValueOf(image, 2) + ValueOf(image, 3), "  7  0 15");
    EXPECT_EQ(ValueOf(image, 64), std::string(42, ' '));
    // This test makes its own directory, so it removes the directory itself.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sx
