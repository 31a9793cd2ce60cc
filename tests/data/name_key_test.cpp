#include "data/name_key.h"

#include <gtest/gtest.h>

namespace sx {
namespace {

struct KeyCase {
    const char* name;
    const char* key;
};

class NameKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NameKeyTable, BuildsKey) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(BuildNameKey(c.name, DefaultNameKeyWords()), c.key) << "name: " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, NameKeyTable,
    ::testing::Values(
        KeyCase{"JOHN HENRY SMITH", "SMITHJOHN "},
        KeyCase{"MARY ANN VAN DYKE", "VAN DMARY "},
        KeyCase{"WILLIAM SMITH JR.", "SMITHWILLI"},
        KeyCase{"ROBERT JONES III", "JONESROBER"},
        KeyCase{"AL LEE", "LEE  AL   "},
        KeyCase{"Anna [de la Cruz] Lopez", "DE LAANNA "},
        KeyCase{"LEE, ROBERT", "ROBERLEE, "},
        // A single word: given-name part and surname part are both its first five.
        KeyCase{"SMITH", "SMITHSMITH"},
        // Suffixes are recognised by their first three characters, blank-padded.
        KeyCase{"JOHN SMITH IV", "SMITHJOHN "},
        KeyCase{"JOHN SMITH IVY", "IVY  JOHN "},
        KeyCase{"john smith jr", "SMITHJOHN "},
        // Any last word ending in a full stop is skipped.
        KeyCase{"JOHN SMITH ESQ.", "SMITHJOHN "},
        KeyCase{"JOHN SMITH M.D. PH.D.", "SMITHJOHN "},
        // Only one prefix word is taken.
        KeyCase{"JAN VAN DER BERG", "BERG JAN  "},
        KeyCase{"JAN VANDER BERG", "VANDEJAN  "},
        KeyCase{"PATRICK MC GRAW", "MC GRPATRI"},
        // A surname starting within the first five positions skips suffix and prefix tests.
        KeyCase{"AL VAN DYKE", "VAN DAL   "},
        KeyCase{"JO SMITH JR", "SMITHJO   "},
        KeyCase{"JO VAN", "VAN  JO   "},
        // Marks anywhere in the name; misplaced marks are not used.
        KeyCase{"[Garcia] Maria", "GARCI[GARC"},
        KeyCase{"Maria ]Garcia[ Lopez", "LOPEZMARIA"},
        KeyCase{"Ann [] Smith", "     ANN  "},
        KeyCase{"Ann [Li] Smith", "LI   ANN  "},
        KeyCase{"A234567890123456789012345678901234567[X]", "X    A2345"},
        KeyCase{"A2345678901234567890123456789012345678[]", "A2345A2345"},
        // The comma rule applies to key positions 4 and 5 only.
        KeyCase{"ANN BO,", "BO,  ANN  "},
        KeyCase{"ANN ABC,DEF", "ABC DANN  "},
        KeyCase{"ANN ABCD,EF", "ABCD ANN  "},
        KeyCase{"ANN A,BCDEF", "A,BCDANN  "},
        // Trailing blanks, long names and blank names.
        KeyCase{"JOHN SMITH                              ", "SMITHJOHN "},
        KeyCase{"ALEXANDER THE GREAT OF MACEDONIA AND MORE", "MOR  ALEXA"},
        KeyCase{"", "          "},
        KeyCase{" SMITH", " SMIT SMIT"},
        // Letters beyond ASCII keep their code; ASCII letters are upper-cased.
        KeyCase{"J\x81rgen M\x81ller", "M\x81LLEJ\x81RGE"}));

TEST(NameKey, PrefixAndSuffixWordsComeFromTheWordList) {
    NameKeyWords words = DefaultNameKeyWords();
    EXPECT_EQ(BuildNameKey("JAN TER HORST", words), "HORSTJAN  ");
    words.prefixes[9] = "TER";
    EXPECT_EQ(BuildNameKey("JAN TER HORST", words), "TER HJAN  ");
    EXPECT_EQ(BuildNameKey("JAN HORST SEN", words), "SEN  JAN  ");
    words.suffixes[7] = "SEN";
    EXPECT_EQ(BuildNameKey("JAN HORST SEN", words), "HORSTJAN  ");
}

TEST(NameKey, OtherSurnameMarks) {
    NameKeyWords words = DefaultNameKeyWords();
    words.last1 = "<<";
    words.last2 = ">";
    EXPECT_EQ(BuildNameKey("Anna <<de la Cruz> Lopez", words), "DE LAANNA ");
    EXPECT_EQ(BuildNameKey("Anna [de la Cruz] Lopez", words), "LOPEZANNA ");
}

}  // namespace
}  // namespace sx
