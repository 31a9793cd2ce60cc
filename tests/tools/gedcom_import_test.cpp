// GEDCOM import: the sample files, every character set, every loss, faulty files, and the
// round trip import -> export -> import.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "support/test_files.h"
#include "data/record_layout.h"
#include "tools/data_set_check.h"
#include "tools/data_set_dump.h"
#include "tools/data_set_files.h"
#include "tools/gedcom_commands.h"
#include "gedcom/gedcom.h"

namespace sx {
namespace {

namespace fs = std::filesystem;

struct TempDir : test_support::TempDir {
    TempDir() : test_support::TempDir("sx-gedcom") {}
};

// Opens the file in binary mode so CR bytes and other encodings reach the test unchanged; if the
// file cannot be opened, nothing is inserted and the result is an empty string rather than an
// error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Always resolves under the fixtures' gedcom directory; unlike Sample below, no environment
// variable can redirect it.
fs::path Fixture(const std::string& name) {
    return fs::path(SX_FIXTURES_DIR) / "gedcom" / name;
}
// The sample files written by other programs, kept unchanged with their sources and
// licences in tests/fixtures/gedcom/README.md; SX_GEDCOM_SAMPLES names another place.
fs::path Sample(const std::string& name) {
    // The variable replaces the whole directory, so the name is joined to it directly, without the
    // "gedcom" subdirectory.
    if (const char* dir = std::getenv("SX_GEDCOM_SAMPLES")) return fs::path(dir) / name;
    return fs::path(SX_FIXTURES_DIR) / "gedcom" / name;
}

// Splits the import log of a data-set directory on '\n'. An empty or absent log gives an empty
// vector, which the tests compare with {} to mean "no loss and no fault".
std::vector<std::string> LogLines(const fs::path& dir) {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(dir / kImportLogName));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Matches a substring, not a whole line, so tests can check fragments of a log line, such as one
// half of a long loss message.
bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

// Result of one import: the command's exit status, its screen and error text, and the data set
// read back from the directory.
struct Imported {
    int status;
    std::string out, err;
    DataSetImage data;
};

Imported Import(const fs::path& gedcom, const fs::path& dir) {
    std::ostringstream out, err;
    Imported r;
    r.status = ImportGedcomCommand(gedcom, dir, out, err);
    r.out = out.str();
    r.err = err.str();
    // The data set is read back only on success; a failed import leaves no directory behind to
    // read, as AFailedImportLeavesNothingBehind checks.
    if (r.status == 0) r.data = ReadDataSet(dir);
    return r;
}

// Renders a data set as text so that two data sets can be compared with one EXPECT_EQ, and a
// mismatch shows as a readable difference.
std::string Dump(const DataSetImage& data) {
    std::ostringstream out;
    DumpDataSet(data, out);
    return out.str();
}

// The records counted straight from the file's level-0 lines.
int CountRecords(const std::string& bytes, const std::string& tag) {
    int n = 0;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) {
        // Drops the CR of a CRLF file, so that the tag comparison below sees the tag as the end of
        // the line.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // rfind with position 0 is a starts-with test. For "0 @I12@ INDI" (12 characters) and tag
        // INDI, the comparison starts at 12 - 4 - 1 = 7 and matches " INDI". The size check keeps
        // that start from going below zero.
        if (l.rfind("0 @", 0) == 0 && l.size() > tag.size() &&
            l.compare(l.size() - tag.size() - 1, std::string::npos, " " + tag) == 0)
            ++n;
    }
    return n;
}

// at() throws std::out_of_range for a person number that does not exist, and gtest reports that as
// a failure of the test.
std::string Name(const DataSetImage& d, std::int32_t person) {
    return GetTrimmed(d.people.at(person), person::Name);
}

// ---------------------------------------------------------------------------------------

class SampleFiles : public testing::TestWithParam<const char*> {};

// Runs once per sample. The import must count one person per level-0 INDI line and one marriage
// per FAM line, and must pass CheckDataSet. The screen's loss count must agree with the log.
// Exporting and importing again must give the same dump, with no new faults.
TEST_P(SampleFiles, ImportIsCleanCountsMatchAndTheRoundTripGivesTheSameRecords) {
    const fs::path sample = Sample(GetParam());
    // Samples may be absent, for example when SX_GEDCOM_SAMPLES points elsewhere, so the test is
    // skipped instead of failing.
    if (!fs::exists(sample)) GTEST_SKIP() << "no sample file " << sample;
    const std::string bytes = ReadBytes(sample);
    TempDir tmp;
    Imported first = Import(sample, tmp.path() / "first");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(static_cast<int>(first.data.people.size()), CountRecords(bytes, "INDI"));
    EXPECT_EQ(static_cast<int>(first.data.marriages.size()), CountRecords(bytes, "FAM"));
    EXPECT_EQ(CheckDataSet(first.data), std::vector<std::string>{});
    // Every loss the screen counts is a line of the log.
    const std::vector<std::string> log = LogLines(tmp.path() / "first");
    std::size_t losses = 0;
    // Adds the bool from the comparison, 1 or 0, for each log line that records a loss.
    for (const std::string& l : log) losses += l.find(": loss: ") != std::string::npos;
    // Builds the screen's wording: 1 gives "1 loss", and 0 or 3 give "0 losses" or "3 losses".
    EXPECT_NE(first.out.find(std::to_string(losses) + (losses == 1 ? " loss" : " losses")),
              std::string::npos)
        << first.out;

    std::ostringstream out, err;
    // Exports the first data set, and the second import reads that export, so the dump comparison
    // below shows that whatever the first import kept survives a full cycle.
    ASSERT_EQ(ExportGedcomCommand(tmp.path() / "first", tmp.path() / "out.ged", out, err), 0)
        << err.str();
    Imported second = Import(tmp.path() / "out.ged", tmp.path() / "second");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Dump(second.data), Dump(first.data));
    // The exported file holds no fault of its own.
    EXPECT_FALSE(HasLine(LogLines(tmp.path() / "second"), ": fault: "));
}

// Each file name becomes its own test instance, so one bad sample does not hide the results of the
// others.
INSTANTIATE_TEST_SUITE_P(Gedcom, SampleFiles,
                         testing::Values("willis.ged", "willis-ansel.ged", "gramps-sample.ged",
                                         "john_of_sea_20101009.ged"));

// The demo file must fit the record layout completely: exact counts, no check findings and an
// empty log. Brackets in names mark the surname only where needed, as the names test explains.
TEST(GedcomImport, TheDemoFileImportsWithoutLossOrFault) {
    TempDir tmp;
    Imported r = Import(fs::path(SX_SOURCE_DIR) / "assets" / "demo.ged", tmp.path() / "demo");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.data.people.size(), 38u);
    EXPECT_EQ(r.data.marriages.size(), 14u);
    EXPECT_EQ(CheckDataSet(r.data), std::vector<std::string>{});
    EXPECT_EQ(LogLines(tmp.path() / "demo"), std::vector<std::string>{});
    EXPECT_EQ(Name(r.data, 3), "Soren [Kierkegaard Nielsen]");
    EXPECT_EQ(Name(r.data, 38), "[Wang] Wei");
}

TEST(GedcomImport, BothWillisFilesGiveTheSamePeople) {
    // Only the ANSEL file is checked for presence; the UTF-8 file is assumed to be beside it.
    if (!fs::exists(Sample("willis-ansel.ged"))) GTEST_SKIP() << "no sample files";
    TempDir tmp;
    Imported utf8 = Import(Sample("willis.ged"), tmp.path() / "a");
    Imported ansel = Import(Sample("willis-ansel.ged"), tmp.path() / "b");
    ASSERT_EQ(utf8.status, 0);
    ASSERT_EQ(ansel.status, 0);
    ASSERT_EQ(utf8.data.people.size(), ansel.data.people.size());
    // The two files list the records in different orders: compare people by reference.
    auto byReference = [](const DataSetImage& d) {
        std::multiset<std::pair<std::string, std::string>> out;
        for (const auto& [n, rec] : d.people)
            out.emplace(GetTrimmed(rec, person::Reference), GetTrimmed(rec, person::Name));
        return out;
    };
    EXPECT_EQ(byReference(ansel.data), byReference(utf8.data));
    // Source texts with "ø" (ANSEL B2) read alike and become "o".
    bool found = false;
    for (const auto& [n, rec] : ansel.data.sources)
        found |= GetTrimmed(rec, source::Text).find("Broderbund") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST(GedcomImport, EveryCharacterSetGivesTheSameCp437Names) {
    const char* const kLodz = "L\242dz, Polska";  // \242 is CP437 o-acute
    struct Case {
        const char* file;
        const char* name;
        const char* place;
    };
    // Each row gives the fixture, the expected name of person 1 and the expected name of location
    // 1. Every encoding except plain ASCII must give the same CP437 bytes.
    const Case cases[] = {
        {"charset_utf8_bom_crlf.ged", "Ren\x82 Dvor\xA0k", kLodz},
        {"charset_utf8_lf.ged", "Ren\x82 Dvor\xA0k", kLodz},
        {"charset_utf16le_bom.ged", "Ren\x82 Dvor\xA0k", kLodz},
        {"charset_utf16be.ged", "Ren\x82 Dvor\xA0k", kLodz},
        {"charset_ansel_cr.ged", "Ren\x82 Dvor\xA0k", kLodz},
        {"charset_ansi_crlf.ged", "Ren\x82 Dvor\xA0k", kLodz},
        {"charset_ascii.ged", "Rene Dvorak", "Lodz, Polska"},
    };
    for (const Case& c : cases) {
        // Tags every failure inside the loop with the fixture's name, since all cases share one
        // test.
        SCOPED_TRACE(c.file);
        // Gives each case a new, empty directory, because an import into a directory that already
        // holds files is refused.
        TempDir tmp;
        Imported r = Import(Fixture(c.file), tmp.path() / "ds");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(CheckDataSet(r.data), std::vector<std::string>{});
        ASSERT_EQ(r.data.people.size(), 3u);
        EXPECT_EQ(Name(r.data, 1), c.name);
        EXPECT_EQ(GetTrimmed(r.data.locations.at(1), location::Name), c.place);
        // The ASCII fixture cannot carry accents, so its expected names and note are written in
        // plain letters.
        EXPECT_EQ(Name(r.data, 2),
                  std::string(c.file) == "charset_ascii.ged" ? "Zoe Muller" : "Zo\x89 M\x81ller");
        const std::string note = GetTrimmed(r.data.people.at(3), person::MessageLine(0));
        EXPECT_EQ(note, std::string(c.file) == "charset_ascii.ged" ? "Strasse in Koln"
                                                                   : "Stra\341e in K\x94ln");
        // Links both ways: 1 and 2 married in marriage 1, 3 their child.
        EXPECT_EQ(GetNumber(r.data.people.at(3), person::ParentsMarriage), 1);
        EXPECT_EQ(GetNumber(r.data.marriages.at(1), marriage::Child(0)), 3);
        // No encoding may cause a loss or a fault for these small files.
        EXPECT_TRUE(LogLines(tmp.path() / "ds").empty());
    }
}

TEST(GedcomImport, Gedcom70SharedNotesAndVoidPointers) {
    TempDir tmp;
    Imported r = Import(Fixture("gedcom70.ged"), tmp.path() / "ds");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDataSet(r.data), std::vector<std::string>{});
    // Checks that person 1's name, taken from a GEDCOM 7 file, comes out as CP437 bytes like the
    // other fixtures.
    EXPECT_EQ(Name(r.data, 1), "\x90mile Zola");
    EXPECT_EQ(GetTrimmed(r.data.people.at(1), person::MessageLine(1)), "@home: second line");
    // A @VOID@ family pointer gives 0, the same value used when a link is not kept.
    EXPECT_EQ(GetNumber(r.data.people.at(1), person::ParentsMarriage), 0);  // @VOID@
    EXPECT_EQ(GetTrimmed(r.data.marriages.at(1), marriage::MarriageDate), "31 MAY 1870");
    EXPECT_TRUE(LogLines(tmp.path() / "ds").empty());
}

// The fixture's children are persons 3 to 32. Only kChildCount of them fit the family record, and
// each child dropped is cut on both sides and logged once.
TEST(GedcomImport, ThirtyChildrenKeepTwentyFourAndLogTheRest) {
    TempDir tmp;
    Imported r = Import(Fixture("loss_30_children.ged"), tmp.path() / "ds");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDataSet(r.data), std::vector<std::string>{});
    const std::string& fam = r.data.marriages.at(1);
    // Slot k holds person k + 3, so the kept children stay in file order.
    for (int k = 0; k < marriage::kChildCount; ++k)
        EXPECT_EQ(GetNumber(fam, marriage::Child(k)), k + 3);
    // The dropped children, 27 to 32, must lose their parent link too; this range and the six log
    // lines below hold when kChildCount is 24.
    for (std::int32_t child = 27; child <= 32; ++child) {
        EXPECT_EQ(GetNumber(r.data.people.at(child), person::ParentsMarriage), 0);
    }
    const auto log = LogLines(tmp.path() / "ds");
    EXPECT_EQ(log.size(), 6u);
    EXPECT_TRUE(HasLine(log, "line 136: loss: @F1@: child @I32@ Child30 Many not kept"));
    EXPECT_NE(r.out.find("6 losses"), std::string::npos);
}

TEST(GedcomImport, NinthMarriageAndThirdParentFamilyAreDroppedOnBothSides) {
    TempDir tmp;
    Imported r = Import(Fixture("loss_9_marriages.ged"), tmp.path() / "m");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDataSet(r.data), std::vector<std::string>{});
    // Person 1 holds eight marriage slots, so slot 7 holds marriage 8, and marriage 9 does not
    // fit.
    EXPECT_EQ(GetNumber(r.data.people.at(1), person::Marriage(7)), 8);
    // Marriage 9 survives as a record but without its husband, so neither side points to the
    // other.
    EXPECT_EQ(GetNumber(r.data.marriages.at(9), marriage::Husband),
              0);  // the ninth keeps only the wife
    EXPECT_EQ(GetNumber(r.data.marriages.at(9), marriage::Wife), 10);
    // An exact vector rather than HasLine, so that any further loss or fault line fails the test.
    EXPECT_EQ(LogLines(tmp.path() / "m"),
              std::vector<std::string>{"line 17: loss: @I1@ Henry Often: marriage @F9@ not kept "
                                       "(the record holds 8 marriages)"});

    // Reuses r with a separate subdirectory; a person has two parent-family slots, so the third
    // family @F3@ must not list the child either.
    r = Import(Fixture("loss_3_parent_families.ged"), tmp.path() / "p");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDataSet(r.data), std::vector<std::string>{});
    EXPECT_EQ(GetNumber(r.data.people.at(1), person::ParentsMarriage), 1);
    EXPECT_EQ(GetNumber(r.data.people.at(1), person::SecondParentsMarriage), 2);
    EXPECT_EQ(GetNumber(r.data.marriages.at(3), marriage::Child(0)), 0);
    EXPECT_TRUE(HasLine(LogLines(tmp.path() / "p"),
                        "line 10: loss: @I1@ Tom Thrice: parent family @F3@ not kept"));
}

TEST(GedcomImport, FieldsThatDoNotFitKeepWhatFitsAndLogTheRest) {
    TempDir tmp;
    Imported r = Import(Fixture("loss_fields.ged"), tmp.path() / "ds");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDataSet(r.data), std::vector<std::string>{});
    // Each field that is too long keeps its first part; each list that is too long keeps the slots
    // that fit. The log names what was dropped.
    const std::string& p = r.data.people.at(1);
    EXPECT_EQ(GetTrimmed(p, person::Name), "Maximilian Alexander Habsburg-Lothringen");
    EXPECT_EQ(GetTrimmed(p, person::Reference), "A-REFERENCE-LON");
    EXPECT_EQ(GetTrimmed(p, person::BirthDate), "12 MAR 1850-14");
    // Event locations are stored as numbers into the locations table, and are resolved here to
    // compare names.
    EXPECT_EQ(
        GetTrimmed(r.data.locations.at(GetNumber(p, person::EventLocation(0))), location::Name),
        "Sankt Johann im Pongau, Salzburg");
    EXPECT_EQ(
        GetTrimmed(r.data.locations.at(GetNumber(p, person::EventLocation(2))), location::Name),
        "??, Japan");
    EXPECT_EQ(GetTrimmed(p, person::Occupation), "Keeper of the imperial hu");
    EXPECT_EQ(GetTrimmed(p, person::MessageLine(6)), "Line seven.");
    // Citation slot 5 holds source 6; the seventh citation has no slot, but source 7 is still
    // created.
    EXPECT_EQ(GetNumber(p, person::SourceNumber(5)), 6);
    const std::string& address = r.data.mails.at(GetNumber(p, person::MailNumber));
    EXPECT_EQ(GetTrimmed(address, mail::AddressLine(5)), "Line 6");
    EXPECT_EQ(r.data.sources.size(), 7u);  // the seventh, cited too often, is still a source

    const auto log = LogLines(tmp.path() / "ds");
    // Several fragments come from the same log line. The thirteen "line N" fragments are distinct
    // lines of the file, which matches the exact count checked below.
    for (const char* expected : {"line 7: loss: @I1@",
                                 "kept as \"Maximilian Alexander Habsburg-Lothringen\"",
                                 "line 9: loss:",
                                 "\"GER-THAN-FIFTEEN\" not kept",
                                 "line 10: loss:",
                                 "kept as \"12 MAR 1850-14\"",
                                 "line 12: loss:",
                                 "line 13: loss:",
                                 "BIRT 1849 not kept",
                                 "line 17: loss:",
                                 "U+6771 U+4EAC",
                                 "line 18: loss:",
                                 "line 20: loss:",
                                 "\"Line 7\" not kept",
                                 "line 27: loss:",
                                 "EMIG 1880 Bremen not kept",
                                 "line 30: loss:",
                                 "_CUSTOM something",
                                 "line 31: loss:",
                                 "\"Line eight is lost.\" not kept",
                                 "line 45: loss:",
                                 "citation of @S7@ (p. 7) not kept",
                                 "line 61: loss: record REPO @R1@ not kept"}) {
        EXPECT_TRUE(HasLine(log, expected)) << expected;
    }
    // The exact count ensures that no loss appears beyond those listed.
    EXPECT_EQ(log.size(), 13u);
}

TEST(GedcomImport, NamesTitlesAndNotesComeBackTheSameFromARoundTrip) {
    TempDir tmp;
    Imported first = Import(Fixture("names_and_titles.ged"), tmp.path() / "first");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(CheckDataSet(first.data), std::vector<std::string>{});
    // Marks only where the key would not find the same surname without them.
    const std::pair<std::int32_t, const char*> names[] = {
        {1, "Gustavus Adolphus of_Stolberg-Ged."}, {2, "[Wang] Wei"},
        {3, "John Smith"},                         {4, "John Smith Jr."},
        {5, "Mary Ann [van der Berg]"},            {6, "Carl Gustaf [Bernadotte] af Wisborg"},
        {7, "Anna"},                               {8, "John Smith Jr."},
        {10, "Hans von [Berg]"},                   {11, "John (Jack) Smith"},
        {12, "King of Sweden"},                    {15, "Only a title"},
    };
    for (const auto& [number, name] : names) EXPECT_EQ(Name(first.data, number), name) << number;
    // Collects every message line of a person and trims the empty ones at the end, so comparisons
    // ignore unused slots.
    const auto messages = [&](std::int32_t number) {
        std::vector<std::string> lines;
        for (int i = 0; i < person::kMessageLineCount; ++i)
            lines.push_back(GetTrimmed(first.data.people.at(number), person::MessageLine(i)));
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    };
    using Lines = std::vector<std::string>;
    // Person 12's second title became the name, and the first stays as a message line. The log
    // numbers message lines from 1, while MessageLine is zero-based.
    EXPECT_EQ(messages(12), Lines{"Title: Duke of Finland"});
    EXPECT_EQ(messages(13), (Lines{"Title: Duke of Finland", "Title: King of Sweden", "First note",
                                   "its second line", "Second note"}));
    // One title and six notes fill the seven message lines; the notes after "Six" are logged
    // together as one loss.
    EXPECT_EQ(messages(14), (Lines{"Title: Count of Somewhere", "One", "Two", "Three", "Four", "Five", "Six"}));
    // Person 15's only title became the name, so no message line is used.
    EXPECT_EQ(messages(15), Lines{});

    // The log says where titles went and keeps only what did not fit.
    const auto log = LogLines(tmp.path() / "first");
    for (const char* expected :
         {"line 29: kept: @I12@ : title \"King of Sweden\" as the name; titles in message line 1",
          "line 33: kept: @I13@ Eric Vasa: titles in message lines 1-2; notes in message lines 3-5",
          "line 36: loss: @I13@ Eric Vasa: DATE 1556 of the title not kept",
          "line 44: loss: @I14@ Many Notes: note text \"Seven / Eight / Nine / Ten\" not kept",
          "line 54: kept: @I15@: title \"Only a title\" as the name"}) {
        EXPECT_TRUE(HasLine(log, expected)) << expected;
    }
    // The log speaks of "title" and never shows the raw GEDCOM tag.
    EXPECT_FALSE(HasLine(log, "TITL"));

    std::ostringstream out, err;
    ASSERT_EQ(ExportGedcomCommand(tmp.path() / "first", tmp.path() / "out.ged", out, err), 0) << err.str();
    const std::string exported = ReadBytes(tmp.path() / "out.ged");
    // On export, brackets and unmarked surnames both turn back into slash-delimited surnames, and
    // titles kept as message lines become TITL lines again.
    for (const char* line : {"1 NAME Gustavus /Adolphus/ of_Stolberg-Ged.", "1 NAME /Wang/ Wei",
                             "1 NAME John /Smith/ Jr.", "1 TITL Duke of Finland", "1 TITL Count of Somewhere"}) {
        EXPECT_NE(exported.find(line), std::string::npos) << line;
    }
    Imported second = Import(tmp.path() / "out.ged", tmp.path() / "second");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Dump(second.data), Dump(first.data));
}

TEST(GedcomImport, OwnAncestorTruncatedAndMalformedFilesImportWithTheirFaults) {
    TempDir tmp;
    Imported r = Import(Fixture("own_ancestor.ged"), tmp.path() / "loop");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.data.people.size(), 2u);
    // An ancestry loop is reported as a fault but left as the file gave it; the links are not cut.
    EXPECT_EQ(GetNumber(r.data.people.at(1), person::ParentsMarriage), 1);  // kept as given
    EXPECT_TRUE(
        HasLine(LogLines(tmp.path() / "loop"),
                "line 6: fault: @I1@ Paradox Loop, @I2@ Father Loop are their own ancestors"));
    EXPECT_NE(r.out.find("own ancestors"), std::string::npos);

    r = Import(Fixture("truncated.ged"), tmp.path() / "cut");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDataSet(r.data), std::vector<std::string>{});
    EXPECT_EQ(r.data.people.size(), 2u);
    EXPECT_EQ(Name(r.data, 2), "Cut Off");
    // The file is cut inside the birth date, so only the part read so far is kept.
    EXPECT_EQ(GetTrimmed(r.data.people.at(2), person::BirthDate), "12 M");
    const auto cutLog = LogLines(tmp.path() / "cut");
    // The family @F1@ was never reached, so the pointer to it is dropped and logged.
    EXPECT_TRUE(HasLine(cutLog, "line 8: fault: @I1@ Whole Person: FAMS points to @F1@"));
    EXPECT_TRUE(HasLine(cutLog, "line 12: fault: the file ends without \"0 TRLR\""));

    r = Import(Fixture("malformed.ged"), tmp.path() / "bad");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(CheckDataSet(r.data), std::vector<std::string>{});
    EXPECT_EQ(r.data.people.size(), 4u);
    // The one-sided links are made both ways.
    EXPECT_EQ(GetNumber(r.data.people.at(2), person::Marriage(0)), 1);
    EXPECT_EQ(GetNumber(r.data.marriages.at(1), marriage::Child(0)), 3);
    const auto log = LogLines(tmp.path() / "bad");
    for (const char* expected :
         {"line 10: fault: @I1@ Good Person: FAMC points to @F99@",
          "line 11: fault: no level number", "line 12: fault: level 3 follows level 1",
          "line 18: fault: @I3@ Child Person: FAMC @F1@, but the family does not list the child",
          "line 19: fault: label @I1@ is used again", "line 21: fault: byte FE is not UTF-8",
          "line 24: fault: @F1@ names @I2@ Other Person as a spouse",
          "line 25: fault: @F1@: CHIL points to @I77@"}) {
        EXPECT_TRUE(HasLine(log, expected)) << expected;
    }
    // The screen shows the first ten faults with their line numbers, and counts the rest.
    EXPECT_NE(r.out.find("malformed.ged: line 10: fault: @I1@ Good Person: FAMC points to @F99@"),
              std::string::npos);
    // Ten faults are shown and one more is counted, so the log holds eleven faults.
    EXPECT_NE(r.out.find("... and 1 more faults in the log"), std::string::npos) << r.out;
}

TEST(GedcomImport, AFailedImportLeavesNothingBehind) {
    TempDir tmp;
    // Not a GEDCOM file: nothing is made.
    const fs::path bogus = tmp.path() / "bogus.ged";
    // The literal holds NUL bytes, so the length 11 is passed explicitly; the const char*
    // constructor would stop at the first NUL.
    std::ofstream(bogus, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0", 11);
    Imported r = Import(bogus, tmp.path() / "ds");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a GEDCOM file"), std::string::npos) << r.err;
    // A rejected file must not leave even an empty data-set directory.
    EXPECT_FALSE(fs::exists(tmp.path() / "ds"));
    // A missing file.
    r = Import(tmp.path() / "missing.ged", tmp.path() / "ds");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(tmp.path() / "ds"));
    // A directory that already holds something is left as it was.
    fs::create_directories(tmp.path() / "full");
    std::ofstream(tmp.path() / "full" / "keep.txt") << "mine";
    r = Import(Fixture("charset_ascii.ged"), tmp.path() / "full");
    EXPECT_EQ(r.status, 1);
    // Exactly one entry, keep.txt, remains, so the import added nothing to the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path() / "full"), fs::directory_iterator()),
              1);
    // An empty directory is fine.
    fs::create_directories(tmp.path() / "empty");
    // Unlike "full", an empty existing directory is accepted as the target.
    EXPECT_EQ(Import(Fixture("charset_ascii.ged"), tmp.path() / "empty").status, 0);
    // Export from a directory without a data set writes nothing.
    std::ostringstream out, err;
    // "full" holds no data set, because the import into it was refused, so the export fails with
    // status 1.
    EXPECT_EQ(ExportGedcomCommand(tmp.path() / "full", tmp.path() / "x.ged", out, err), 1);
    EXPECT_FALSE(fs::exists(tmp.path() / "x.ged"));
    // Checks that neither the target file nor a ".partial" file of the same name is left behind.
    EXPECT_FALSE(fs::exists(tmp.path() / "x.ged.partial"));
}

TEST(GedcomImport, CommandArguments) {
    std::ostringstream out, err;
    // Status 2 means a wrong argument count: import given one argument, export given three. The
    // usage text goes to err.
    EXPECT_EQ(ImportCommand({"only-one"}, out, err), 2);
    EXPECT_EQ(ExportCommand({"a", "b", "c"}, out, err), 2);
    EXPECT_NE(err.str().find("sxdata export DIR FILE.ged"), std::string::npos);
}

// Whatever a file says, the data set made from it is consistent: links both ways, packed
// lists, no dangling numbers (loops of ancestry are the file's own and are kept).
TEST(GedcomImport, MangledFilesAlwaysGiveConsistentDataSets) {
    if (!fs::exists(Sample("gramps-sample.ged"))) GTEST_SKIP() << "no sample files";
    const std::string bytes = ReadBytes(Sample("gramps-sample.ged"));
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The fixed seed makes every round repeat exactly, so a failing round number can be
    // reproduced.
    std::mt19937 rng(2024);
    // The pointers are mixed labels that may or may not match records in the sample, so the
    // inserted links can be valid, dangling or duplicated.
    const char* pointers[] = {"@I1@", "@I2@", "@I3@", "@F1@", "@F2@", "@F3@", "@I99@"};
    const char* tags[] = {"FAMC", "FAMS", "CHIL", "HUSB", "WIFE"};
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> m = lines;
        for (int k = 0; k < 25; ++k) {
            // Positions start at 1, so the first line of the file is never edited.
            const std::size_t at = 1 + rng() % (m.size() - 1);
            // Four edits with equal odds: delete a line, insert a link line, swap two lines, or
            // replace the level digit.
            switch (rng() % 4) {
                case 0:
                    m.erase(m.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                case 1:
                    m.insert(m.begin() + static_cast<std::ptrdiff_t>(at),
                             std::string("1 ") + tags[rng() % 5] + " " + pointers[rng() % 7]);
                    break;
                case 2:
                    std::swap(m[at], m[1 + rng() % (m.size() - 1)]);
                    break;
                default:
                    // Replaces the first character, the level number, with 0 to 4, which creates
                    // level jumps and new level-0 lines.
                    m[at] = std::to_string(rng() % 5) + m[at].substr(1);
                    break;
            }
        }
        std::string text;
        for (const std::string& l : m) text += l + "\n";
        // Parses and converts in memory, calling the reader and converter directly, without the
        // command or any files, so 200 rounds stay fast.
        const GedcomConversion conv = ConvertGedcom(ReadGedcom(text), DefaultNameKeyWords());
        // The only finding allowed is one mentioning an ancestry loop, which the converter keeps
        // as the file gave it.
        for (const std::string& finding : CheckDataSet(conv.records)) {
            EXPECT_NE(finding.find("ancestry loop"), std::string::npos)
                << "round " << round << ": " << finding;
        }
    }
}

}  // namespace
}  // namespace sx
