/*
 * Checks that ArrayUtil::shuffle keeps the elements, works on a copy or in place as asked, and
 * favours no order. Each test seeds the runtime's generator first, so its draws repeat from run to
 * run.
 */
#include "util/ArrayUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "runtime/loop/Random.h"

namespace {

TEST(UtilArrayUtilTest, ShuffleKeepsTheElementsInPlaceOrOnACopy) {
    rt::seedRandom(3);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    const std::vector<int> shuffled = ArrayUtil::shuffle(list, true);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));  // the copy was shuffled
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list);
    const std::vector<int> again = ArrayUtil::shuffle(list);
    EXPECT_EQ(again, list);  // in place: the answer is the list itself
    std::vector<int> empty;
    EXPECT_TRUE(ArrayUtil::shuffle(empty).empty());
    EXPECT_EQ(ArrayUtil::clone(std::vector<std::vector<int>>{{1}, {2, 3}}),
              (std::vector<std::vector<int>>{{1}, {2, 3}}));
}

TEST(UtilArrayUtilTest, EveryOrderOfThreeComesUpAsOftenAsAnother) {
    rt::seedRandom(11);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{1, 2, 3};
        ++seen[ArrayUtil::shuffle(list)];
    }
    // An order that never came up has no entry in the map, so the loop below would miss it; the
    // size check does not.
    ASSERT_EQ(seen.size(), 6u);
    // 6000 shuffles over 6 orders give 1000 each on average. The standard deviation is about 29,
    // so 120 leaves roughly four of them.
    for (const auto& [order, n] : seen) EXPECT_NEAR(n, 1000, 120);
}

}  // namespace
