/*
 * Checks two text helpers case by case: how ParseInteger reads a leading number and how
 * ReplaceChar substitutes one character. Each failing case prints its input.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/text_utils.h"

namespace sx {
namespace {

TEST(ParseInteger, ReadsTheLeadingNumberTolerantly) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Blanks are skipped anywhere before the number ends, even after the sign, so "  12 3x" gives
    // 123 and "- 7" gives -7. Reading stops at the first other character. Values beyond the 32-bit
    // range clamp to its ends.
    const Case cases[] = {
        {"", 0},          {"   ", 0},        {"-", 0},          {"  3", 3},
        {" 35", 35},      {"255", 255},      {"15 ", 15},       {"  1 2", 12},
        {" -7", -7},      {"+8", 8},         {"- 7", -7},       {"x12", 0},
        {"  12 3x", 123}, {"12x3", 12},      {"1.5", 1},        {"--3", 0},
        {"-0", 0},        {"007", 7},        {"2147483647", 2147483647},
        {"99999999999", 2147483647},        {"-2147483648", -2147483647 - 1},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReplaceChar, ReplacesEveryMatchOfTheFirstCharacter) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // Only the first character of from and of to counts. An empty from or an empty to leaves the
    // text as it was.
    const Case cases[] = {
        {"C:/SX/DATA/", "/", "\\", "C:\\SX\\DATA\\"},
        {"a_b_c", "_x", "-y", "a-b-c"},  // only the first characters count
        {"abc", "", "x", "abc"},
        {"abc", "a", "", "abc"},
        {"", "a", "b", ""},
        {"abc", "z", "y", "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ReplaceChar(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text << " " << c.from << " " << c.to;
    }
}

}  // namespace
}  // namespace sx
