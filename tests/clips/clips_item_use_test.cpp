// The item-use clips over the pot in the real game: the VadAde ticket's thirty seconds of free
// launches and its result, the AgeZanmai ticket filling the pot, the special oil's tenfold
// income; and the VadAde ticket across a new scene and time away.
#include "app/SceneController.h"
#include "clips/RankUpKanryouEnsyutsu.h"
#include "clips/UseAgeZanmai.h"
#include "clips/UseOil.h"
#include "clips/UseVadAde.h"
#include "clips/VadAdeTicketScoreEnsyutsu.h"
#include "support/ToysFixture.h"

namespace {
// Each test sets the status manager's counters to known values, uses an item through the scene and
// steps the game until the clip reaches a named frame. It then compares the scene's pieces and
// buttons with the counters, since clip, scene and manager work on the same state. The tests treat
// 30 steps as one game second. SetUp empties the pot first, because several checks read the number
// of pieces as the number of launches.
class ClipsItemUseTest : public ToysFixture {
  protected:
    void SetUp() override {
        ToysFixture::SetUp();
        step(6);
        place({});
    }
    // Hands out exactly one ticket, so useItem has something to spend. The check is an EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value. The raw pointer
    // does not keep the clip alive; the scene's own pointer does.
    UseVadAde* useVadAde() {
        sm()->itemVec[StatusManager::ITEM_TYPE_AGE_AGE_TICKET] = 1;
        EXPECT_TRUE(scene()->useItem(StatusManager::ITEM_TYPE_AGE_AGE_TICKET));
        return scene()->useVadAde.get();
    }
    // Compares with >= so that a frame passed between two steps still ends the wait. Callers
    // demand a result above 0, which fails them if the limit of 400 steps runs out.
    int untilFrame(StagedClip* c, int frame) {
        return stepUntil([&] { return c->currentFrame() >= frame; }, 400);
    }
};

TEST_F(ClipsItemUseTest, TheVadAdeTicketFiresAPieceAFrameForThirtySecondsAndReportsItsScore) {
    sm()->tenpuraStock = 0;  // free launches need no stock
    // Leftover counts other than zero, so that the sum of 0 below can only come from a reset when
    // the ticket starts.
    sm()->vadAdeTicketHassyaScore = 7;
    sm()->vadAdeTicketMergeScore = 3;
    UseVadAde* v = useVadAde();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(sm()->vadAdeTicketHassyaScore + sm()->vadAdeTicketMergeScore, 0)
        << "the counts start with the ticket";
    ASSERT_GT(untilFrame(v, UseVadAde::HUD_OUT_FRAME), 0);
    for (rt::Clip* b : {scene()->zukanButton, scene()->itemButton}) {
        EXPECT_GE(b->currentFrame(), 3);
        EXPECT_FALSE(b->mouseEnabled());
    }
    EXPECT_FALSE(v->mouseChildren()) << "from here touches reach the pot";
    // Stops one frame short of the first launch, so the first step of the loop below must bring
    // the count from 0 to 1 and the fifth to 5.
    ASSERT_GT(untilFrame(v, UseVadAde::HASSYA_FRAME - 1), 0);
    EXPECT_EQ(scene()->getTenpuraNum(), 0);
    // One launch a frame from frame 92, whatever the stock, while the pot has room.
    for (int f = 1; f <= 5; ++f) {
        step();
        EXPECT_EQ(scene()->getTenpuraNum(), f);
    }
    EXPECT_EQ(sm()->tenpuraStock, 0);
    EXPECT_EQ(sm()->vadAdeTicketTime, StatusManager::VADADE_TICKET_TIME_MAX)
        << "the time counts from frame 123 only";
    // A merge made meanwhile counts too (one that makes no new record, whose card would hold
    // the time).
    sm()->tenpuraMaxLevel = 50;
    Tenpura* a = place({{9, {200, 430}}})[0];
    const rt::Point to = {440, 680};
    scene()->addTenpura(9, &to);
    const int merges = sm()->vadAdeTicketMergeScore;
    dragPiece(*a, to, 2);
    EXPECT_EQ(sm()->vadAdeTicketMergeScore, merges + 1);
    ASSERT_GT(stepUntil([&] { return scene()->getTenpuraNum() == StatusManager::TENPURA_MAX; }), 0);
    // Three more steps at one launch a frame would push the count past the maximum if a full pot
    // did not hold the launches back.
    step(3);
    EXPECT_EQ(scene()->getTenpuraNum(), StatusManager::TENPURA_MAX) << "a full pot stops it";
    // A piece taken out lets the next frame fire again.
    dropSlot(7);
    ASSERT_EQ(scene()->getTenpuraNum(), StatusManager::TENPURA_MAX - 1);
    step();
    EXPECT_EQ(scene()->getTenpuraNum(), StatusManager::TENPURA_MAX);
    ASSERT_GT(untilFrame(v, UseVadAde::TIME_FRAME), 0);
    EXPECT_FALSE(v->getChildByName("startMC")->visible());
    shootStage("item_vadade_firing");
    // Thirty game seconds later the clip leaves its loop.
    const int frames = stepUntil([&] { return v->currentFrame() >= UseVadAde::CLOSE_FROM; }, 1000);
    // 30 seconds of 30 frames make 900, and the tolerance accepts 869 to 931. That leaves about
    // one second either way, as the clip can reach its time frame anywhere within a game second.
    EXPECT_NEAR(frames, 30 * 30, 31);
    EXPECT_EQ(sm()->vadAdeTicketTime, 0);
    ASSERT_GT(untilFrame(v, UseVadAde::HUD_IN_FRAME), 0);
    for (rt::Clip* hud : {scene()->zukanButton, scene()->itemButton})
        EXPECT_TRUE(hud->mouseEnabled());
    // The result counts the launches and merges from frame 92 until it opens.
    int hassya = 0;
    // The predicate stores the launch count before it tests for the result card, so after the wait
    // hassya holds the count from the very step in which the card appeared.
    ASSERT_GT(stepUntil([&] {
                  hassya = sm()->vadAdeTicketHassyaScore;
                  return scene()->vadAdeTicketScoreEnsyutsu != nullptr;
              }),
              0);
    EXPECT_GE(hassya, StatusManager::TENPURA_MAX);
    auto* result = scene()->vadAdeTicketScoreEnsyutsu.get();
    EXPECT_EQ(textOf(result, "hassyaMergeScoreWaku/hassyaMergeScoreText"),
              std::to_string(sm()->vadAdeTicketHassyaScore) + "\r" +
                  std::to_string(sm()->vadAdeTicketMergeScore));
    EXPECT_EQ(sm()->vadAdeTicketHiScore,
              sm()->vadAdeTicketHassyaScore + sm()->vadAdeTicketMergeScore);
    // One more step lets the scene drop its pointer to the clip. From here on v may dangle and
    // must not be used.
    step();
    EXPECT_EQ(scene()->useVadAde, nullptr) << "released the frame after its end";
}

TEST_F(ClipsItemUseTest, TheVadAdeTimeStandsStillWhileACardIsOpenAndCountsDownInRed) {
    UseVadAde* v = useVadAde();
    ASSERT_GT(untilFrame(v, UseVadAde::TIME_FRAME), 0);
    step(60);
    const int left = sm()->vadAdeTicketTime;
    EXPECT_LT(left, StatusManager::VADADE_TICKET_TIME_MAX);
    // Opens the card directly, without earning a rank, so nothing but the open card can affect the
    // time. The 90 steps that follow would otherwise take three seconds off it.
    scene()->openStaged(scene()->rankUpKanryouEnsyutsu, scene()->layerEnsyutsuDummy);
    step(90);
    EXPECT_EQ(sm()->vadAdeTicketTime, left) << "a rank-up card holds the time";
    scene()->rankUpKanryouEnsyutsu->close();
    ASSERT_GT(stepUntil([&] { return !scene()->rankUpKanryouEnsyutsu; }), 0);
    // The last three seconds in red, each with its sound, and the start sound at 0.
    sm()->vadAdeTicketTime = 4;
    ASSERT_GT(stepUntil([&] { return sm()->vadAdeTicketTime == 3; }, 40), 0);
    auto* clock = dynamic_cast<rt::TextField*>(stagewalk::find(v, "clock/vadAdeTicketTimeText"));
    EXPECT_EQ(clock->text(), "3");
    EXPECT_NE(clock->htmlText().find("#D64935"), std::string::npos);
    const double start = played("se_vadAdeTicketStart");
    ASSERT_GT(stepUntil([&] { return sm()->vadAdeTicketTime == 0; }, 100), 0);
    EXPECT_GT(played("se_vadAdeTicketStart"), start);
    EXPECT_GE(v->currentFrame(), UseVadAde::CLOSE_FROM) << "time up closes it";
}

TEST_F(ClipsItemUseTest, ANewSceneRestartsARunningTicketWithItsFullTimeAndNoStaleCounts) {
    sm()->vadAdeTicketTime = 12;
    sm()->vadAdeTicketHassyaScore = 40;
    sm()->vadAdeTicketMergeScore = 9;
    sc()->toScene(sceneClass<MainScene>());
    // scene() is tested first because there may be no main scene while the change is under way.
    ASSERT_GT(stepUntil([&] { return scene() && scene()->useVadAde; }, 200), 0);
    EXPECT_EQ(sm()->vadAdeTicketTime, StatusManager::VADADE_TICKET_TIME_MAX);
    EXPECT_EQ(sm()->vadAdeTicketHassyaScore + sm()->vadAdeTicketMergeScore, 0);
    EXPECT_LT(scene()->useVadAde->currentFrame(), UseVadAde::HASSYA_FRAME);
    // Time away that ends the period before frame 92: the result shows only the launches of
    // its closing part, nothing of the earlier counts.
    sm()->vadAdeTicketTime = 0;
    ASSERT_GT(stepUntil([&] { return scene()->vadAdeTicketScoreEnsyutsu != nullptr; }, 400), 0);
    // With an empty pot at the start and no merges, the pieces in the pot equal the launches, so
    // the old 40 and 9 would show up here at once.
    EXPECT_EQ(textOf(scene()->vadAdeTicketScoreEnsyutsu.get(),
                     "hassyaMergeScoreWaku/hassyaMergeScoreText"),
              std::to_string(scene()->getTenpuraNum()) + "\r0");
}

TEST_F(ClipsItemUseTest, TheAgeZanmaiTicketFillsThePotAtTheEndOfItsClip) {
    fillPot(20, 3);
    const int stock = sm()->tenpuraStock;
    sm()->itemVec[StatusManager::ITEM_TYPE_AGE_ZANMAI_TICKET] = 1;
    ASSERT_TRUE(scene()->useItem(StatusManager::ITEM_TYPE_AGE_ZANMAI_TICKET));
    UseAgeZanmai* z = scene()->useAgeZanmai.get();
    for (int n : {75, 76, 77}) EXPECT_EQ(sm()->jissekiTassei[n], 1) << n;
    ASSERT_GT(untilFrame(z, UseAgeZanmai::HAIKEI_OUT_FRAME), 0);
    EXPECT_FALSE(z->getChildByName("haikei")->visible());
    ASSERT_GT(untilFrame(z, UseAgeZanmai::SOUND_FRAME), 0);
    shootStage("item_age_zanmai");
    // Still 20 at this late frame: the launches belong to the end of the clip, not to its course.
    EXPECT_EQ(scene()->getTenpuraNum(), 20);
    ASSERT_GT(stepUntil([&] { return z->stat == 0; }, 100), 0);
    EXPECT_EQ(scene()->getTenpuraNum(), StatusManager::TENPURA_MAX) << "five launched at once";
    EXPECT_EQ(sm()->tenpuraStock, stock) << "for free";
    int flying = 0;
    // Slots can be empty, so the pointer is tested before the state; each match adds 1 to the sum.
    for (auto& p : sm()->tenpuraVec) flying += p && p->getStateFlg() == PieceState::FlourDip;
    EXPECT_EQ(flying, 5) << "each launched from the ring";
}

TEST_F(ClipsItemUseTest, TheOilGivesTenfoldIncomeForThreeHundredSeconds) {
    place({{5, {250, 450}}, {6, {400, 650}}});
    step(30);
    sm()->specUpdate();
    const double spec = sm()->spec;
    // With an income of 0 the tenfold comparisons below would hold without any oil, as 10 times 0
    // is still 0.
    ASSERT_GT(spec, 0);
    sm()->itemVec[StatusManager::ITEM_TYPE_OIL] = 2;
    ASSERT_TRUE(scene()->useItem(StatusManager::ITEM_TYPE_OIL));
    EXPECT_EQ(sm()->oilTime, StatusManager::OIL_TIME_MAX);
    step(30);
    EXPECT_DOUBLE_EQ(sm()->spec, 10 * spec);
    EXPECT_TRUE(stagewalk::find(scene()->header, "moneyWaku/oilx10")->visible());
    const double money = sm()->money;
    step(30);
    EXPECT_DOUBLE_EQ(sm()->money - money, 10 * spec) << "one second of tenfold income";
    // Two spells of 30 steps have passed since the oil was used, hence two seconds less.
    EXPECT_EQ(sm()->oilTime, StatusManager::OIL_TIME_MAX - 2);
    sm()->oilTime = 1;
    step(30);
    EXPECT_EQ(sm()->oilTime, 0);
    // The time has just run out; the normal rate and the hidden sign are checked one second after
    // that.
    step(30);
    EXPECT_DOUBLE_EQ(sm()->spec, spec);
    EXPECT_FALSE(stagewalk::find(scene()->header, "moneyWaku/oilx10")->visible());
}

}  // namespace
