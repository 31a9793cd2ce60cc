#include "gedcom/gedcom_charset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gedcom/gedcom_reader.h"

namespace sx {
namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(SX_FIXTURES_DIR) + "/gedcom/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(GedcomCharset, EveryFixtureDecodesToTheSameNames) {
    struct Case {
        const char* file;
        GedcomCharset charset;
        const char* name;
        const char* place;
    };
    const Case cases[] = {
        {"charset_utf8_bom_crlf.ged", GedcomCharset::Utf8, "Ren\u00e9 /Dvo\u0159\u00e1k/", "\u0141\u00f3d\u017a, Polska"},
        {"charset_utf8_lf.ged", GedcomCharset::Utf8, "Ren\u00e9 /Dvo\u0159\u00e1k/", "\u0141\u00f3d\u017a, Polska"},
        {"charset_utf16le_bom.ged", GedcomCharset::Utf16Le, "Ren\u00e9 /Dvo\u0159\u00e1k/", "\u0141\u00f3d\u017a, Polska"},
        {"charset_utf16be.ged", GedcomCharset::Utf16Be, "Ren\u00e9 /Dvo\u0159\u00e1k/", "\u0141\u00f3d\u017a, Polska"},
        {"charset_ansel_cr.ged", GedcomCharset::Ansel, "Ren\u00e9 /Dvo\u0159\u00e1k/", "\u0141\u00f3d\u017a, Polska"},
        {"charset_ansi_crlf.ged", GedcomCharset::Windows1252, "Ren\u00e9 /Dvor\u00e1k/", "L\u00f3dz, Polska"},
        {"charset_ascii.ged", GedcomCharset::Ascii, "Rene /Dvorak/", "Lodz, Polska"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GedcomFile f = ReadGedcom(ReadFixture(c.file));
        ASSERT_TRUE(f.fatal.empty()) << f.fatal;
        EXPECT_EQ(f.charset, c.charset);
        EXPECT_TRUE(f.problems.empty()) << f.problems.front().line << f.problems.front().text;
        ASSERT_EQ(f.records.size(), 5u);
        EXPECT_EQ(f.records[1].ChildValue("NAME"), c.name);
        EXPECT_EQ(f.records[1].Child("BIRT")->ChildValue("PLAC"), c.place);
        EXPECT_EQ(f.records[3].Child("NOTE")->line, 22);
    }
}

TEST(GedcomCharset, AnselMarksMoveBehindTheirLetterAndCompose) {
    // E2 acute, E8 umlaut, F0 cedilla, E3+E2 (circumflex, acute) -> composed where Unicode has it.
    EXPECT_EQ(DecodeAs(GedcomCharset::Ansel, "\xE2" "e\xE8" "u\xF0" "c"), "\u00e9\u00fc\u00e7");
    EXPECT_EQ(DecodeAs(GedcomCharset::Ansel, "\xE3\xE2" "e"), "\u1ebf");  // e circumflex acute
    EXPECT_EQ(DecodeAs(GedcomCharset::Ansel, "\xF2q"), "q\u0323");        // no composed q: mark follows
    EXPECT_EQ(DecodeAs(GedcomCharset::Ansel, "\xA1\xB1\xB2\xCF\xC7"), "\u0141\u0142\u00f8\u00df\u00df");

    std::vector<CharsetNote> notes;
    EXPECT_EQ(DecodeAs(GedcomCharset::Ansel, "a\r\nb\xE2\r\n\x90", &notes), "a\r\nb\r\n\uFFFD");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].line, 2);  // mark before the line end
    EXPECT_EQ(notes[1].line, 3);  // undefined byte
}

TEST(GedcomCharset, DeclarationsThatTheBytesContradict) {
    // Declared ASCII, bytes are UTF-8: read as UTF-8, with a note.
    DecodedGedcom d = DecodeGedcom("0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME J\u00f6rg\n");
    EXPECT_EQ(d.charset, GedcomCharset::Utf8);
    EXPECT_EQ(d.notes.size(), 1u);
    // Declared UTF-8 with a stray Windows-1252 byte: that byte alone is read as such.
    d = DecodeGedcom("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME J\xF6rg\n");
    EXPECT_EQ(d.charset, GedcomCharset::Utf8);
    EXPECT_NE(d.utf8.find("J\u00f6rg"), std::string::npos);
    ASSERT_EQ(d.notes.size(), 1u);
    EXPECT_EQ(d.notes[0].line, 4);
    // No declaration and not UTF-8: Windows-1252. IBMPC: code page 437.
    EXPECT_EQ(DecodeGedcom("0 HEAD\n0 @I1@ INDI\n1 NAME \x8C\n").charset, GedcomCharset::Windows1252);
    d = DecodeGedcom("0 HEAD\n1 CHAR IBMPC\n1 NAME \x82\n");
    EXPECT_EQ(d.charset, GedcomCharset::Cp437);
    EXPECT_NE(d.utf8.find("\u00e9"), std::string::npos);
}

TEST(GedcomCharset, Utf16PairsAndBrokenUnits) {
    // G-clef (a surrogate pair), then a lone high surrogate, then an odd byte.
    std::string le = std::string("\x34\xD8\x1E\xDD", 4) + std::string("\x00\xD8" "A\x00", 4) + "x";
    std::vector<CharsetNote> notes;
    EXPECT_EQ(DecodeAs(GedcomCharset::Utf16Le, le, &notes), "\U0001D11E\uFFFDA");
    EXPECT_EQ(notes.size(), 2u);
}

TEST(GedcomCharset, ClosestCp437Letters) {
    struct Case {
        const char* utf8;
        const char* cp437;
    };
    const Case cases[] = {
        {"Ren\u00e9", "Ren\x82"},            // in CP437
        {"Rene\u0301", "Ren\x82"},           // decomposed form composes first
        {"\u0141\u00f3d\u017a", "L\xA2" "dz"},  // ł -> l, ó kept, ź -> z
        {"Dvo\u0159\u00e1k", "Dvor\xA0k"},
        {"\u01fb", "\x86"},                  // a with ring and acute -> a with ring
        {"\u0152uvre \u2014 \u00bd", "OEuvre - \xAB"},
        {"\u00f8\u00d8\u00fe", "oOth"},
        {"Stra\u00dfe", "Stra\xE1" "e"},
        {"a\tb", "a b"},
        {"q\u0323", "q"},                    // a mark without a composed letter is dropped
    };
    for (const Case& c : cases) {
        std::vector<char32_t> missing;
        EXPECT_EQ(Utf8ToCp437Closest(c.utf8, &missing), c.cp437) << c.utf8;
        EXPECT_TRUE(missing.empty()) << c.utf8;
    }
    std::vector<char32_t> missing;
    EXPECT_EQ(Utf8ToCp437Closest("\u4e2d\u6587 \x14", &missing), "?? ?");
    EXPECT_EQ(missing, (std::vector<char32_t>{0x4e2d, 0x6587, 0x14}));
}

}  // namespace
}  // namespace sx
