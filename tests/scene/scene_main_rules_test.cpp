// Tables of cases for the pot's rules: the put ring, the hit boxes, the combo bonus, the ring's
// level odds and the rank thresholds; and drops the pot must refuse.
#include <map>

#include "clips/LevelHyouji.h"
#include "clips/Zadizozir.h"
#include "state/BitmapDataMaster.h"
#include "support/MainSceneFixture.h"
#include "ui/MyUtil.h"

// Checks the pot's rules on two levels. The plain tests pass tables of input to static MainScene
// functions, so they need no scene. The fixture tests run a live scene: they write state through
// sm(), set pieces out with place() or addTenpura(), send taps and drags, advance frames with
// step(), then read slots, flags and counters back. Input and state changes show only after the
// scene has run, so the order of set-up, input, step and check matters. SceneMergePlaceTest adds a
// helper for pieces that wait beside the pot in the merge places.
TEST(SceneMainRulesTest, PutPointsInsideTheRing) {
    struct Case {
        rt::Point p;
        int state;
    };
    // State 0 is a legal put point, 1 lies outside the ring and 2 in its hole. The rows fit a
    // centre of (320, 554) with radii 140 and 250, both circles included. Differences lose their
    // fraction first: x 459.5 is 139.5 from the centre, is cut to 139, and so falls in the hole.
    const Case cases[] = {
        {{460, 554}, 0},                                      // exactly the inner radius
        {{320, 804}, 0},                                      // exactly the outer radius
        {{180, 554}, 0},   {{320, 304}, 0}, {{321, 554}, 2},  // in the hole
        {{320, 554}, 2},   {{570, 555}, 1},                   // one past the outer circle
        {{570.9, 554}, 0},                                    // the difference is cut to 250
        {{320, 303}, 1},   {{70, 554}, 0},  {{69, 554}, 1},  {{459.5, 554}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainScene::isTenpuraPutPointState(c.p), c.state) << c.p.x << "," << c.p.y;
}

TEST(SceneMainRulesTest, HitBoxesHaveStrictBoundsOnWholePixels) {
    struct Case {
        double factor;
        double dx, dy;
        bool hit;
    };
    // The rows fit half extents of 120 by 90 times the factor, compared with a strict less-than.
    // At 0.65 that is 78 by 58.5, so dx 77 hits and 78 misses, while dy 58 hits and 59 misses. At
    // 1.1 a dy of 99 still hits, because 90 * 1.1 in doubles comes out slightly above 99.
    const Case cases[] = {
        {0.5, 59, 44, true},     {0.5, 60, 0, false},  {0.5, 0, 45, false},  {0.5, -59, -44, true},
        {0.5, 59.9, 44.9, true}, {1.1, 131, 99, true}, {1.1, 132, 0, false}, {1.1, 0, 100, false},
        {0.65, 77, 58, true},    {0.65, 78, 0, false}, {0.65, 0, 59, false}, {1.0, 119, 89, true},
        {1.0, 120, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainScene::hitBox({300, 500}, {300 + c.dx, 500 + c.dy}, c.factor), c.hit)
            << c.factor << " " << c.dx << "," << c.dy;
}

TEST(SceneMainRulesTest, ComboBonusSecondsPerCount) {
    // The index is the combo count. Counts 0 and 1 pay nothing, and the bonus stops growing at 100
    // seconds from count 10 on.
    const int seconds[] = {0, 0, 2, 4, 8, 15, 25, 40, 60, 80, 100, 100, 100};
    for (int count = 0; count < 13; ++count)
        EXPECT_EQ(MainScene::comboBonusSeconds(count), seconds[count]) << count;
    // A count far beyond the table must still give the top value.
    EXPECT_EQ(MainScene::comboBonusSeconds(99), 100);
}

TEST(SceneMainRulesTest, RingLevelOddsFollowTheRecipeRange) {
    struct Case {
        int top;
        bool ticket;
        std::map<int, double> odds;  // level -> share
    };
    // A low top level leaves fewer levels to share the odds, so tops 1 to 6 need rows of their
    // own. Top 50 repeats the shares of top 6, shifted up. With a ticket the draw keeps to the
    // four highest levels once the top is 4 or more.
    const Case cases[] = {
        {1, false, {{1, 1.0}}},
        {1, true, {{1, 1.0}}},
        {2, false, {{2, 0.25}, {1, 0.75}}},
        {2, true, {{2, 0.5}, {1, 0.5}}},
        {3, false, {{3, 0.2}, {2, 0.3}, {1, 0.5}}},
        {4, true, {{4, 0.3}, {3, 0.4}, {2, 0.2}, {1, 0.1}}},
        {5, false, {{5, 0.1}, {4, 0.2}, {3, 0.2}, {2, 0.3}, {1, 0.2}}},
        {5, true, {{5, 0.3}, {4, 0.4}, {3, 0.2}, {2, 0.1}}},
        {6, false, {{6, 0.05}, {5, 0.1}, {4, 0.25}, {3, 0.3}, {2, 0.2}, {1, 0.1}}},
        {50, false, {{50, 0.05}, {49, 0.1}, {48, 0.25}, {47, 0.3}, {46, 0.2}, {45, 0.1}}},
        {50, true, {{50, 0.3}, {49, 0.4}, {48, 0.2}, {47, 0.1}}},
    };
    constexpr int kDraws = 20000;
    // A fixed seed makes the draws repeatable. With 20000 draws a share of 0.5 has a standard
    // deviation of about 0.0035, so the tolerance of 0.012 leaves more than three deviations.
    rt::seedRandom(11);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        // At most six levels are in play: top 50 gives 45 to 50, while top 3 is held at 1.
        const int minLevel = std::max(1, c.top - 5);
        for (int i = 0; i < kDraws; ++i)
            ++seen[MainScene::stockLevelFor(MyUtil::xGetRandom(1, 100), c.top, minLevel, c.ticket)];
        // The two loops catch different errors: this one a level that should not appear at all,
        // the next one a wrong share. A listed level that was not drawn reads as 0 there and
        // fails.
        for (const auto& [level, n] : seen)
            EXPECT_TRUE(c.odds.count(level)) << "T " << c.top << " gave level " << level;
        for (const auto& [level, share] : c.odds)
            EXPECT_NEAR(static_cast<double>(seen[level]) / kDraws, share, 0.012)
                << "T " << c.top << " ticket " << c.ticket << " level " << level;
    }
}

using SceneMainPlayRulesTest = MainSceneFixture;

TEST_F(SceneMainPlayRulesTest, RankThresholdsFromTheRankTable) {
    // Each pair is a rank and the exp that ends it. The need stays at 150000 from rank 22, and
    // ranks 60 and 98 sample that flat stretch.
    const std::pair<int, int> thresholds[] = {
        {1, 50},      {2, 120},     {3, 400},     {4, 800},     {5, 1500},    {6, 2400},
        {7, 3800},    {8, 5000},    {9, 6820},    {10, 9450},   {11, 13310},  {12, 19080},
        {13, 27830},  {14, 41380},  {15, 62760},  {16, 89040},  {17, 100000}, {18, 110000},
        {19, 120000}, {20, 130000}, {21, 140000}, {22, 150000}, {60, 150000}, {98, 150000},
    };
    for (const auto& [rank, need] : thresholds) {
        sm()->rank = rank;
        // One point short must change nothing, and the exact need must raise the rank by one and
        // use up the exp. For rank 1, 49 stays and 50 gives rank 2 with exp 0.
        sm()->exp = need - 1;
        scene()->rankUpdate();
        EXPECT_EQ(sm()->rank, rank) << rank;
        sm()->exp = need;
        scene()->rankUpdate();
        EXPECT_EQ(sm()->rank, rank + 1) << rank;
        EXPECT_EQ(sm()->exp, 0);
    }
}

TEST_F(SceneMainPlayRulesTest, OnlyTheLowestButtonBitActsInAFrame) {
    step(6);
    const int labels = sm()->tenpuraLevelHyoujiFlg;
    const int num = scene()->getTenpuraNum();
    tap(320, 924);  // the dish (bit 16)
    tap(599, 976);  // the level-label switch (bit 64)
    step(2);
    EXPECT_EQ(scene()->getTenpuraNum(), num + 1);
    EXPECT_EQ(sm()->tenpuraLevelHyoujiFlg, labels);
    // The switch tapped alone does flip the labels. The unchanged value above therefore means that
    // its bit was dropped when the dish acted, not kept for the second frame.
    tap(599, 976);
    step(2);
    EXPECT_NE(sm()->tenpuraLevelHyoujiFlg, labels);
}

TEST_F(SceneMainPlayRulesTest, AFullPotTakesNoPieceAndTheRefusalIsNoSlot) {
    step(6);
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
        // Radius 200 keeps the points between the ring's circles of 140 and 250. For i = 4 the
        // angle is 1 radian, which gives about (428, 722).
        rt::Point p{320.0 + 200 * std::cos(i * 0.25), 554.0 + 200 * std::sin(i * 0.25)};
        ASSERT_EQ(scene()->addTenpura(1 + i % 3, &p), i);
    }
    // This point is 154 from the centre, a legal put point, so only the lack of a slot can refuse
    // it.
    rt::Point p{320, 400};
    EXPECT_EQ(scene()->addTenpura(1, &p), MainScene::NO_SLOT);
    EXPECT_EQ(scene()->getTenpuraNum(), StatusManager::TENPURA_MAX);
    // A tap on the dish with a full pot costs nothing.
    const int stock = sm()->tenpuraStock;
    tap(320, 924);
    step(2);
    EXPECT_EQ(sm()->tenpuraStock, stock);
    EXPECT_EQ(scene()->getTenpuraNum(), StatusManager::TENPURA_MAX);
}

class SceneMergePlaceTest : public MainSceneFixture {
  protected:
    // Fills merge place k. Visibility is what marks a place as taken, so level and both pictures
    // are set before it is shown. The returned pointer is borrowed; sm()'s vector keeps the piece.
    Tenpura* showPlace(int k, int level) {
        Tenpura* place = sm()->tenpuraMergePlaceVec[k].get();
        place->level = level;
        place->changeBitmapData(root->bitmapDataMaster->getTenpuraA(level),
                                root->bitmapDataMaster->getTenpuraB(level));
        place->setVisible(true);
        return place;
    }
};

// One rule decides both catches: a pot piece and a merge-place piece in the same state are
// either both taken by the finger or both left.
TEST_F(SceneMergePlaceTest, PotAndPlacePiecesAreCaughtInTheSameStates) {
    const std::pair<PieceState, bool> states[] = {
        {PieceState::Idle, true},
        {PieceState::StockAppear, false},
        {PieceState::FlourDip, false},
        {PieceState::FlightIntoPot, false},
        {PieceState::Frying, false},
        {PieceState::MergeSwirl, false},
        {PieceState::Grow, true},
        {PieceState::Shrink, true},
        {PieceState::ChainCheck, true},
        {PieceState::ChainTarget, false},
        {PieceState::ChainFlight, true},
        {PieceState::ChainMerge, true},
        {PieceState::FlightToAutoMerge, true},
        {PieceState::AtAutoMerge, true},
        {PieceState::Scatter, true},
    };
    step(6);
    Tenpura* mergePlace = sm()->tenpuraMergePlaceVec[0].get();
    const rt::Point home{mergePlace->x(), mergePlace->y()};
    for (const auto& [state, caught] : states) {
        SCOPED_TRACE(static_cast<int>(state));
        // The shared predicate is checked first, then the real touch path for both kinds of piece,
        // so a rule applied to only one of them shows up here.
        EXPECT_EQ(catchable(state), caught);
        for (bool fromPlace : {false, true}) {
            auto pieces = place({{4, {250, 420}}});
            // The place piece's own steps of the last case may have moved it.
            mergePlace->setXY(home.x, home.y);
            Tenpura* piece = fromPlace ? showPlace(0, 4) : pieces[0];
            piece->setStateFlg(state);
            const rt::Point at = piece->localToGlobal({0, 0});
            rt::PointerInput::get().press(at.x, at.y);
            step();
            EXPECT_EQ(scene()->catchFlg, caught) << (fromPlace ? "merge place" : "pot");
            // The release and its frame end the catch, so the next pass starts with nothing held.
            rt::PointerInput::get().release(at.x, at.y);
            step();
            EXPECT_FALSE(scene()->catchFlg);
            mergePlace->setVisible(false);
        }
    }
}

TEST_F(SceneMergePlaceTest, APlacePieceMergesOntoAnEqualPotPieceAndLeavesThePlaceEmpty) {
    step(6);
    auto pieces = place({{7, {250, 420}}});
    Tenpura* place = showPlace(0, 7);
    // A visible place piece counts in getTenpuraNum() along with the pot's pieces, hence 2 before
    // the merge and 1 after it.
    EXPECT_EQ(scene()->getTenpuraNum(), 2);
    dragPiece(*place, {pieces[0]->x(), pieces[0]->y()});
    EXPECT_FALSE(place->visible());
    EXPECT_EQ(levelCount(8), 1);
    EXPECT_EQ(scene()->getTenpuraNum(), 1);
}

TEST_F(SceneMergePlaceTest, APlacePiecePutIntoThePotTakesASlot) {
    step(6);
    place({});
    Tenpura* place = showPlace(1, 4);
    // About 207 from the centre, so the drop lands on the put ring.
    dragPiece(*place, {300, 760});
    EXPECT_FALSE(place->visible());
    EXPECT_EQ(levelCount(4), 1);
    EXPECT_EQ(scene()->getTenpuraNum(), 1);
    EXPECT_FALSE(scene()->catchFlg);
}

TEST_F(SceneMergePlaceTest, APlacePieceOnTheRadishOrIntoAFullPotGoesBackToItsPlace) {
    step(6);
    place({});
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) {
        rt::Point p{320.0 + 200 * std::cos(i * 0.25), 554.0 + 200 * std::sin(i * 0.25)};
        // Levels from 20 up are all different and none is 3, so no piece here can merge with
        // another or with the one dragged in.
        scene()->addTenpura(20 + i, &p);
    }
    Tenpura* place = showPlace(2, 3);
    dragPiece(*place, {320, 420});  // no free slot
    EXPECT_TRUE(place->visible());
    EXPECT_EQ(scene()->getTenpuraNum(), StatusManager::TENPURA_MAX + 1);
    // Emptying the slots first means that the return from the radish cannot be blamed on a full
    // pot.
    for (int i = 0; i < StatusManager::TENPURA_MAX; ++i) dropSlot(i);
    const rt::Point radish = scene()->zadizozir->localToGlobal({0, 0});
    dragPiece(*place, radish);
    EXPECT_TRUE(place->visible());
    // levelCount() leaves out the merge places: the level 3 piece is still visible in its place,
    // yet the count is 0.
    EXPECT_EQ(levelCount(3), 0);
}

TEST_F(SceneMainPlayRulesTest, AStaleButtonNumberOrAPieceWithoutPicturesDoesNotCrash) {
    step(6);
    auto pieces = place({{5, {250, 420}}, {5, {420, 700}}});
    // The number is written straight into the scene with the down bits, bypassing the touch path,
    // and a frame with the up bit follows. Whatever the down frame did, nothing may stay held.
    for (int key : {57, -3, 24, 103, 99}) {
        scene()->onButtonNo = key;
        scene()->onButtonFlg |= MainScene::BTN_TENPURA_DOWN | MainScene::BTN_DOWN;
        step();
        scene()->onButtonFlg |= MainScene::BTN_UP;
        step();
        EXPECT_FALSE(scene()->catchFlg) << key;
    }
    // A level whose art is missing shows nothing and still merges.
    pieces[1]->changeBitmapData(nullptr, nullptr);
    dragPiece(*pieces[0], {pieces[1]->x(), pieces[1]->y()});
    step(80);
    EXPECT_EQ(levelCount(6), 1);
}

TEST_F(SceneMainPlayRulesTest, AnInterstitialIsAskedForOnlyWithProgressAndSpacing) {
    sm()->interSyokaiFlg = true;
    sm()->tenpuraMaxLevel = 7;
    const int asked = sm()->logInterNum;
    scene()->showInterNow("newTenpura");
    EXPECT_EQ(sm()->logInterNum, asked);
    EXPECT_TRUE(sm()->interSyokaiFlg);
    // The conditions are released one at a time, so each refusal has one cause: first the level,
    // where 7 is too low and 8 is enough, then the running ticket time.
    sm()->tenpuraMaxLevel = 8;
    sm()->vadAdeTicketTime = 5;
    scene()->showInterNow("newTenpura");
    EXPECT_EQ(sm()->logInterNum, asked);
    sm()->vadAdeTicketTime = 0;
    scene()->showInterNow("newTenpura");  // the first after the title ignores the spacing
    EXPECT_EQ(sm()->logInterNum, asked + 1);
    EXPECT_FALSE(sm()->interSyokaiFlg);
    // Guards the last check: the refusal proves the spacing rule only while the interval has not
    // yet passed. The different reason string shows that the spacing is shared between callers.
    ASSERT_LT(ad()->getLastInterSec(), StatusManager::DOUGA_INTER_INTERVAL);
    scene()->showInterNow("rankUpKanryou");
    EXPECT_EQ(sm()->logInterNum, asked + 1);
}

TEST_F(SceneMainPlayRulesTest, APieceTakenOutOfItsChainFlightLeavesItsTargetIdle) {
    step(6);
    // B (made level 2 by A) chains to C, well within the chain box; D takes B in flight.
    auto pieces = place({{1, {200, 430}}, {1, {250, 640}}, {2, {340, 720}}, {2, {470, 470}}});
    Tenpura* b = pieces[1];
    Tenpura* c = pieces[2];
    dragPiece(*pieces[0], {b->x(), b->y()});
    // The limit of 100 frames turns a chain that does not start into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 100 && b->getStateFlg() != PieceState::ChainFlight; ++i) step();
    ASSERT_EQ(b->getStateFlg(), PieceState::ChainFlight);
    EXPECT_EQ(c->getStateFlg(), PieceState::ChainTarget);
    // B can be caught here because ChainFlight is a catchable state. C, as ChainTarget, is not,
    // and must be released once B is gone.
    dragPiece(*b, {pieces[3]->x(), pieces[3]->y()}, 1);
    step(3);
    EXPECT_EQ(c->getStateFlg(), PieceState::Idle);
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(levelCount(2), 1);  // C, back to idle in its slot
    EXPECT_EQ(levelCount(3), 1);  // D, merged with B
}
