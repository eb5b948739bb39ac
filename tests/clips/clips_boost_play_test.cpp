// The reward boosts played in the real game: the reward popup's use button starts each boost
// clip, the flour fills the stock to the boosted maximum, the ticket switches the ring to its
// better odds, the tenkasu bowl waits across a restart for one piece and raises it a level, and
// each boost's end starts the next mission.
#include <map>

#include "clips/BoostKonaAnimation.h"
#include "clips/BoostTenkasuAnimation.h"
#include "clips/BoostTicketAnimation.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "support/MissionFixture.h"
#include "support/StageShots.h"
#include "ui/ClipHelpers.h"

namespace {
class ClipsBoostPlayTest : public MissionFixture {
  protected:
    // A running mission that a boost replaces at its end.
    void startWithMission(const std::function<void(SM&)>& more = nullptr) {
        startFrom([&](SM& s) {
            s.missionType = SM::MISSION_TYPE_COMBO;
            s.missionComboTargetCount = 6;
            if (more) more(s);
        });
    }
    // The reward popup for a boost, as the reward confirmation opens it, and its use button.
    void useBoost(int boostType) {
        MainScene* s = scene();
        s->openGohoubiUsePop(boostType);
        ASSERT_TRUE(s->popups().has<GohoubiUsePop>());
        ASSERT_GT(stepUntil([&] { return s->popups().get<GohoubiUsePop>()->currentFrame() == 11; }),
                  0);
        EXPECT_EQ(s->popups().get<GohoubiUsePop>()->mc->currentFrame(), boostType);
        stagewalk::tap(stagewalk::find(s->popups().get<GohoubiUsePop>(), "mc/useButton"));
        step(2);
    }
    rt::Clip* clipAt(rt::DisplayObject* o, const char* path) {
        return dynamic_cast<rt::Clip*>(stagewalk::find(o, path));
    }
};
}  // namespace

TEST_F(ClipsBoostPlayTest, EachBoostStartsUnderItsMarkerAndItsEndStartsTheNextMission) {
    struct Case {
        int boostType;
        const char* shot;
    } cases[] = {{SM::BOOST_TYPE_KONA, "boost_kona"}, {SM::BOOST_TYPE_TICKET, "boost_ticket"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boostType);
        startWithMission([&](SM& s) {
            s.boostKonaTime = c.boostType == SM::BOOST_TYPE_KONA ? SM::BOOST_KONA_TIME_MAX : 0;
            s.boostTicketTime =
                c.boostType == SM::BOOST_TYPE_TICKET ? SM::BOOST_TICKET_TIME_MAX : 0;
        });
        MainScene* s = scene();
        useBoost(c.boostType);
        StagedClip* clip = c.boostType == SM::BOOST_TYPE_KONA
                               ? static_cast<StagedClip*>(s->boostKonaAnimation.get())
                               : static_cast<StagedClip*>(s->boostTicketAnimation.get());
        ASSERT_NE(clip, nullptr);
        rt::DisplayObject* marker =
            c.boostType == SM::BOOST_TYPE_KONA ? s->layerBoostEnsyutsuDummy : s->layerPopDummy;
        EXPECT_EQ(s->getChildIndex(clip) + 1, s->getChildIndex(marker));
        ASSERT_GT(stepUntil([&] { return !s->popups().has<GohoubiUsePop>(); }), 0)
            << "the popup closes";
        // While the clip runs its boost's time stands still.
        ASSERT_GT(stepUntil([&] { return clip->currentFrame() == BoostAnimation::WAIT_FRAME; }), 0);
        const int time = sm()->boostKonaTime + sm()->boostTicketTime;
        EXPECT_GT(time, 590);
        ASSERT_GT(stepUntil([&] {
                      return clip->currentFrame() == BoostAnimation::WAIT_FRAME &&
                             clip->child<rt::Clip>("mc")->currentFrame() >= 50;
                  }),
                  0);
        shootStage(std::string(c.shot) + "_playing");
        step(root->fps + 2);
        EXPECT_EQ(sm()->boostKonaTime + sm()->boostTicketTime, time);
        rt::Clip* meter =
            c.boostType == SM::BOOST_TYPE_KONA ? s->tenpuraStockMeter : s->reshipiButton;
        ASSERT_GT(stepUntil([&] { return meter->currentFrame() >= 16; }, 200), 0);
        step(2);
        shootStage(c.shot);
        if (c.boostType == SM::BOOST_TYPE_KONA) {
            EXPECT_EQ(clipAt(meter, "mc")->currentFrame(), 2) << "the meter's boosted look";
        } else {
            EXPECT_EQ(clipAt(meter, "mc/reshipiWaku")->currentFrame(), 2);
        }
        ASSERT_GT(stepUntil([&] { return !s->boostKonaAnimation && !s->boostTicketAnimation; }), 0);
        EXPECT_EQ(meter->currentFrame(), 1);
        EXPECT_NE(sm()->missionType, SM::MISSION_TYPE_COMBO) << "the next mission started";
        ASSERT_NE(s->missionHata, nullptr);
        // Its time runs from here, and the HUD shows the boost.
        step(2 * root->fps);
        EXPECT_LT(sm()->boostKonaTime + sm()->boostTicketTime, time);
        if (c.boostType == SM::BOOST_TYPE_KONA) {
            EXPECT_TRUE(stagewalk::find(meter, "mc/boostKonaTimeMC")->visible());
        } else {
            EXPECT_TRUE(stagewalk::find(meter, "mc/boostMC")->visible());
            EXPECT_TRUE(stagewalk::find(meter, "mc/boostTicketTimeMC")->visible());
        }
    }
}

TEST_F(ClipsBoostPlayTest, FlourFillsTheStockToHalfAgainItsMaximumRoundedDown) {
    for (auto [rank, full] : {std::pair{1, 37}, std::pair{3, 40}, std::pair{4, 42}}) {
        SCOPED_TRACE(rank);
        startWithMission([&, rank = rank](SM& s) {
            s.rank = rank;
            s.tenpuraStock = 3;
            s.boostKonaTime = SM::BOOST_KONA_TIME_MAX;
        });
        scene()->startBoost(SM::BOOST_TYPE_KONA);
        ASSERT_GT(stepUntil([&] { return !scene()->boostKonaAnimation; }), 0);
        EXPECT_EQ(sm()->tenpuraStock, full);
        EXPECT_EQ(sm()->getTenpuraStockMax(), full);
    }
}

TEST_F(ClipsBoostPlayTest, TheTicketSwitchesTheRingToItsBetterOdds) {
    // Recipe range 5 to 10: without the ticket the top level comes 5 % of the time and the
    // lowest 10 %; with it the top comes 30 % and nothing below 7.
    sm()->reshipiPageNo = 10;
    scene()->buttonUpdate();
    auto odds = [&](int ticketTime) {
        sm()->boostTicketTime = ticketTime;
        std::map<int, int> n;
        for (int i = 0; i < 4000; ++i) ++n[scene()->getAddTenpuraStockNextLevel(0)];
        return n;
    };
    std::map<int, int> plain = odds(0);
    std::map<int, int> ticket = odds(SM::BOOST_TICKET_TIME_MAX);
    EXPECT_NEAR(plain[10] / 4000.0, 0.05, 0.02);
    EXPECT_NEAR(plain[5] / 4000.0, 0.10, 0.02);
    EXPECT_NEAR(ticket[10] / 4000.0, 0.30, 0.03);
    EXPECT_NEAR(ticket[9] / 4000.0, 0.40, 0.03);
    EXPECT_EQ(ticket[6] + ticket[5], 0);
    EXPECT_NEAR(ticket[7] / 4000.0, 0.10, 0.02);
}

TEST_F(ClipsBoostPlayTest, TheTenkasuBowlWaitsAcrossARestartAndRaisesOnePieceOnce) {
    startWithMission();
    MainScene* s = scene();
    sm()->boostTenkasuFlg = 1;  // as the completion grants it
    useBoost(SM::BOOST_TYPE_TENKASU);
    ASSERT_NE(s->boostTenkasuAnimation, nullptr);
    EXPECT_EQ(s->getChildIndex(s->boostTenkasuAnimation.get()) + 1,
              s->getChildIndex(s->layerPopDummy));
    // Closed before a piece is dropped: the bowl is back after the next start.
    restart();
    ASSERT_NE(s = scene(), nullptr);
    ASSERT_NE(s->boostTenkasuAnimation, nullptr);
    BoostTenkasuAnimation* bowl = s->boostTenkasuAnimation.get();
    EXPECT_EQ(bowl->stat, 1);
    EXPECT_FALSE(bowl->acceptsDrop()) << "not before its intro has come to rest";
    ASSERT_GT(stepUntil([&] { return bowl->acceptsDrop(); }), 0);
    EXPECT_EQ(bowl->currentFrame(), BoostTenkasuAnimation::LAST_FRAME);
    EXPECT_TRUE(bowl->mc->getChildByName("fukidashi")->visible());
    EXPECT_FALSE(bowl->haikei->visible());
    shootStage("boost_tenkasu_waiting");
    const int kind = sm()->missionType;
    const int record = sm()->tenpuraMaxLevel;
    Tenpura* piece = dropOn(record, stagePoint(bowl->mc));
    EXPECT_FALSE(piece->visible()) << "in the bowl";
    EXPECT_EQ(piece->level, record + 1);
    EXPECT_EQ(sm()->tenpuraMaxLevel, record + 1) << "a new record";
    EXPECT_EQ(sm()->boostTenkasuFlg, 0);
    EXPECT_NE(sm()->missionType, kind) << "the drop draws the next mission";
    // A second piece dropped during the raise stays in the pot as it was.
    Tenpura* second = dropOn(2, stagePoint(bowl->mc));
    EXPECT_TRUE(second->visible());
    EXPECT_EQ(second->level, 2);
    step(20);
    shootStage("boost_tenkasu_raising");
    ASSERT_GT(stepUntil([&] { return !s->boostTenkasuAnimation; }), 0);
    EXPECT_TRUE(piece->visible());
    EXPECT_EQ(piece->level, record + 1);
    EXPECT_TRUE(piece->newTenpuraGokou->visible()) << "the record halo";
    EXPECT_FALSE(s->missionCompleteFlg);
    ASSERT_NE(s->missionHata, nullptr);
    // The record card follows the halo, as after a merge.
    ASSERT_GT(stepUntil([&] { return s->newTenpuraEnsyutsu != nullptr; }, 200), 0);
    EXPECT_EQ(s->newTenpuraEnsyutsu->getCurrentTenpuraLevel(), record + 1);
    restart();
    EXPECT_EQ(scene()->boostTenkasuAnimation, nullptr) << "spent for good";
}

TEST_F(ClipsBoostPlayTest, TheTopLevelStaysOnTopAndTheBoostIsSpentAllTheSame) {
    startWithMission([](SM& s) {
        s.boostTenkasuFlg = 1;
        s.tenpuraMaxLevel = SM::TENPURA_LEVEL_MAX;
    });
    MainScene* s = scene();
    ASSERT_NE(s->boostTenkasuAnimation, nullptr);
    ASSERT_GT(stepUntil([&] { return s->boostTenkasuAnimation->acceptsDrop(); }), 0);
    Tenpura* piece = dropOn(SM::TENPURA_LEVEL_MAX, stagePoint(s->boostTenkasuAnimation->mc));
    EXPECT_EQ(piece->level, SM::TENPURA_LEVEL_MAX);
    EXPECT_EQ(sm()->boostTenkasuFlg, 0);
    ASSERT_GT(stepUntil([&] { return !s->boostTenkasuAnimation; }), 0);
    EXPECT_TRUE(piece->visible());
    EXPECT_FALSE(piece->newTenpuraGokou->visible());
}
