// The data set builder, writing and reading data sets, and the integrity check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/test_files.h"
#include "data/record_layout.h"
#include "tools/data_set_builder.h"
#include "tools/data_set_check.h"
#include "tools/data_set_dump.h"
#include "tools/data_set_files.h"

namespace sx {
namespace {

namespace fs = std::filesystem;

// The shared TempDir with this file's own prefix, so each test gets a fresh directory removed when
// it ends.
struct TempDir : test_support::TempDir {
    TempDir() : test_support::TempDir("sx-tools") {}
};

// A small family: grandparents 1+2 with children 3 and 4; 3 marries 5, child 6.
DataSetBuilder SmallFamily() {
    DataSetBuilder b;
    const auto grandfather = b.AddPerson("JOHN SMITH", 'M');
    const auto grandmother = b.AddPerson("MARY JONES", 'F');
    const auto m1 = b.Marry(grandfather, grandmother);
    const auto son = b.AddPerson("WILLIAM SMITH", 'M');
    const auto daughter = b.AddPerson("ANNA SMITH", 'F');
    b.AddChild(m1, son);
    b.AddChild(m1, daughter);
    // This wife's name holds bytes above 0x7F; the check findings and the dumps are expected to
    // show them as UTF-8 sequences.
    const auto wife = b.AddPerson("J\x81RGEN M\x81LLER", 'F');
    const auto m2 = b.Marry(son, wife);
    b.AddChild(m2, b.AddPerson("PETER SMITH", 'M'));
    b.SetEvent(son, 0, "1 JAN 1850", "Springfield");
    // The same place name in another case: the builder shares one place for both, so the set holds
    // a single location.
    b.SetEvent(daughter, 0, "2 FEB 1852", "SPRINGFIELD");
    b.CitePersonSource(son, "Parish register", "p. 12");
    return b;
}

// Writes the image into a temporary directory and reads it back; the directory is removed on
// return, and the returned image no longer depends on it.
DataSetImage Written(const DataSetImage& image) {
    TempDir dir;
    WriteDataSet(image, dir.path());
    return ReadDataSet(dir.path());
}

TEST(DataSetBuilder, KeepsBothDirectionsOfEveryLink) {
    DataSetBuilder b = SmallFamily();
    const DataSetImage& image = b.Image();
    ASSERT_EQ(image.people.size(), 6u);
    ASSERT_EQ(image.marriages.size(), 2u);
    EXPECT_EQ(GetNumber(image.people.at(1), person::Marriage(0)), 1);
    EXPECT_EQ(GetNumber(image.people.at(3), person::ParentsMarriage), 1);
    EXPECT_EQ(GetNumber(image.people.at(3), person::Marriage(0)), 2);
    EXPECT_EQ(GetNumber(image.marriages.at(1), marriage::Child(1)), 4);
    EXPECT_EQ(GetNumber(image.marriages.at(1), marriage::Child(2)), 0);
    // A marriage's reserved field is four zero bytes, not blanks.
    EXPECT_EQ(GetField(image.marriages.at(1), marriage::Reserved), std::string(4, '\0'));
    // Places are shared without regard to case, sources by text.
    EXPECT_EQ(image.locations.size(), 1u);
    EXPECT_EQ(GetNumber(image.people.at(4), person::EventLocation(0)), 1);
    EXPECT_EQ(image.sources.size(), 1u);
    EXPECT_TRUE(CheckDataSet(image).empty());
}

// The builder refuses what the layout cannot hold: a ninth own marriage (leaving the person
// unchanged), a 25th child, a third parents' marriage, a duplicate person number and a marriage of
// a person to himself. The image must still pass the check afterwards.
TEST(DataSetBuilder, LimitsOfTheLayoutAreRefused) {
    DataSetBuilder b;
    const auto man = b.AddPerson("ADAM", 'M');
    for (int i = 0; i < 8; ++i) b.Marry(man, b.AddPerson("EVE " + std::to_string(i), 'F'));
    const auto ninth = b.AddPerson("LILITH", 'F');
    EXPECT_THROW(b.Marry(man, ninth), DataSetError);
    EXPECT_EQ(GetNumber(b.Person(ninth), person::Marriage(0)), 0);  // nothing changed
    EXPECT_EQ(b.Image().marriages.size(), 8u);

    // Marriage 1 starts with no children and takes 24, so the next child throws.
    for (int i = 0; i < 24; ++i) b.AddChild(1, b.AddPerson("CHILD " + std::to_string(i), 'M'));
    EXPECT_THROW(b.AddChild(1, ninth), DataSetError);
    // The first parents' marriage fills ParentsMarriage and the second fills SecondParentsMarriage
    // (3 here), so a third, marriage 4, throws.
    b.AddChild(2, ninth);
    b.AddChild(3, ninth);
    EXPECT_EQ(GetNumber(b.Person(ninth), person::SecondParentsMarriage), 3);
    EXPECT_THROW(b.AddChild(4, ninth), DataSetError);
    EXPECT_THROW(b.AddPerson("DUPLICATE", 'M', man), DataSetError);
    EXPECT_THROW(b.Marry(man, man), DataSetError);
    EXPECT_TRUE(CheckDataSet(b.Image()).empty());
}

// The writer fills the name key and the upkeep text of each person itself. These are checked
// against what it should write, and the rest of each person record is compared from byte 14 on;
// every other file must come back byte for byte.
TEST(DataSetFiles, RoundTripKeepsEveryRecordAndSetsTheInsertFields) {
    DataSetBuilder b = SmallFamily();
    // Number 10 leaves 7 to 9 empty, and the read must keep 10 as the last number rather than
    // renumbering.
    b.AddPerson("GAP", 'M', 10);  // a hole in the numbering
    const DataSetImage back = Written(b.Image());
    ASSERT_EQ(back.people.size(), 7u);
    EXPECT_EQ(back.people.rbegin()->first, 10);
    for (DataFile file : kAllDataFiles) {
        for (const auto& [number, rec] : RecordsOf(back, file)) {
            const std::string& before = RecordsOf(b.Image(), file).at(number);
            if (file == DataFile::Person) {
                EXPECT_EQ(GetField(rec, person::NameKey), BuildNameKey(GetField(rec, person::Name), DefaultNameKeyWords()));
                EXPECT_EQ(GetField(rec, person::UpkeepTextA), std::string(11, ' '));
                EXPECT_EQ(rec.substr(14), before.substr(14));
            } else {
                EXPECT_EQ(rec, before) << SpecOf(file).name << " " << number;
            }
        }
    }
    EXPECT_TRUE(CheckDataSet(back).empty());
}

// A second write into a directory that already holds a set throws, naming the person file, and the
// first set still reads back whole with six people.
TEST(DataSetFiles, ExistingFilesAreNeverOverwritten) {
    TempDir dir;
    WriteDataSet(SmallFamily().Image(), dir.path());
    try {
        WriteDataSet(DataSetImage{}, dir.path());
        FAIL() << "wrote over an existing data set";
    } catch (const DataSetError& e) {
        EXPECT_NE(std::string(e.what()).find("already holds SXPERSON.DT5"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadDataSet(dir.path()).people.size(), 6u);
}

// A marriage record of the wrong length makes the write fail, and no data file may remain in the
// target: the write leaves everything or nothing.
TEST(DataSetFiles, AFailedWriteLeavesNoDataFiles) {
    TempDir dir;
    DataSetImage image = SmallFamily().Take();
    image.marriages[7] = "too short";
    EXPECT_THROW(WriteDataSet(image, dir.path() / "set"), DataSetError);
    for (DataFile file : kAllDataFiles) {
        EXPECT_FALSE(fs::exists(dir.path() / "set" / std::string(SpecOf(file).name))) << SpecOf(file).name;
    }
    // Two places whose names differ only in case break the unique place key.
    image = SmallFamily().Take();
    std::string twin = image.locations.at(1);
    SetField(twin, location::Name, "springfield");
    image.locations.emplace(2, twin);
    try {
        WriteDataSet(image, dir.path() / "set");
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_NE(std::string(e.what()).find("SXLOCATE.DT5 record 2"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir.path() / "set" / "SXPERSON.DT5"));
}

// Every data file must be present when reading; a missing one throws with its name, and so does a
// directory that does not exist.
TEST(DataSetFiles, ReadingAMissingFileIsAnError) {
    TempDir dir;
    WriteDataSet(DataSetImage{}, dir.path());
    fs::remove(dir.path() / "SXMARR.DT5");
    try {
        ReadDataSet(dir.path());
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_NE(std::string(e.what()).find("SXMARR.DT5 is missing"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ReadDataSet(dir.path() / "nowhere"), DataSetError);
}

// Each test breaks rules by editing the small family's records through the builder, then compares
// what CheckDataSet reports.
class CheckFindings : public ::testing::Test {
protected:
    DataSetBuilder b = SmallFamily();

    std::vector<std::string> Findings() { return CheckDataSet(b.Image()); }
};

// The findings list people before marriages. Putting 43 in as husband also gives person 3 a
// finding, since marriage 2 no longer names him; a negative child is reported as not a record
// number rather than as missing.
TEST_F(CheckFindings, DanglingNumbers) {
    SetNumber(b.Person(6), person::MailNumber, 40);
    SetNumber(b.Person(6), person::EventLocation(2), 41);
    SetNumber(b.Marriage(2), marriage::SourceNumber(0), 42);
    SetNumber(b.Marriage(2), marriage::Husband, 43);
    SetNumber(b.Marriage(2), marriage::Child(1), -5);
    EXPECT_EQ(Findings(), (std::vector<std::string>{
                              "person 3 (WILLIAM SMITH): own marriage 2 names neither him nor her as husband or wife",
                              "person 6 (PETER SMITH): death place 41 does not exist",
                              "person 6 (PETER SMITH): mail record 40 does not exist",
                              "marriage 2: husband 43 does not exist",
                              "marriage 2: child -5 is not a record number",
                              "marriage 2: source citation 1: source 42 does not exist",
                          }));
}

// Each broken link is reported once, by the record that still holds its half of it.
TEST_F(CheckFindings, OneWayLinks) {
    SetNumber(b.Marriage(1), marriage::Child(1), 0);        // 4 points up, 1 does not list 4
    SetNumber(b.Person(6), person::ParentsMarriage, 0);     // 2 lists 6, 6 does not point back
    SetNumber(b.Person(5), person::Marriage(0), 0);         // 2 names 5 as wife, 5 does not list 2
    EXPECT_EQ(Findings(), (std::vector<std::string>{
                              "person 4 (ANNA SMITH): parents' marriage 1 does not list him or her as a child",
                              "marriage 2: wife person 5 (J\xC3\xBCRGEN M\xC3\xBCLLER) does not list this marriage "
                              "among his or her own marriages",
                              "marriage 2: child person 6 (PETER SMITH) does not point back (parents' marriage is 0)",
                          }));
}

// Only membership is checked, because the edits may cause further findings. The expected key takes
// five letters of the surname and then five of the given name: SMITH plus ANNA padded to ten.
TEST_F(CheckFindings, GapsRepeatsKeysAndEndMarks) {
    SetNumber(b.Marriage(1), marriage::Child(0), 0);  // the list starts with a gap
    SetNumber(b.Person(3), person::Marriage(1), 2);   // listed twice
    SetField(b.Person(4), person::NameKey, "WRONGKEY  ");
    // A person record must end in "*"; a blank there is reported.
    b.Person(6).back() = ' ';
    const std::vector<std::string> findings = Findings();
    const std::vector<std::string> expected = {
        "person 3 (WILLIAM SMITH): own marriage 2 is listed twice",
        "person 3 (WILLIAM SMITH): parents' marriage 1 does not list him or her as a child",
        "person 4 (ANNA SMITH): name key \"WRONGKEY  \" does not match the name (expected \"SMITHANNA \")",
        "person 6 (PETER SMITH): the record does not end in \"*\"",
        "marriage 1: child list is not packed: entry 1 is empty but entry 2 holds 4",
    };
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(findings.begin(), findings.end(), line), findings.end()) << line;
    }
}

TEST_F(CheckFindings, AncestryLoopNamesTheMarriageThatClosesIt) {
    // Peter (6) becomes the father of his own grandfather John (1).
    const auto m3 = b.Marry(6, b.AddPerson("SUSAN BAKER", 'F'));
    // John (1) becomes Peter's child, while Peter already descends from John through marriages 1
    // and 2.
    b.AddChild(m3, 1);
    const std::vector<std::string> findings = Findings();
    ASSERT_EQ(findings.size(), 1u) << findings[0];
    EXPECT_EQ(findings[0],
              "ancestry loop: person 1 (JOHN SMITH) is his or her own ancestor; marriage 1 (parents of "
              "person 3 (WILLIAM SMITH)) closes the loop");
}

// 100000 fathers, each married to no one (wife 0), give a chain 100001 people deep that the check
// must finish and report clean.
TEST(CheckDeepPedigree, LongLineOfAncestorsNeedsNoRecursion) {
    DataSetBuilder b;
    std::int32_t child = b.AddPerson("LAST CHILD", 'M');
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t father = b.AddPerson("FATHER", 'M');
        b.AddChild(b.Marry(father, 0), child);
        child = father;
    }
    EXPECT_TRUE(CheckDataSet(b.Image()).empty());
    // Closing the line into a ring: one loop.
    b.AddChild(b.Marry(1, 0), child);
    const std::vector<std::string> findings = CheckDataSet(b.Image());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find("ancestry loop"), std::string::npos);
}

// By default the dump leaves out empty fields; allFields shows them too, including the eighth own
// marriage as 0 and the reserved bytes in hex.
TEST(DataSetDump, TextShowsFieldsAsUtf8) {
    std::ostringstream out;
    DumpDataSet(Written(SmallFamily().Image()), out);
    const std::string text = out.str();
    EXPECT_NE(text.find("person 5\n  name key: M\xC3\xBCLLEJ\xC3\xBCRGE\n  name: J\xC3\xBCRGEN M\xC3\xBCLLER\n  sex: F\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("person 3\n"), std::string::npos);
    EXPECT_NE(text.find("  birth place: 1\n"), std::string::npos);
    EXPECT_NE(text.find("  source detail 1: p. 12\n"), std::string::npos);
    EXPECT_NE(text.find("marriage 1\n  husband: 1\n  wife: 2\n"), std::string::npos);
    EXPECT_NE(text.find("place 1\n  name: Springfield\n"), std::string::npos);
    EXPECT_EQ(text.find("additional text"), std::string::npos);  // empty fields left out

    std::ostringstream all;
    DumpDataSet(SmallFamily().Image(), all, DumpOptions{.allFields = true});
    EXPECT_NE(all.str().find("  additional text: \n"), std::string::npos);
    EXPECT_NE(all.str().find("  own marriage 8: 0\n"), std::string::npos);
    EXPECT_NE(all.str().find("  reserved: 00 00 00 00\n"), std::string::npos);
}

TEST(DataSetDump, JsonListsEveryField) {
    DataSetBuilder b = SmallFamily();
    SetField(b.Person(1), person::MessageLine(0), "said \"hello\" \\ bye");
    std::ostringstream out;
    DumpDataSet(b.Image(), out, DumpOptions{.json = true});
    const std::string json = out.str();
    // The JSON opens with the people array, exactly these 16 characters.
    EXPECT_EQ(json.substr(0, 16), "{\n  \"people\": [\n");
    EXPECT_NE(json.find("{\"number\": 5, \"name_key\": \"M\xC3\xBCLLEJ\xC3\xBCRGE\", \"name\": \"J\xC3\xBCRGEN M\xC3\xBCLLER\""),
              std::string::npos)
        << json.substr(0, 400);
    EXPECT_NE(json.find("\"own_marriage\": [2, 0, 0, 0, 0, 0, 0, 0]"), std::string::npos);
    EXPECT_NE(json.find("\"message_line\": [\"said \\\"hello\\\" \\\\ bye\", \"\""), std::string::npos);
    EXPECT_NE(json.find("\"parents_marriage\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"mail\": []\n}\n"), std::string::npos);
    // Balanced brackets and braces outside strings.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // A backslash skips the next character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            ASSERT_GT(depth, 0);
            --depth;
        }
    }
    EXPECT_EQ(depth, 0);
}

}  // namespace
}  // namespace sx
