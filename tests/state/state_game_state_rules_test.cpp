/*
 * Exercises the rules of StatusManager directly: how missionUpdate draws targets from the record
 * level, how the adders and pay keep values in range, how records are completed and announced, and
 * how far the play log grows. The tests set public fields, call a method and read the fields back.
 * Draws come from a global random generator, which is seeded wherever the outcome depends on the
 * draw.
 */
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "runtime/loop/Random.h"
#include "state/Tables.h"
#include "support/GameStateFixture.h"

namespace {
using SM = StatusManager;

// Swaps in a game state that records its notice strips (built like the real one).
class StateGameStateRulesTest : public GameStateFixture {
  protected:
    // The context takes ownership and lets go of the former manager, so call this before taking a
    // reference with state(). The raw pointer stays good while the context keeps the new one.
    NoticeRecordingState& recording() {
        auto s = std::make_unique<NoticeRecordingState>(root.get());
        auto* raw = s.get();
        root->pro->statusManager = std::move(s);
        return *raw;
    }
};

TEST_F(StateGameStateRulesTest, PlateMissionTargetsFallOneToFiveBelowTheRecordInTheirShares) {
    SM& s = state();
    s.tenpuraMaxLevel = 100;
    s.missionType = SM::MISSION_TYPE_TENDON;
    rt::seedRandom(20261229);
    std::map<int, int> offsets;
    // 500 updates of 12 targets make 6000 draws. For the 0.40 share the standard deviation is
    // about 0.006, so the tolerance of 0.02 is some three times that, and the fixed seed makes the
    // result repeatable.
    const int draws = 500;
    for (int i = 0; i < draws; ++i) {
        s.missionUpdate();
        ASSERT_EQ(s.missionTendonTargetTenpuraLevels.size(), 12u);
        for (int level : s.missionTendonTargetTenpuraLevels) ++offsets[100 - level];
    }
    // Five distinct offsets came up; at() below throws if one of them lies outside 1 to 5.
    ASSERT_EQ(offsets.size(), 5u);
    const std::map<int, double> share = {{1, 0.05}, {2, 0.15}, {3, 0.40}, {4, 0.30}, {5, 0.10}};
    for (auto [offset, n] : offsets)
        EXPECT_NEAR(n / (draws * 12.0), share.at(offset), 0.02) << "record - " << offset;

    // The same seed draws the same queue; each mission kind fills its own queue only.
    for (int type : {SM::MISSION_TYPE_SUSHI, SM::MISSION_TYPE_TEISYOKU, SM::MISSION_TYPE_AMI}) {
        s.missionType = type;
        rt::seedRandom(5);
        s.missionUpdate();
        const auto first = s.missionSushiTargetTenpuraLevels;
        rt::seedRandom(5);
        s.missionUpdate();
        EXPECT_EQ(s.missionSushiTargetTenpuraLevels, first) << type;
    }
    EXPECT_EQ(s.missionTeisyokuTargetTenpuraLevels.size(), 12u);
    EXPECT_EQ(s.missionAmiTargetTenpuraLevels.size(), 12u);
}

TEST_F(StateGameStateRulesTest, LowRecordsDrawLevelOneAtLeast) {
    // The record less one to five, raised to 1 where it falls below: record 3 gives 2, 1, 0, -1
    // and -2, hence levels 2 and 1, while record 2 starts at 1 already.
    struct Case {
        int record;
        std::set<int> levels;
    } cases[] = {{1, {1}}, {2, {1}}, {3, {1, 2}}};
    SM& s = state();
    s.missionType = SM::MISSION_TYPE_SUSHI;
    rt::seedRandom(11);
    for (const auto& c : cases) {
        s.tenpuraMaxLevel = c.record;
        std::set<int> seen;
        // The rounds are pooled because a single queue need not contain each possible level.
        for (int i = 0; i < 50; ++i) {
            s.missionUpdate();
            seen.insert(s.missionSushiTargetTenpuraLevels.begin(),
                        s.missionSushiTargetTenpuraLevels.end());
        }
        EXPECT_EQ(seen, c.levels) << "record " << c.record;
    }
}

TEST_F(StateGameStateRulesTest, TheRadishMissionDrawsTwoDifferentTargetsWhenTheRecordAllowsThem) {
    SM& s = state();
    s.missionType = SM::MISSION_TYPE_ZADIZOZIR;
    // A marker in another mission's queue; it must still be there at the end.
    s.missionSushiTargetTenpuraLevels = {9};
    // Records 1 and 2 have only level 1 to offer: both targets are 1, and the draw ends.
    for (int record : {1, 2}) {
        s.tenpuraMaxLevel = record;
        s.missionUpdate();
        EXPECT_EQ(s.missionZadizozirTargetTenpuraLevels, (std::vector<int>{1, 1})) << record;
        EXPECT_EQ(s.missionZadizozirTargetCount, 12);
    }
    for (int seed = 0; seed < 200; ++seed) {
        rt::seedRandom(seed);
        // Records run from 3 to 12. At 3 only levels 1 and 2 are on offer, the tightest case in
        // which two different targets exist.
        s.tenpuraMaxLevel = 3 + seed % 10;
        s.missionUpdate();
        const auto& t = s.missionZadizozirTargetTenpuraLevels;
        ASSERT_EQ(t.size(), 2u);
        EXPECT_NE(t[0], t[1]) << "seed " << seed;
    }
    EXPECT_EQ(s.missionSushiTargetTenpuraLevels, std::vector<int>{9});
}

TEST_F(StateGameStateRulesTest, TheComboMissionAsksForFiveToSevenAndNoMissionDrawsNothing) {
    SM& s = state();
    s.missionType = SM::MISSION_TYPE_COMBO;
    rt::seedRandom(3);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        s.missionUpdate();
        seen.insert(s.missionComboTargetCount);
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
    s.missionType = SM::MISSION_TYPE_NONE;
    s.missionComboTargetCount = 6;
    s.missionUpdate();
    EXPECT_EQ(s.missionComboTargetCount, 6);
    EXPECT_TRUE(s.missionAmiTargetTenpuraLevels.empty());
}

TEST_F(StateGameStateRulesTest, AddersCapFromAboveAndMoneyNeverBecomesNaNOrNegative) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The sum 1.8e156 is cut to the cap, NaN is ignored and infinity lands on the cap. A NaN left
    // in money would fail the comparison, since NaN equals nothing.
    struct Case {
        double money, amount, expected;
    } cases[] = {
        {0, 5, 5},     {9e155, 9e155, SM::MONEY_MAX}, {SM::MONEY_MAX, 1e150, SM::MONEY_MAX},
        {10, -30, 0},  // a payment beyond the money leaves none, never a debt
        {10, nan, 10}, {10, inf, SM::MONEY_MAX},
    };
    SM& s = state();
    for (const auto& c : cases) {
        s.money = c.money;
        s.addMoney(c.amount);
        EXPECT_EQ(s.money, c.expected) << c.money << " + " << c.amount;
    }

    // A payment confirmed later takes the money there now, or nothing.
    struct Pay {
        double money, price;
        bool paid;
        double left;
    } pays[] = {
        {100, 30, true, 70},    {100, 100, true, 0},   {100, 100.01, false, 100},
        {100, nan, false, 100}, {100, -5, false, 100},
    };
    for (const auto& p : pays) {
        s.money = p.money;
        EXPECT_EQ(s.pay(p.price), p.paid) << p.money << " pays " << p.price;
        EXPECT_EQ(s.money, p.left) << p.money << " pays " << p.price;
    }

    // 97 + 5 = 102 is held at 99, and the next subtraction counts from 99, not from the excess.
    s.itemVec[SM::ITEM_TYPE_OIL] = 97;
    s.addItem(SM::ITEM_TYPE_OIL, 5);
    EXPECT_EQ(s.itemVec[SM::ITEM_TYPE_OIL], 99);
    s.addItem(SM::ITEM_TYPE_OIL, -1);
    EXPECT_EQ(s.itemVec[SM::ITEM_TYPE_OIL], 98);
    lines.clear();
    // Slot 0 belongs to no item kind and has to stay 0; kind 6 lies past the six slots and is
    // reported in the log.
    s.addItem(0, 1);
    s.addItem(6, 1);
    EXPECT_EQ(s.itemVec[0], 0);
    EXPECT_TRUE(logged("[StatusManager] <ERROR> addItem() has no item kind 6"));

    s.miniGameScore = 9990;
    s.addMiniGameScore(20);
    EXPECT_EQ(s.miniGameScore, 9999);
    s.miniGameRuikeiScore = 999990;
    s.addMiniGameRuikeiScore(20);
    EXPECT_EQ(s.miniGameRuikeiScore, 999999);
}

TEST_F(StateGameStateRulesTest, ARecordIsAnnouncedOnceAtItsTarget) {
    NoticeRecordingState& s = recording();
    // 99 + 1 reaches the target, so the flag goes to 1 and one strip is noted. Later calls must
    // neither repeat the strip nor turn a flag of 2 back into 1.
    s.jissekiTassei[1] = 99;  // of 100
    s.addJissekiTassei(1, 1);
    EXPECT_EQ(s.jissekiTassei[1], 100);
    EXPECT_EQ(s.jissekiNoticeFlg[1], 1);
    EXPECT_EQ(s.notices, std::vector<int>{1});
    s.addJissekiTassei(1, 1);
    s.jissekiNoticeFlg[1] = 2;  // seen in its detail
    s.addJissekiTassei(1, 1);
    s.addJissekiTassei(1, -100);
    EXPECT_EQ(s.jissekiTassei[1], 100) << "progress stops at the target";
    EXPECT_EQ(s.jissekiNoticeFlg[1], 2);
    EXPECT_EQ(s.notices, std::vector<int>{1});

    // Below the target any amount counts, a reset too.
    s.jissekiTassei[28] = 9;  // of 10
    s.addJissekiTassei(28, -9);
    EXPECT_EQ(s.jissekiTassei[28], 0);
    // A record reached but never announced (an older save) is announced at its next call.
    s.jissekiTassei[2] = 1000;
    s.addJissekiTassei(2, 1);
    EXPECT_EQ(s.jissekiTassei[2], 1000);
    EXPECT_EQ(s.notices, (std::vector<int>{1, 2}));

    lines.clear();
    s.addJissekiTassei(81, 1);
    EXPECT_TRUE(logged("[StatusManager] <ERROR> addJissekiTassei() has no record 81"));
}

TEST_F(StateGameStateRulesTest,
       TheLastOpenRecordOfARarityCompletesItsRarityRecordWhichIsShownFirst) {
    NoticeRecordingState& s = recording();
    Tables& t = *pro().tables;
    const std::string rare = SM::JISSEKI_RARE_VEC[1];
    ASSERT_EQ(t.getJissekiData(4, 2), rare);
    // Completion is judged by the notice flags: the other records of this rarity get a 2 while
    // their progress stays untouched. Records 4 and 67 are left out, as they are what the call
    // below must move.
    for (int i = 1; i <= SM::JISSEKI_MAX; ++i)
        if (i != 4 && i != 67 && t.getJissekiData(i, 2) == rare) s.jissekiNoticeFlg[i] = 2;
    s.addJissekiTassei(4, 1);
    EXPECT_EQ(s.jissekiTassei[67], 1);
    EXPECT_EQ(s.jissekiNoticeFlg[67], 1);
    // Record 4 sets off record 67, yet the strip of 67 comes first.
    EXPECT_EQ(s.notices, (std::vector<int>{67, 4}));
    EXPECT_EQ(s.jissekiTassei[68], 0);
    EXPECT_EQ(s.jissekiTassei[69], 0);
}

TEST_F(StateGameStateRulesTest, ARecordReachedOutsideTheMainSceneIsMarkedNewWithoutAStrip) {
    SM& s = state();  // no scene started yet
    s.jissekiTassei[40] = 99;
    s.addJissekiTassei(40, 1);
    EXPECT_EQ(s.jissekiNoticeFlg[40], 1);
}

TEST_F(StateGameStateRulesTest, ThePlayLogKeepsItsFirst1001Entries) {
    SM& s = state();
    s.skipNum = 2;
    // Entry 0 is the placeholder a new game starts with, so call i lands at index i and call 1000
    // fills the list; the 200 calls after it are dropped.
    for (int i = 1; i <= 1200; ++i) s.addLog("NEW天ぷら", i);
    ASSERT_EQ(s.logSkip.size(), 1001u);
    EXPECT_EQ(s.logEvent.size(), 1001u);
    EXPECT_EQ(s.logNum.size(), 1001u);
    EXPECT_EQ(s.logNum[1], 1);
    EXPECT_EQ(s.logSkip[1], 2);
    EXPECT_EQ(s.logNum.back(), 1000);
}
}  // namespace
