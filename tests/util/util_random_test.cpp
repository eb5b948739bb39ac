/*
 * Checks that the Random helpers stay within their bounds, reach both ends, and repeat their draws
 * after the runtime's generator is seeded again.
 */
#include "util/Random.h"

#include <gtest/gtest.h>

#include <set>

#include "runtime/loop/Random.h"

namespace {
TEST(UtilRandomTest, RangeStaysInsideBothEnds) {
    rt::seedRandom(42);
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(Random::range(1, 1), 1);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::range(1, 10000);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10000);
        const int small = Random::range(0, 5);
        ASSERT_GE(small, 0);
        ASSERT_LE(small, 5);
        seen.insert(small);
    }
    // Six different values between 0 and 5 mean that each one came up, both ends included.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(UtilRandomTest, FullRangesDoNotOverflow) {
    rt::seedRandom(7);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is the largest 32-bit unsigned value; a draw that wrapped round to 0
        // would fail here.
        EXPECT_GE(Random::rangeUint(1, 4294967295u), 1u);
    }
}

TEST(UtilRandomTest, SameSeedSameDraws) {
    rt::seedRandom(99);
    const int a = Random::range(1, 99999);
    // The second bound lies below the first: the distance of 3 is added upwards, giving 5 to 8.
    const double x = Random::rangeNumber(5, 2);
    rt::seedRandom(99);
    EXPECT_EQ(Random::range(1, 99999), a);
    EXPECT_EQ(Random::rangeNumber(5, 2), x);
    EXPECT_GE(x, 5.0);  // from min up to min + |max - min|
    EXPECT_LT(x, 8.0);
}
}  // namespace
