// The old-to-new number maps of the copying programs.
#include <gtest/gtest.h>

#include "data/copy_records.h"

namespace sx {
namespace {

TEST(NumberMap, CoversExactlyOneToTheHighestNumber) {
    NumberMap map(40000);  // beyond the old fixed sizes of 18,000 and 20,000
    map.FillShifted(101);
    EXPECT_EQ(map.Highest(), 40000);
    EXPECT_EQ(map.Count(), 40000);
    struct Case { std::int32_t old, now; };
    for (const Case& c : {Case{1, 101}, Case{20001, 20101}, Case{40000, 40100}, Case{0, 0},
                          Case{-3, 0}, Case{40001, 0}}) {
        EXPECT_EQ(map[c.old], c.now) << c.old;
    }
    EXPECT_EQ(NumberMap(0)[1], 0);
    EXPECT_EQ(NumberMap(-5).Highest(), 0);
}

TEST(NumberMap, MarkingGivesNumbersInTheOrderOfFirstSelection) {
    NumberMap map(10);
    std::int32_t counter = 1;
    EXPECT_TRUE(map.Mark(7, counter));
    EXPECT_TRUE(map.Mark(3, counter));
    EXPECT_FALSE(map.Mark(7, counter));   // already marked: unchanged
    EXPECT_FALSE(map.Mark(11, counter));  // out of range: nothing
    EXPECT_FALSE(map.Mark(0, counter));
    EXPECT_EQ(map[7], 1);
    EXPECT_EQ(map[3], 2);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(map.Count(), 2);
    map.Set(7, 0);
    EXPECT_EQ(map.Count(), 1);
}

}  // namespace
}  // namespace sx
