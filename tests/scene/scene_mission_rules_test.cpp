// The mission rules by table and in the running game: the reward and present draws, the
// dress-up unlocks, the kind drawn next, which slot takes which drop, a board that is away or
// rebuilt, and the fixes around them (one flag at a time, no set judged against a new board, a
// finished radish or combo mission staying finished after a restart).
#include <algorithm>
#include <map>
#include <set>

#include "clips/BoostTenkasuAnimation.h"
#include "clips/MissionAmiMC.h"
#include "clips/MissionAmiSetCompleteMC.h"
#include "clips/MissionComboMC.h"
#include "clips/MissionSetCompleteMC.h"
#include "clips/MissionTendonMC.h"
#include "clips/MissionZadizozirMC.h"
#include "state/MissionRules.h"
#include "support/MissionFixture.h"

namespace {
using SceneMissionRulesTest = MissionFixture;
}  // namespace

TEST_F(SceneMissionRulesTest, DrawsAndUnlocksFollowTheirBands) {
    struct Draw {
        int r, boost, present;
    } draws[] = {
        {1, SM::BOOST_TYPE_KONA, 1},     {15, SM::BOOST_TYPE_KONA, 1},
        {16, SM::BOOST_TYPE_KONA, 2},    {35, SM::BOOST_TYPE_KONA, 2},
        {36, SM::BOOST_TYPE_KONA, 3},    {50, SM::BOOST_TYPE_KONA, 3},
        {51, SM::BOOST_TYPE_TENKASU, 3}, {60, SM::BOOST_TYPE_TENKASU, 3},
        {61, SM::BOOST_TYPE_TENKASU, 4}, {70, SM::BOOST_TYPE_TENKASU, 4},
        {71, SM::BOOST_TYPE_TICKET, 4},  {100, SM::BOOST_TYPE_TICKET, 4},
    };
    for (const Draw& d : draws) {
        EXPECT_EQ(MissionRules::boostTypeFor(d.r), d.boost) << d.r;
        EXPECT_EQ(MissionRules::presentItemFor(d.r), d.present) << d.r;
    }
    const std::pair<int, int> unlocks[] = {{0, 0},  {4, 0},  {5, 1},  {9, 1},  {10, 2},
                                           {19, 2}, {20, 3}, {30, 4}, {40, 5}, {99, 5}};
    for (auto [done, n] : unlocks) EXPECT_EQ(MissionRules::kisekaeUnlockCount(done), n) << done;
    EXPECT_EQ(MissionRules::kisekaeUnlockItem(1, 0), 67);
    EXPECT_EQ(MissionRules::kisekaeUnlockItem(2, 4), 71);
    EXPECT_EQ(MissionRules::kisekaeUnlockItem(3, 4), 47);
}

TEST_F(SceneMissionRulesTest, CompletionsDrawTheirBoostAboutFiftyTwentyThirtyAndRestartItsTime) {
    MainScene* s = scene();
    std::map<int, int> drawn;
    constexpr int kRuns = 3000;
    for (int i = 0; i < kRuns; ++i) {
        // Boosts still running: the one drawn starts again from its full time.
        sm()->boostKonaTime = 123;
        sm()->boostTicketTime = 123;
        sm()->boostTenkasuFlg = 0;
        s->missionCompleteFlg = false;
        s->missionComplete();
        const bool kona = sm()->boostKonaTime == SM::BOOST_KONA_TIME_MAX;
        const bool ticket = sm()->boostTicketTime == SM::BOOST_TICKET_TIME_MAX;
        const bool tenkasu = sm()->boostTenkasuFlg == 1;
        ASSERT_EQ(kona + ticket + tenkasu, 1) << "one boost a completion";
        ASSERT_EQ(sm()->boostKonaTime, kona ? SM::BOOST_KONA_TIME_MAX : 123);
        ASSERT_EQ(sm()->boostTicketTime, ticket ? SM::BOOST_TICKET_TIME_MAX : 123);
        ++drawn[kona ? 1 : tenkasu ? 2 : 3];
        // Once per mission: a second trigger pays nothing.
        s->missionComplete();
        ASSERT_EQ(sm()->missionCompleteNum, i + 1);
        if (i == 0) {
            for (int n : {72, 73, 74}) EXPECT_EQ(sm()->jissekiTassei[n], 1) << n;
        }
    }
    EXPECT_NEAR(drawn[SM::BOOST_TYPE_KONA] / double(kRuns), 0.5, 0.03);
    EXPECT_NEAR(drawn[SM::BOOST_TYPE_TENKASU] / double(kRuns), 0.2, 0.03);
    EXPECT_NEAR(drawn[SM::BOOST_TYPE_TICKET] / double(kRuns), 0.3, 0.03);
    // The dress-up unlocks came at 5 to 40 completions.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(sm()->kisekaeItems1NoticeFlg[67 + k], 1);
        EXPECT_EQ(sm()->kisekaeItems2NoticeFlg[67 + k], 1);
        EXPECT_EQ(sm()->kisekaeItems3NoticeFlg[43 + k], 1);
    }
}

TEST_F(SceneMissionRulesTest, TheFifthCompletionUnlocksTheFirstItemsAndASeenItemStaysSeen) {
    MainScene* s = scene();
    sm()->missionCompleteNum = 3;
    sm()->kisekaeItems2NoticeFlg[67] = 2;  // already seen
    for (int done : {4, 5}) {
        s->missionCompleteFlg = false;
        s->missionComplete();
        const int expect = done >= 5 ? 1 : 0;
        EXPECT_EQ(sm()->kisekaeItems1NoticeFlg[67], expect) << done;
        EXPECT_EQ(sm()->kisekaeItems3NoticeFlg[43], expect) << done;
        EXPECT_EQ(sm()->kisekaeItems1NoticeFlg[68], 0) << done;
    }
    EXPECT_EQ(sm()->kisekaeItems2NoticeFlg[67], 2);
}

TEST_F(SceneMissionRulesTest, ANewKindIsNeverTheCurrentOneAndFromNoneAnyOfTheSix) {
    MainScene* s = scene();
    std::set<int> firsts;
    for (int i = 0; i < 300; ++i) {
        sm()->missionType = SM::MISSION_TYPE_NONE;
        s->missionChange();
        firsts.insert(sm()->missionType);
        const int before = sm()->missionType;
        s->missionChange();
        ASSERT_NE(sm()->missionType, before);
        ASSERT_GE(sm()->missionType, SM::MISSION_TYPE_SUSHI);
        ASSERT_LE(sm()->missionType, SM::MISSION_TYPE_COMBO);
    }
    EXPECT_EQ(firsts.size(), 6u);
}

TEST_F(SceneMissionRulesTest, TheRadishDrawEndsEvenWhenEveryLevelIsTheSame) {
    struct Case {
        int record;
        std::set<int> allowed;
        bool distinct;
    } cases[] = {{1, {1}, false}, {2, {1}, false}, {3, {1, 2}, true}, {6, {1, 2, 3, 4, 5}, true}};
    for (const Case& c : cases) {
        for (int i = 0; i < 50; ++i) {
            sm()->tenpuraMaxLevel = c.record;
            sm()->missionType = SM::MISSION_TYPE_ZADIZOZIR;
            sm()->missionUpdate();
            const auto& t = sm()->missionZadizozirTargetTenpuraLevels;
            ASSERT_EQ(t.size(), 2u) << c.record;
            EXPECT_TRUE(c.allowed.count(t[0]) && c.allowed.count(t[1])) << c.record;
            if (c.distinct) {
                EXPECT_NE(t[0], t[1]) << c.record;
            }
            EXPECT_EQ(sm()->missionZadizozirTargetCount, SM::MISSION_ZADIZOZIR_TARGET_COUNT_MAX);
        }
    }
}

TEST_F(SceneMissionRulesTest, WhichPlaceTakesADrop) {
    // Targets 1, 2, 3, 4 for places 0 to 3; a drop of `level` on `place` with `filled` places
    // already holding their pieces.
    struct Case {
        int kind;
        std::vector<int> filled;
        int place, level;
        bool taken;
    } cases[] = {
        {SM::MISSION_TYPE_TENDON, {}, 0, 1, true},
        {SM::MISSION_TYPE_TENDON, {}, 2, 3, false},  // the bowl fills in order
        {SM::MISSION_TYPE_TENDON, {0, 1}, 2, 3, true},
        {SM::MISSION_TYPE_TENDON, {}, 0, 2, false},  // the wrong level
        {SM::MISSION_TYPE_TEISYOKU, {0}, 3, 4, false},
        {SM::MISSION_TYPE_AMI, {}, 2, 3, true},  // the net takes any place with its level
        {SM::MISSION_TYPE_AMI, {}, 2, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.kind << " place " << c.place << " level " << c.level);
        std::vector<int> levels(4, 0);
        for (int i : c.filled) levels[i] = i + 1;
        startFrom(
            [&](SM& s) {
                s.missionType = c.kind;
                s.missionTendonTargetTenpuraLevels = {1, 2, 3, 4, 1, 2, 3, 4};
                s.missionTeisyokuTargetTenpuraLevels = {1, 2, 3, 4, 1, 2, 3, 4};
                s.missionAmiTargetTenpuraLevels = {1, 2, 3, 4, 1, 2, 3, 4};
            },
            {{"missionTendonTenpuraLevels", levels},
             {"missionTeisyokuTenpuraLevels", levels},
             {"missionAmiTenpuraLevels", levels}});
        waitForBoard();
        ASSERT_EQ(slots().size(), 4u);
        for (int i : c.filled) ASSERT_TRUE(slots()[i]->visible()) << "restored from the save";
        const rt::Point at = stagePoint(slots()[c.place]);
        lines.clear();
        Tenpura* piece = dropOn(c.level, at);
        EXPECT_EQ(slots()[c.place]->visible(), c.taken);
        const bool inPot = std::any_of(sm()->tenpuraVec.begin(), sm()->tenpuraVec.end(),
                                       [&](auto& p) { return p.get() == piece; });
        EXPECT_EQ(inPot, !c.taken);
        if (!c.taken) {
            // Put down where it was released, in front of the board.
            EXPECT_TRUE(piece->visible());
            EXPECT_NEAR(piece->x(), at.x, 12);
            EXPECT_NEAR(piece->y(), at.y, 12);
        }
    }
}

TEST_F(SceneMissionRulesTest, ABoardAwayTakesNothingAndAChangeDropsTheSetOnItsWay) {
    startFrom([](SM& s) {
        s.missionType = SM::MISSION_TYPE_AMI;
        s.missionAmiTargetTenpuraLevels = {1, 2, 3, 4, 1, 2, 3, 4};
    });
    MainScene* s = scene();
    waitForBoard();
    std::vector<rt::Point> places;
    for (Tenpura* p : slots()) places.push_back(stagePoint(p));
    for (int i = 0; i < 4; ++i) fillSlot(i, i + 1);
    ASSERT_NE(s->missionAmiSetCompleteMC, nullptr);
    // While the set is away its places are empty but take nothing: the piece stays in the pot.
    Tenpura* late = dropOn(1, places[0]);
    EXPECT_TRUE(late->visible());
    EXPECT_FALSE(slots()[0]->visible());
    EXPECT_EQ(s->getTenpuraNum(), 1);
    // A new mission now: the set on its way goes with the old board, so nothing is judged
    // against the new one.
    std::shared_ptr<MissionSetCompleteMC> away = s->missionAmiSetCompleteMC;
    s->missionStart();
    EXPECT_EQ(s->missionAmiSetCompleteMC, nullptr);
    EXPECT_TRUE(away->isDeleted());
    EXPECT_EQ(away->parent(), nullptr);
    // And another at once: its flag replaces the one still showing.
    std::shared_ptr<MissionHata> firstFlag = s->missionHata;
    ASSERT_NE(firstFlag, nullptr);
    s->missionStart();
    EXPECT_TRUE(firstFlag->isDeleted());
    EXPECT_EQ(firstFlag->parent(), nullptr);
    ASSERT_NE(s->missionHata, nullptr);
    EXPECT_EQ(s->missionHata->mc->currentFrame(), MissionHata::MC_NEW_MISSION);
    const int kind = sm()->missionType;
    const auto targets = MissionRules::targets(*sm(), kind) ? *MissionRules::targets(*sm(), kind)
                                                            : std::vector<int>{};
    const int count = sm()->missionZadizozirTargetCount;
    step(200);
    EXPECT_EQ(sm()->missionType, kind);
    if (MissionRules::targets(*sm(), kind)) {
        EXPECT_EQ(*MissionRules::targets(*sm(), kind), targets) << "no set taken off";
    }
    EXPECT_EQ(sm()->missionZadizozirTargetCount, count);
    EXPECT_FALSE(s->missionCompleteFlg);
}

TEST_F(SceneMissionRulesTest, AFinishedRadishMissionStaysFinishedAfterARestart) {
    // Closed after the last gift, before the boost's end started the next mission.
    for (bool tenkasuWaits : {false, true}) {
        SCOPED_TRACE(tenkasuWaits);
        startFrom([&](SM& s) {
            s.missionType = SM::MISSION_TYPE_ZADIZOZIR;
            s.missionZadizozirTargetTenpuraLevels = {3, 4};
            s.missionZadizozirTargetCount = 0;
            s.missionCompleteNum = 7;
            s.boostTenkasuFlg = tenkasuWaits ? 1 : 0;
        });
        MainScene* s = scene();
        if (!tenkasuWaits) {
            // Replaced by a new mission.
            EXPECT_NE(sm()->missionType, SM::MISSION_TYPE_ZADIZOZIR);
            EXPECT_EQ(s->missionBoardOf<MissionZadizozirMC>(), nullptr);
            continue;
        }
        // The tenkasu boost draws the next one; until then the finished mission stays, done.
        ASSERT_NE(s->boostTenkasuAnimation, nullptr);
        ASSERT_NE(s->missionBoardOf<MissionZadizozirMC>(), nullptr);
        EXPECT_TRUE(s->missionCompleteFlg);
        s->missionZadizozirGift(3);
        EXPECT_EQ(sm()->missionCompleteNum, 7) << "no second reward";
        EXPECT_EQ(s->missionClearEnsyutsu, nullptr);
    }
}

TEST_F(SceneMissionRulesTest, AFinishedComboMissionIsNotPaidAgainAfterARestart) {
    // Closed while the clear shows, before the boost's end started the next mission. A combo
    // mission keeps no targets that run out: only its drawn reward tells it is finished.
    for (bool tenkasuWaits : {false, true}) {
        SCOPED_TRACE(tenkasuWaits);
        startFrom([](SM& s) {
            s.missionType = SM::MISSION_TYPE_COMBO;
            s.missionComboTargetCount = 5;
            s.missionCompleteNum = 0;
            s.boostTenkasuFlg = 0;
        });
        waitForBoard();
        ASSERT_NE(scene()->missionBoardOf<MissionComboMC>(), nullptr);
        chain({1, 2, 3, 4, 5});
        ASSERT_EQ(sm()->missionCompleteNum, 1);
        ASSERT_NE(scene()->missionClearEnsyutsu, nullptr);
        sm()->boostTenkasuFlg = tenkasuWaits ? 1 : 0;  // the boost drawn, whichever it was
        restart();
        MainScene* s = scene();
        if (!tenkasuWaits) {
            // Replaced by a new mission, which pays when it is finished.
            EXPECT_NE(sm()->missionType, SM::MISSION_TYPE_COMBO);
            EXPECT_EQ(s->missionBoardOf<MissionComboMC>(), nullptr);
            EXPECT_FALSE(s->missionCompleteFlg);
            EXPECT_EQ(sm()->missionClearFlg, 0);
            continue;
        }
        // The tenkasu boost draws the next one; until then the finished mission stays, done.
        ASSERT_NE(s->boostTenkasuAnimation, nullptr);
        ASSERT_NE(s->missionBoardOf<MissionComboMC>(), nullptr);
        EXPECT_TRUE(s->missionCompleteFlg);
        waitForBoard();
        chain({1, 2, 3, 4, 5});
        EXPECT_EQ(sm()->maxCombo, 5);
        EXPECT_EQ(sm()->missionCompleteNum, 1) << "no second reward";
        EXPECT_EQ(s->missionClearEnsyutsu, nullptr);
    }
}

TEST_F(SceneMissionRulesTest, ABuildWhileTheTenkasuBoostWaitsKeepsTheFinishedBoardMission) {
    startFrom([](SM& s) {
        s.missionType = SM::MISSION_TYPE_AMI;
        s.missionAmiTargetTenpuraLevels.clear();
        s.boostTenkasuFlg = 1;
    });
    MainScene* s = scene();
    EXPECT_EQ(sm()->missionType, SM::MISSION_TYPE_AMI);
    ASSERT_NE(s->missionBoardOf<MissionAmiMC>(), nullptr);
    ASSERT_NE(s->boostTenkasuAnimation, nullptr);
    waitForBoard();
    // Its places take nothing (no targets), and the sign does not open the mission popup.
    Tenpura* piece = dropOn(1, stagePoint(slots()[0]));
    EXPECT_FALSE(slots()[0]->visible());
    EXPECT_TRUE(piece->visible());
    stagewalk::tap(stagewalk::find(s, "missionKanban/dummy"));
    step(2);
    EXPECT_FALSE(s->popups().has<MissionPop>());
}
