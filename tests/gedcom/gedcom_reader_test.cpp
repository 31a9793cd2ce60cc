/*
 * Tests the GEDCOM reader: ParseGedcom on text built line by line, and ReadGedcom on raw bytes.
 * They check that continuation lines are joined into one value, that escapes and pointers are told
 * apart, and that line numbers hold under every line ending. Malformed lines become problems
 * carrying their line numbers while reading goes on. Empty, blank, binary or level-1-first input
 * is fatal, and seeded random garbage after a valid head never is.
 */
#include "gedcom/gedcom_reader.h"

#include <gtest/gtest.h>

#include <random>

namespace sx {
namespace {

// Puts the ending after every line, the last included; for example, {"0 HEAD", "0 TRLR"} with
// "\r\n" gives "0 HEAD\r\n0 TRLR\r\n".
std::string Lines(std::initializer_list<const char*> lines, const char* end = "\n") {
    std::string s;
    for (const char* l : lines) s += std::string(l) + end;
    return s;
}

TEST(GedcomReader, ContinuationsEscapesAndPointers) {
    GedcomFile f = ParseGedcom(Lines({
        "0 HEAD",
        "0 @N1@ NOTE First part, ",
        "1 CONC second part",
        "1 CONT   indented line",
        "1 CONT",
        "1 CONC mail@@example.org",
        "0 @I1@ INDI",
        "1 NAME John /Smith/",
        "1 FAMC @F1@",
        "2 DATE @#DJULIAN@ 1700",
        "0 TRLR",
    }));
    ASSERT_TRUE(f.fatal.empty());
    EXPECT_TRUE(f.problems.empty());
    EXPECT_TRUE(f.trailerFound);
    ASSERT_EQ(f.records.size(), 3u);
    EXPECT_EQ(f.records[1].label, "N1");
    // CONC appends with no separator and CONT starts a new line. Only the one space after the tag
    // is dropped, so two of the three spaces stay. The empty CONT gives an empty line that the
    // next CONC fills, and "@@" reads as a single "@".
    EXPECT_EQ(f.records[1].value, "First part, second part\n  indented line\nmail@example.org");
    // children[1] is FAMC because NAME comes first as children[0].
    const GedcomNode& famc = f.records[2].children[1];
    EXPECT_EQ(famc.pointer, "F1");
    EXPECT_EQ(famc.value, "");
    EXPECT_EQ(famc.line, 9);
    EXPECT_EQ(famc.ChildValue("DATE"), "@#DJULIAN@ 1700");  // an escape, not a pointer
}

TEST(GedcomReader, EveryLineEndGivesTheSameLines) {
    for (const char* end : {"\n", "\r", "\r\n", "\n\r"}) {
        GedcomFile f = ParseGedcom(Lines({"0 HEAD", "", "0 @I1@ INDI", "1 NAME A /B/", "0 TRLR"}, end));
        ASSERT_EQ(f.records.size(), 2u);
        EXPECT_EQ(f.records[1].children[0].line, 4);
        EXPECT_EQ(f.records[1].children[0].value, "A /B/");
        EXPECT_TRUE(f.problems.empty());
        EXPECT_EQ(f.lineCount, 5);
    }
}

TEST(GedcomReader, MalformedLinesAreReportedWithTheirLineNumbers) {
    GedcomFile f = ParseGedcom(Lines({
        "0 HEAD",          // 1
        "0 @I1@ INDI",     // 2
        "1 NAME A /B/",    // 3
        "x NAME bad",      // 4: no level
        "3 DATE 1900",     // 5: level jump, read as 2
        "1",               // 6: no tag
        "1 N@ME x",        // 7: bad tag
        "0 CONT lost",     // 8: continuation at level 0
        "1 @X1 NAME y",    // 9: label not closed
        "123 NAME z",      // 10: level too large
        "0 TRLR",          // 11
        "0 @I2@ INDI",     // 12: after the trailer
    }));
    ASSERT_TRUE(f.fatal.empty());
    std::vector<int> lines;
    for (const GedcomProblem& p : f.problems) lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 12}));
    ASSERT_EQ(f.records.size(), 2u);
    const GedcomNode& name = f.records[1].children[0];
    ASSERT_EQ(name.children.size(), 1u);  // the level-3 DATE hangs below NAME as level 2
    EXPECT_EQ(name.children[0].level, 2);
}

TEST(GedcomReader, TruncatedFileIsReadUpToItsEnd) {
    GedcomFile f = ParseGedcom("0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Li/\n1 BIRT\n2 DA");
    ASSERT_TRUE(f.fatal.empty());
    EXPECT_FALSE(f.trailerFound);
    ASSERT_EQ(f.problems.size(), 1u);
    EXPECT_EQ(f.problems[0].line, 5);
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_EQ(f.records[1].ChildValue("NAME"), "Anna /Li/");
}

TEST(GedcomReader, WhatIsNoGedcomFileAtAll) {
    EXPECT_FALSE(ReadGedcom("").fatal.empty());
    EXPECT_FALSE(ReadGedcom("\n\n   \n").fatal.empty());
    // The length is passed explicitly so the zero bytes stay in the input.
    EXPECT_FALSE(ReadGedcom(std::string("\x7F" "ELF\x02\x01\x01\x00\x00", 9)).fatal.empty());
    EXPECT_FALSE(ReadGedcom("1 NAME John\n0 TRLR\n").fatal.empty());
    EXPECT_TRUE(ReadGedcom("0 HEAD\n0 TRLR\n").fatal.empty());
}

TEST(GedcomReader, RandomGarbageNeverBreaksTheReader) {
    std::mt19937 rng(12345);
    const std::string head = "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME A /B/\n";
    for (int round = 0; round < 200; ++round) {
        std::string bytes = head;
        // Each round appends 0 to 399 bytes after the head.
        const int n = static_cast<int>(rng() % 400);
        for (int i = 0; i < n; ++i) {
            // Mostly bytes that form lines, levels, tags and pointers.
            static const char kAlphabet[] = "0123 @\n\r\tNAMECONTCONCFAMSI\xE2\xFF\x00";
            // One byte in four is fully random. Subtracting 1 from sizeof drops only the literal's
            // terminator, so the explicit \x00 can still be drawn.
            bytes.push_back(rng() % 4 == 0 ? static_cast<char>(rng() % 256)
                                           : kAlphabet[rng() % (sizeof kAlphabet - 1)]);
        }
        GedcomFile f = ReadGedcom(bytes);
        ASSERT_TRUE(f.fatal.empty());
        // HEAD and I1 from the head always survive.
        ASSERT_GE(f.records.size(), 2u);
        for (const GedcomProblem& p : f.problems) {
            ASSERT_GE(p.line, 1);
            ASSERT_LE(p.line, f.lineCount + 1);
        }
    }
}

}  // namespace
}  // namespace sx
