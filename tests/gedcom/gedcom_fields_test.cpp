// Shaping GEDCOM values into the data set's fields, and back into GEDCOM values.
#include "gedcom/gedcom_fields.h"

#include <gtest/gtest.h>

#include "gedcom/gedcom_export.h"

namespace sx {
namespace {

TEST(GedcomFields, NameFieldMarksTheSurnameOnlyWhenTheKeyWouldMissIt) {
    struct Case {
        const char* gedcom;
        const char* field;
        bool cut;
    };
    const Case cases[] = {
        {"John /Smith/", "John Smith", false},
        {"John Henry  /Smith/ ", "John Henry Smith", false},
        {"Mary Ann /van Dyke/", "Mary Ann van Dyke", false},    // the key takes the prefix word
        {"Mary Ann /van der Berg/", "Mary Ann [van der Berg]", false},  // but not two
        {"William /Smith/ Jr.", "William Smith Jr.", false},    // the key skips the suffix
        {"Carl /Bernadotte/ af Wisborg", "Carl [Bernadotte] af Wisborg", false},  // words after it
        {"/Wang/ Wei Ming", "[Wang] Wei Ming", false},          // surname first
        {"John /Iv/", "John [Iv]", false},                      // the key skips a suffix word
        {"Anna /Li./", "Anna [Li.]", false},                    // ... and words ending in "."
        {"Jo /Smith/", "Jo Smith", false},
        {"Smith", "Smith", false},                            // no slashes: as written
        {"Elva E. //", "Elva E.", false},                     // empty surname
        {"Gustavus Adolphus of_Stolberg-Ged.//", "Gustavus Adolphus of_Stolberg-Ged.", false},
        {"John [Jack] /Smith/", "John (Jack) Smith", false},  // brackets are not marks
        {"Ren\u00e9 /Dvo\u0159\u00e1k/", "Ren\x82 Dvor\xA0k", false},
        // Too long: middle given names go first, then words after the surname, then a cut.
        {"Maximilian Alexander Ferdinand Bartholomew /Habsburg-Lothringen/",
         "Maximilian Alexander Habsburg-Lothringen", true},
        {"Anna Maria /Habsburg-Lothringen-Este/ von Österreich-Ungarn",
         "Anna Habsburg-Lothringen-Este", true},
        {"Bartholomew /Habsburg-Lothringen-Este-Modena-Toscana/",
         "Bartholomew Habsburg-Lothringen-Este-Mod", true},
    };
    for (const Case& c : cases) {
        FittedText f = NameField(c.gedcom, DefaultNameKeyWords());
        EXPECT_EQ(f.text, c.field) << c.gedcom;
        EXPECT_EQ(f.cut, c.cut) << c.gedcom;
        EXPECT_LE(f.text.size(), kNameWidth);
    }
}

TEST(GedcomFields, GedcomNameGivesBackTheSurname) {
    struct Case {
        const char* stored;
        const char* gedcom;
    };
    const Case cases[] = {
        {"John [Smith] Jr.", "John /Smith/ Jr."},
        {"Mary Ann [van Dyke]", "Mary Ann /van Dyke/"},
        {"[Wang] Wei Ming", "/Wang/ Wei Ming"},
        {"John Henry Smith", "John Henry /Smith/"},
        {"MARY ANN VAN DYKE", "MARY ANN /VAN DYKE/"},  // the prefix word the key takes
        {"WILLIAM SMITH JR.", "WILLIAM /SMITH/ JR."},  // the suffix the key skips
        {"AL LEE", "AL /LEE/"},
        {"Elva E.", "Elva E."},  // the key found no surname
        {"Smith", "Smith"},
        {"Ren\x82 Dvor\xA0k", "Ren\u00e9 /Dvor\u00e1k/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GedcomName(c.stored, DefaultNameKeyWords()), c.gedcom) << c.stored;
    // Every name the import makes comes back to the same field.
    for (const char* gedcom : {"William /Smith/ Jr.", "/Wang/ Wei Ming", "John /Iv/", "Anna /Li./",
                               "Mary Ann /van Dyke/", "Jan /Vander Berg/", "Elva E. //",
                               "Gustavus Adolphus of_Stolberg-Ged.//", "John Smith Jr.", "Ann /Lee/ Sr."}) {
        const NameKeyWords words = DefaultNameKeyWords();
        const std::string field = NameField(gedcom, words).text;
        EXPECT_EQ(NameField(GedcomName(field, words), words).text, field) << gedcom;
    }
}

TEST(GedcomFields, DatesPlacesAndMessageLines) {
    EXPECT_EQ(DateField("@#DGREGORIAN@ 12 MAR 1850").text, "12 MAR 1850");
    FittedDate d = DateField("BET 1899 AND 1905");
    EXPECT_EQ(d.text, "1899-1905");
    EXPECT_TRUE(d.reshaped);
    EXPECT_FALSE(d.cut);
    d = DateField("from 1 jan 1899 to 1905");
    EXPECT_EQ(d.text, "1 jan 1899-1905");
    d = DateField("(about the time of the great flood)");
    EXPECT_EQ(d.text, "(about the time");
    EXPECT_TRUE(d.cut);
    EXPECT_EQ(GedcomDate("1899-1905"), "BET 1899 AND 1905");
    EXPECT_EQ(GedcomDate("1899-05-01"), "1899-05-01");
    EXPECT_EQ(GedcomDate("ABT 1850"), "ABT 1850");

    FittedText p = PlaceField("Community Presbyterian Church, Danville, CA");
    EXPECT_EQ(p.text, "Community Presbyterian Church, Danville");
    EXPECT_TRUE(p.cut);
    p = PlaceField("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch");
    EXPECT_EQ(p.text.size(), 40u);

    const std::string word78(78, 'x');
    std::vector<std::string> lines = MessageLines("first  \n\n" + word78 + "y and more words");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], word78);
    EXPECT_EQ(lines[3], "y and more words");
    lines = MessageLines(std::string(70, 'a') + " " + std::string(20, 'b'));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(70, 'a'));
}

}  // namespace
}  // namespace sx
