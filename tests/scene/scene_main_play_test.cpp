// A game played headless from an empty storage folder: firing, merging, chains, combos,
// experience and rank, the stock running out, income, records, and a restart.
#include "clips/ExpMC.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "runtime/render/Renderer.h"
#include "state/Tables.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"

using SceneMainPlayTest = MainSceneFixture;

TEST_F(SceneMainPlayTest, FiringFillsThePotFromTheRingAndCostsStock) {
    const int max = sm()->getTenpuraStockMax();
    EXPECT_EQ(sm()->tenpuraStock, max);
    step(6);  // the ring fills one piece a frame
    for (auto& ring : sm()->tenpuraStockNextVec) EXPECT_TRUE(ring->visible());
    for (int i = 0; i < 6; ++i) {
        Tenpura* p = fire();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getStateFlg(), PieceState::Idle);
        EXPECT_EQ(MainScene::isTenpuraPutPointState({p->x(), p->y()}), 0);
        EXPECT_EQ(p->level, 1);  // recipe page 1 fires level 1 only
    }
    EXPECT_EQ(scene()->getTenpuraNum(), 6);
    EXPECT_EQ(sm()->tenpuraStock, max - 6);
    EXPECT_EQ(sm()->jissekiTassei[1], 6);
    // Every launch turned the ring once; the ring is full again.
    step(10);
    for (auto& ring : sm()->tenpuraStockNextVec) EXPECT_TRUE(ring->visible());
}

TEST_F(SceneMainPlayTest, TheLastStockStartsTheRefillWaitAndATapAtZeroDoesNothing) {
    step(6);
    sm()->tenpuraStock = 1;
    fire();
    EXPECT_EQ(sm()->tenpuraStock, 0);
    EXPECT_GE(sm()->konaInterval, StatusManager::KONA_INTERVAL_MAX - 5);
    EXPECT_EQ(scene()->dish->currentFrame(), 2);
    EXPECT_TRUE(scene()->tenpuraStockKaifukuButton->visible());
    const int num = scene()->getTenpuraNum();
    tap(320, 924);
    step(3);
    EXPECT_EQ(scene()->getTenpuraNum(), num);
    EXPECT_EQ(sm()->tenpuraStock, 0);
    // The wait's end refills the stock and the dish looks full again.
    sm()->konaInterval = 1;
    step(root->fps + 1);
    EXPECT_EQ(sm()->tenpuraStock, sm()->getTenpuraStockMax());
    EXPECT_EQ(scene()->dish->currentFrame(), 1);
    EXPECT_FALSE(scene()->tenpuraStockKaifukuButton->visible());
}

TEST_F(SceneMainPlayTest, DraggingOntoAnEqualPieceMergesAndPaysOneExperiencePoint) {
    step(6);
    auto pieces = place({{1, {200, 450}}, {1, {450, 650}}, {1, {300, 780}}});
    const int exp = sm()->exp;
    // The press reports the pressed piece's own slot.
    dragPiece(*pieces[2], {pieces[1]->x(), pieces[1]->y()});
    EXPECT_EQ(scene()->getTenpuraNum(), 2);
    EXPECT_EQ(levelCount(2), 1);
    EXPECT_EQ(sm()->tenpuraVec[1]->level, 2);
    EXPECT_FALSE(sm()->tenpuraVec[2]);
    EXPECT_EQ(sm()->tenpuraMaxLevel, 2);
    step(90);  // the swirl, then the orb's flight to the gauge
    EXPECT_EQ(sm()->exp, exp + 1);
    EXPECT_FALSE(scene()->catchFlg);
    EXPECT_FALSE(scene()->tenpuraTemp->visible());
}

TEST_F(SceneMainPlayTest, AnOrbThatHasArrivedLeavesTheScene) {
    step(6);
    sm()->tenpuraMaxLevel = 50;  // no merge below is a new record, whose card would hold the pot
    auto countOrbs = [&] {
        int n = 0;
        for (int i = 0; i < scene()->numChildren(); ++i)
            n += dynamic_cast<ExpMC*>(scene()->getChildAt(i)) != nullptr;
        return n;
    };
    for (int round = 0; round < 3; ++round) {
        auto pieces = place({{1, {200, 450}}, {1, {450, 650}}});
        const int exp = sm()->exp;
        dragPiece(*pieces[0], {pieces[1]->x(), pieces[1]->y()});
        for (int i = 0; i < 90 && scene()->expMCVec.empty(); ++i) step();  // the swirl
        EXPECT_EQ(scene()->expMCVec.size(), 1u);                           // flying
        EXPECT_EQ(countOrbs(), 1);
        for (int i = 0; i < 90 && !scene()->expMCVec.empty(); ++i) step();
        EXPECT_EQ(sm()->exp, exp + 1);
        // Arrived and faded out: nothing of it is kept, however many merges a session holds.
        EXPECT_TRUE(scene()->expMCVec.empty());
        EXPECT_EQ(countOrbs(), 0);
    }
}

TEST_F(SceneMainPlayTest, ADropBesideAnythingEqualIsAPutDownAboveTheFinger) {
    step(6);
    auto pieces = place({{1, {200, 450}}, {2, {450, 650}}});
    dragPiece(*pieces[0], {450, 650});
    EXPECT_EQ(scene()->getTenpuraNum(), 2);
    EXPECT_TRUE(pieces[0]->visible());
    EXPECT_NEAR(pieces[0]->x(), 450, 3);
    EXPECT_NEAR(pieces[0]->y(), 650, 3);
}

TEST_F(SceneMainPlayTest, AnEqualNeighbourInTheChainBoxChainsAndTheComboPaysItsBonus) {
    step(6);
    // A on B makes B level 2; C (level 2) stands within the chain box of B.
    auto pieces = place({{1, {200, 450}}, {1, {440, 640}}, {2, {540, 580}}, {5, {150, 700}}});
    Tenpura* b = pieces[1];
    step(1);
    sm()->specUpdate();
    const double spec = sm()->spec;
    ASSERT_GT(spec, 0);
    // No per-second tick runs in these frames, so the money moves by the bonus alone.
    double moneyBefore = sm()->money;
    scene()->keikaFrame = 0;
    dragPiece(*pieces[0], {b->x(), b->y()});
    for (int frames = 0; frames < 200 && sm()->maxCombo < 2; ++frames) {
        scene()->keikaFrame = 0;
        step();
    }
    ASSERT_EQ(sm()->maxCombo, 2);
    EXPECT_EQ(levelCount(3), 1);
    EXPECT_EQ(levelCount(2), 0);
    EXPECT_EQ(levelCount(1), 0);
    EXPECT_DOUBLE_EQ(sm()->money - moneyBefore, 2 * spec);  // two seconds of income
    EXPECT_TRUE(scene()->comboFukidashi->visible());
    step(120);
    EXPECT_EQ(sm()->exp, 2);  // one point for the merge, one for the chain step
}

TEST_F(SceneMainPlayTest, ANewRecordIsAnnouncedOnceAfterItsHaloAndSaved) {
    step(6);
    auto pieces = place({{1, {200, 450}}, {1, {440, 640}}, {2, {540, 580}}});
    dragPiece(*pieces[0], {pieces[1]->x(), pieces[1]->y()});
    int cards = 0;
    StagedClip* last = nullptr;
    for (int i = 0; i < 6 * root->fps; ++i) {
        step();
        if (scene()->newTenpuraEnsyutsu && scene()->newTenpuraEnsyutsu.get() != last) {
            ++cards;
            last = scene()->newTenpuraEnsyutsu.get();
        }
    }
    EXPECT_EQ(cards, 1);  // the chain raised the record twice within one halo period
    EXPECT_EQ(sm()->tenpuraMaxLevel, 3);
    EXPECT_EQ(root->so->data.get("tenpuraMaxLevel").toInt(), 3);
    int newLog = 0;
    for (auto& e : sm()->logEvent) newLog += e == "NEW天ぷら";
    EXPECT_EQ(newLog, 2);
}

TEST_F(SceneMainPlayTest, ExperienceRaisesTheRankAtItsThresholdAndTheLastRankStaysFull) {
    step(6);
    sm()->rank = 1;
    sm()->exp = 49;
    auto pieces = place({{1, {200, 450}}, {1, {450, 650}}});
    dragPiece(*pieces[0], {pieces[1]->x(), pieces[1]->y()});
    step(90);
    EXPECT_EQ(sm()->rank, 2);
    EXPECT_EQ(sm()->exp, 0);
    EXPECT_EQ(sm()->getTenpuraStockMax(false), 26);
    auto* gauge = scene()->header->child<rt::Container>("rankGauge")->getChildByName("gauge");
    EXPECT_DOUBLE_EQ(gauge->scaleY(), 0);
    EXPECT_TRUE(scene()->rankUpKanryouEnsyutsu || sm()->rank == 2);

    sm()->rank = StatusManager::RANK_MAX;
    sm()->exp = 1'000'000;
    scene()->rankUpdate();
    EXPECT_EQ(sm()->rank, StatusManager::RANK_MAX);
    EXPECT_DOUBLE_EQ(gauge->scaleY(), 1);
}

TEST_F(SceneMainPlayTest, IncomeIsPaidOncePerFpsFrames) {
    step(6);
    place({{3, {200, 450}}, {4, {450, 650}}});
    step(root->fps);  // align on a tick
    sm()->specUpdate();
    const double spec = sm()->spec;
    ASSERT_GT(spec, 0);
    std::vector<double> gains;
    double prev = sm()->money;
    for (int i = 0; i < 3 * root->fps; ++i) {
        step();
        if (sm()->money != prev) gains.push_back(sm()->money - prev);
        prev = sm()->money;
    }
    ASSERT_EQ(gains.size(), 3u);
    for (double g : gains) EXPECT_DOUBLE_EQ(g, spec);
}

TEST_F(SceneMainPlayTest, ClosingAndStartingAgainShowsTheSamePotMoneyAndRank) {
    step(6);
    auto pieces = place({{3, {200, 450}}, {7, {450, 650}}, {12, {300, 780}}});
    sm()->rank = 4;
    sm()->money = 12345;
    step(3);
    std::vector<std::tuple<int, double, double>> before;
    for (auto& p : sm()->tenpuraVec)
        if (p) before.emplace_back(p->level, p->x(), p->y());
    platformEvent(rt::Event::DEACTIVATE);
    step(2);
    const double money = sm()->money;
    relaunch(false);
    enterGame();
    std::vector<std::tuple<int, double, double>> after;
    for (auto& p : sm()->tenpuraVec)
        if (p) after.emplace_back(p->level, p->x(), p->y());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(std::get<0>(after[i]), std::get<0>(before[i]));
        // The pot stirs on while the game starts again: same distance from the centre.
        auto radius = [](const std::tuple<int, double, double>& t) {
            return std::hypot(std::get<1>(t) - 320, std::get<2>(t) - 554);
        };
        EXPECT_NEAR(radius(after[i]), radius(before[i]), 2);
    }
    EXPECT_EQ(sm()->rank, 4);
    EXPECT_GE(sm()->money, money);  // a build counts a second of income
    EXPECT_EQ(scene()->getTenpuraNum(), 3);
}

// The pot as a player sees it; written to $PELMORA_ART_SHOTS/<name>.png when that is set.
class SceneMainShotTest : public MainSceneFixture {
  protected:
    rt::BitmapDataPtr shoot(const std::string& name) { return shootStage(name); }
};

TEST_F(SceneMainShotTest, EmptyPotFullPotAndAMergeShowTheirPieces) {
    step(6);
    auto empty = shoot("main_empty_pot");
    auto pieces = place({{1, {200, 450}}, {1, {440, 640}}, {2, {540, 580}}});
    for (int i = 3; i < StatusManager::TENPURA_MAX; ++i) {
        rt::Point p{320 + 200 * std::cos(i * 0.27), 554 + 200 * std::sin(i * 0.27)};
        scene()->addTenpura(3 + i % 9, &p);
    }
    step(3);
    auto full = shoot("main_full_pot");
    const rt::Point at = pieces[0]->localToGlobal({0, 0});
    EXPECT_NE(empty->getPixel32(static_cast<int>(at.x), static_cast<int>(at.y)),
              full->getPixel32(static_cast<int>(at.x), static_cast<int>(at.y)));
    EXPECT_EQ(scene()->getTenpuraNum(), StatusManager::TENPURA_MAX);
    dragPiece(*pieces[0], {pieces[1]->x(), pieces[1]->y()});
    step(8);
    shoot("main_mid_merge");
    EXPECT_EQ(pieces[1]->getStateFlg(), PieceState::MergeSwirl);
}
