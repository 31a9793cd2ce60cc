// Name fitting: the documented examples and the edge cases of marks, widths and nicknames.
#include "common/name_fitting.h"

#include <gtest/gtest.h>

#include <string>

namespace sx {
namespace {

std::string Visible(const std::string& text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

struct FitCase {
    const char* name;
    int width;
    const char* expected;  // without trailing blanks
};

class FitNameTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitNameTable, FitsWithDefaultWords) {
    const FitCase& c = GetParam();
    const std::string result = FitName(c.name, c.width, DefaultNameKeyWords());
    EXPECT_EQ(Visible(result), c.expected) << c.name << " in " << c.width;
    EXPECT_LE(static_cast<int>(Visible(result).size()), c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FitNameTable,
    ::testing::Values(FitCase{"JOHN HENRY SMITH", 20, "JOHN HENRY SMITH"},
                      FitCase{"JOHN HENRY SMITH", 14, "JOHN H. SMITH"},
                      FitCase{"JOHN HENRY SMITH", 12, "JOHN SMITH"},
                      FitCase{"JOHN SMITH JR.", 12, "JOHN SMITH"},
                      FitCase{"MARY ELIZABETH VAN DYKE", 15, "MARY VAN DYKE"},
                      FitCase{"MARY ELIZABETH VAN DYKE", 12, "M. VAN DYKE"},
                      FitCase{"ELIZABETH ANN (BETTY) JONES", 20, "ELIZABETH ANN JONES"},
                      FitCase{"ELIZABETH ANN (BETTY) JONES", 14, "E. JONES"},
                      FitCase{"MAXIMILIAN SMITH", 8, "M. SMITH"},
                      FitCase{"JOHN [SMITH] JR", 8, "J. SMITH"},
                      FitCase{"[WANG] WEI MING", 8, "WANG"},
                      FitCase{"AL BARTHOLOMEW-JONES", 10, "BARTHOLOME"},
                      FitCase{"JOHN SMITH, JR.", 10, "JOHN SMITH"}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FitNameTable,
    ::testing::Values(
        // The trimmed length equal to the width fits.
        FitCase{"JOHN HENRY SMITH", 16, "JOHN HENRY SMITH"},
        // One word longer than the width is cut.
        FitCase{"BARTHOLOMEW", 5, "BARTH"},
        // The given names end before a nickname; it never becomes an initial.
        FitCase{"MARY (POLLY) SMITH", 14, "MARY SMITH"},
        // A suffix is known by its first three characters: IV is skipped, IVY is a surname.
        FitCase{"JOHN PAUL SMITH IV", 12, "JOHN SMITH"},
        FitCase{"JOHN PAUL SMITH IVY", 12, "JOHN P. IVY"},
        // Only the word just before the surname is tested as a prefix: DER is none.
        FitCase{"JAN PIETER VAN DER BERG", 14, "JAN P. BERG"},
        // A 40-character name whose marked surname ends the field keeps the first given
        // name, or its initial, and the whole surname.
        FitCase{"JOHN WILLIAM FREDERICK ALEXANDER [SMITH]", 20, "JOHN SMITH"},
        FitCase{"JOHN WILLIAM FREDERICK ALEXANDER [SMITH]", 8, "J. SMITH"},
        FitCase{"JOHN WILLIAM FREDERICK ALEXANDER [SMITH]", 5, "SMITH"},
        // The whole field one marked text.
        FitCase{"[DE LA CRUZ Y FERNANDEZ DE CORDOBA ROJO]", 30, "DE LA CRUZ Y FERNANDEZ DE ROJO"},
        // A marked surname wider than the width is cut to it.
        FitCase{"ANNA [DE LA CRUZ] LOPEZ", 6, "DE LA"},
        // End mark before the start mark: no marks, they stay in the text.
        FitCase{"A ]B[ C", 20, "A ]B[ C"},
        // A start mark within the last two positions of the result stays.
        FitCase{"JOHN SMITH[]", 12, "JOHN SMITH[]"},
        FitCase{"JOHN SMITH[]", 14, "JOHN SMITH"}));

TEST(FitName, FittingNameLosesItsMarksAndGainsTwoBlanks) {
    const auto words = DefaultNameKeyWords();
    EXPECT_EQ(FitName("JOHN [SMITH]", 20, words), "JOHN SMITH" + std::string(10, ' '));
    // No marks: exactly the first w characters.
    EXPECT_EQ(FitName("JOHN SMITH", 12, words), "JOHN SMITH  ");
    EXPECT_EQ(FitName("JOHN SMITH", 60, words), "JOHN SMITH" + std::string(30, ' '));
}

TEST(FitName, MarksAndWordsComeFromTheCaller) {
    NameKeyWords words = DefaultNameKeyWords();
    words.last1 = "<";
    words.last2 = ">";
    EXPECT_EQ(Visible(FitName("JOHN <SMITH> JR", 8, words)), "J. SMITH");
    // "[" is no mark now: the bracketed word is an ordinary surname word.
    EXPECT_EQ(Visible(FitName("JOHN [SMITH] JR", 8, words)), "[SMITH]");
    // A prefix word of the language file joins the surname.
    EXPECT_EQ(Visible(FitName("LEONARDO PIERO DA VINCI", 18, words)), "LEONARDO P. VINCI");
    words.prefixes[9] = "DA";
    EXPECT_EQ(Visible(FitName("LEONARDO PIERO DA VINCI", 18, words)), "LEONARDO DA VINCI");
}

TEST(FitName, EqualMarksAreNoMarks) {
    // Start and end mark the same character: the end mark is not after the start mark,
    // so neither counts and the text is fitted as it stands.
    NameKeyWords words = DefaultNameKeyWords();
    words.last1 = "*";
    words.last2 = "*";
    EXPECT_EQ(Visible(FitName("JOHN *SMITH* JR", 8, words)), "*SMITH*");
    EXPECT_EQ(Visible(FitName("JOHN *SMITH*", 20, words)), "JOHN *SMITH*");
}

TEST(FitName, WidthBelowOneGivesNothing) {
    EXPECT_EQ(FitName("JOHN SMITH", 0, DefaultNameKeyWords()), "");
    EXPECT_EQ(FitName("JOHN SMITH", -3, DefaultNameKeyWords()), "");
}

TEST(FitName, LongInputIsTakenAsFortyCharacters) {
    const std::string name = "JOHN WILLIAM FREDERICK ALEXANDER [SMITH]EXTRA WORDS";
    EXPECT_EQ(Visible(FitName(name, 8, DefaultNameKeyWords())), "J. SMITH");
}

}  // namespace
}  // namespace sx
