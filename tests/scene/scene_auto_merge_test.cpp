// The auto-merge light played in the real game: the pot gathers at the light, equal pieces
// merge pass after pass, the pieces scatter, every level passed above the record gets its card,
// log line and event, the dish fires nothing meanwhile, and a piece held by the finger is never
// lost.
#include <algorithm>

#include "clips/NewTenpuraEnsyutsu.h"
#include "clips/TenpuraAutoMergeMC.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"

namespace {
class SceneAutoMergeTest : public MainSceneFixture {
  protected:
    using SM = StatusManager;

    template <class F>
    int stepUntil(F done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
    std::vector<int> potLevels() {
        std::vector<int> out;
        for (auto& p : sm()->tenpuraVec)
            if (p) out.push_back(p->level);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Pieces of the levels, spread over the put ring.
    void fill(const std::vector<int>& levels) {
        std::vector<std::pair<int, rt::Point>> at;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const double a = 2 * M_PI * static_cast<double>(k) / static_cast<double>(levels.size());
            at.push_back({levels[k], {320 + 200 * std::cos(a), 554 + 200 * std::sin(a)}});
        }
        for (int i = 0; i < SM::TENPURA_MAX; ++i) dropSlot(i);
        for (auto& [level, p] : at) scene()->addTenpura(level, &p);
    }
    // The light runs to its end: gathered, merged, scattered, and the clip gone. The record
    // cards queued by the run.
    std::vector<int> runToEnd() {
        std::vector<int> queued;
        EXPECT_TRUE(scene()->autoMerge());
        EXPECT_GT(stepUntil([&] { return scene()->autoMergeEvent == 0; }), 0);
        queued = scene()->newTenpuraEnsyutsuOpenFlg;
        EXPECT_GT(stepUntil([&] { return !scene()->tenpuraAutoMergeMC; }), 0);
        return queued;
    }
    int logged(const std::string& event) {
        return static_cast<int>(std::count(sm()->logEvent.begin(), sm()->logEvent.end(), event));
    }
};
}  // namespace

TEST_F(SceneAutoMergeTest, PairsAreMadeInSlotOrderFromTheFirstEqualUnpairedPiece) {
    struct Case {
        std::vector<std::pair<int, int>> slotLevels;
        std::vector<int> pairs;  // the list's first entries; the rest are -1
    } cases[] = {
        {{{0, 3}, {4, 3}, {9, 3}}, {0, 4}},  // of three, the highest slot is left over
        {{{0, 1}, {1, 2}, {2, 1}, {3, 2}}, {0, 2, 1, 3}},
        {{{0, 200}, {1, 200}}, {}},  // the top level never pairs
        {{{2, 5}, {7, 6}, {8, 5}, {9, 6}, {11, 6}}, {2, 8, 7, 9}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < SM::TENPURA_MAX; ++i) dropSlot(i);
        for (auto [slot, level] : c.slotLevels) {
            const rt::Point at{320, 330};
            auto piece = rt::make<Tenpura>();
            piece->level = level;
            piece->setXY(at.x, at.y);
            sm()->tenpuraVec[slot] = piece;
        }
        std::vector<int> expect = c.pairs;
        expect.resize(SM::TENPURA_MAX, -1);
        EXPECT_EQ(scene()->setAutoMergeTenpuraNo(), expect);
    }
}

TEST_F(SceneAutoMergeTest, EightLevelOnePiecesBecomeOneLevelFourWithACardForEachLevelPassed) {
    step(6);
    fill(std::vector<int>(8, 1));
    sm()->tenpuraMaxLevel = 1;
    const int exp = sm()->exp;
    const int stock = sm()->tenpuraStock;
    MainScene* s = scene();
    ASSERT_TRUE(s->autoMerge());
    step(2);
    ASSERT_NE(s->tenpuraAutoMergeMC, nullptr);
    // The dish fires nothing while the light runs.
    tap(320, 924);
    step(2);
    EXPECT_EQ(sm()->tenpuraStock, stock);
    // At the gathering frame every piece flies to the light.
    ASSERT_GT(stepUntil([&] { return s->autoMergeEvent == 3; }), 0);
    for (auto& p : sm()->tenpuraVec)
        if (p) {
            EXPECT_EQ(p->getStateFlg(), PieceState::FlightToAutoMerge);
        }
    step(20);
    shootStage("auto_merge_gathered");
    ASSERT_GT(stepUntil([&] { return s->autoMergeEvent == 0; }), 0);
    EXPECT_EQ(potLevels(), std::vector<int>{4});
    EXPECT_EQ(sm()->tenpuraMaxLevel, 4);
    EXPECT_EQ(s->newTenpuraEnsyutsuOpenFlg, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(logged("NEW天ぷら"), 3);
    step(3);
    shootStage("auto_merge_scattered");
    // The cards wait for the light to go, then come one at a time, one per level.
    std::vector<int> cards;
    ASSERT_GT(stepUntil([&] { return !s->tenpuraAutoMergeMC; }), 0);
    NewTenpuraEnsyutsu* shown = nullptr;
    for (int i = 0; i < 3; ++i) {
        ASSERT_GT(stepUntil([&] {
                      return s->newTenpuraEnsyutsu && s->newTenpuraEnsyutsu.get() != shown;
                  }),
                  0);
        shown = s->newTenpuraEnsyutsu.get();
        cards.push_back(shown->getCurrentTenpuraLevel());
        shown->close();
    }
    ASSERT_GT(stepUntil([&] { return !s->newTenpuraEnsyutsu; }), 0);
    EXPECT_EQ(cards, (std::vector<int>{2, 3, 4}));
    // No orbs, combos or merge counts: merges made here are not dragged merges.
    step(60);
    EXPECT_EQ(sm()->exp, exp);
    EXPECT_EQ(sm()->maxCombo, 0);
    EXPECT_EQ(sm()->jissekiTassei[10], 0);
    // Scattered back onto the put ring, idle and touchable.
    Tenpura* last = nullptr;
    for (auto& p : sm()->tenpuraVec)
        if (p) last = p.get();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getStateFlg(), PieceState::Idle);
    EXPECT_EQ(MainScene::isTenpuraPutPointState({last->x(), last->y()}), 0);
    EXPECT_TRUE(last->mouseEnabled());
}

TEST_F(SceneAutoMergeTest, RecordsJumpedOverAreAllAnnouncedAndNothingMergesWithoutPairs) {
    struct Case {
        std::vector<int> levels;
        int record;
        std::vector<int> after;
        std::vector<int> cards;
    } cases[] = {
        {{11, 11, 9}, 10, {9, 12}, {11, 12}},
        {{11, 11, 10, 10, 11}, 10, {13}, {11, 12, 13}},
        {{1, 2, 3, 4}, 6, {1, 2, 3, 4}, {}},
        {{200, 200, 7}, 200, {7, 200, 200}, {}},
    };
    for (const Case& c : cases) {
        step(2);
        fill(c.levels);
        sm()->tenpuraMaxLevel = c.record;
        scene()->newTenpuraEnsyutsuOpenFlg.clear();
        EXPECT_EQ(runToEnd(), c.cards);
        EXPECT_EQ(potLevels(), c.after);
        EXPECT_EQ(sm()->tenpuraMaxLevel, std::max(c.record, c.after.back()));
        scene()->newTenpuraEnsyutsuOpenFlg.clear();
        if (scene()->newTenpuraEnsyutsu) scene()->newTenpuraEnsyutsu->close();
        step(20);
    }
}

TEST_F(SceneAutoMergeTest, ASecondLightWhileOneRunsIsRefusedSoNoClipIsLeftBehind) {
    step(2);
    fill({3, 3});
    MainScene* s = scene();
    ASSERT_TRUE(s->autoMerge());
    step(2);
    TenpuraAutoMergeMC* first = s->tenpuraAutoMergeMC.get();
    EXPECT_FALSE(s->autoMerge());
    step(40);
    EXPECT_EQ(s->tenpuraAutoMergeMC.get(), first);
    ASSERT_GT(stepUntil([&] { return !s->tenpuraAutoMergeMC; }), 0);
    EXPECT_EQ(potLevels(), std::vector<int>{4});
    EXPECT_TRUE(s->autoMerge()) << "a new run once the first is over";
}

TEST_F(SceneAutoMergeTest, APieceHeldWhileThePotMergesIsNeverLost) {
    // Held: a piece that pairs (it merges into a piece of the next level and its copy goes), or
    // one of a level of its own (it stays and is put down where the finger lets go).
    struct Case {
        std::vector<int> levels;  // the first is held
        std::vector<int> after;
    } cases[] = {
        {{5, 5, 2}, {2, 6}},
        {{9, 3, 3}, {4, 9}},
    };
    for (const Case& c : cases) {
        step(2);
        fill(c.levels);
        MainScene* s = scene();
        Tenpura* held = sm()->tenpuraVec[0].get();
        ASSERT_TRUE(s->autoMerge());
        // Picked up while the pot is gathering.
        ASSERT_GT(stepUntil([&] { return s->autoMergeEvent == 3; }), 0);
        auto& in = rt::PointerInput::get();
        const rt::Point from = held->localToGlobal({0, 0});
        in.press(from.x, from.y);
        step();
        ASSERT_TRUE(s->catchFlg);
        in.move(from.x + 5, from.y + 5);
        step();
        ASSERT_GT(stepUntil([&] { return s->autoMergeEvent == 0; }), 0);
        in.release(320, 800);
        step();
        EXPECT_FALSE(s->catchFlg);
        EXPECT_FALSE(s->tenpuraTemp->visible());
        EXPECT_EQ(potLevels(), c.after);
        for (auto& p : sm()->tenpuraVec)
            if (p) {
                EXPECT_TRUE(p->visible()) << p->level;
            }
        ASSERT_GT(stepUntil([&] { return !s->tenpuraAutoMergeMC; }), 0);
        step(40);
        s->newTenpuraEnsyutsuOpenFlg.clear();
        if (s->newTenpuraEnsyutsu) s->newTenpuraEnsyutsu->close();
        step(20);
    }
}

TEST_F(SceneAutoMergeTest, TheGatheringLeavesNoPieceFrozenHalfFadedOrUntouchable) {
    step(6);
    fill({2, 2, 5});
    MainScene* s = scene();
    // The light comes while a launch is still dipping in the flour and a merge is half-way
    // through its swirl.
    tap(320, 924);
    step(2);
    Tenpura* dipping = nullptr;
    for (auto& p : sm()->tenpuraVec)
        if (p && p->getStateFlg() == PieceState::FlourDip) dipping = p.get();
    ASSERT_NE(dipping, nullptr);
    sm()->tenpuraVec[0]->mergeStart();
    ASSERT_TRUE(s->autoMerge());
    step();
    ASSERT_NE(s->tenpuraAutoMergeMC, nullptr);
    s->tenpuraAutoMergeMC->gotoAndPlay(TenpuraAutoMergeMC::GATHER_FRAME - 1);
    Tenpura* ring = sm()->tenpuraStockNextVec[0].get();
    const int ringTarget = ring->targetCirclePointMoveIndex;
    step();
    ASSERT_EQ(s->autoMergeEvent, 3);
    ASSERT_EQ(sm()->tenpuraVec[0]->getStateFlg(), PieceState::FlightToAutoMerge);
    ASSERT_EQ(dipping->getStateFlg(), PieceState::FlightToAutoMerge);
    EXPECT_NE(ring->targetCirclePointMoveIndex, ringTarget)
        << "the ring turns for the launch whose dip never ends";
    ASSERT_GT(stepUntil([&] { return !s->tenpuraAutoMergeMC; }), 0);
    step(40);
    for (auto& p : sm()->tenpuraVec) {
        if (!p) continue;
        SCOPED_TRACE(p->level);
        EXPECT_EQ(p->getStateFlg(), PieceState::Idle);
        EXPECT_TRUE(p->mouseEnabled());
        EXPECT_TRUE(p->tenpuraB->visible());
        EXPECT_FALSE(p->tenpuraA->visible());
        EXPECT_DOUBLE_EQ(p->tenpuraB->alpha(), 1);
        EXPECT_DOUBLE_EQ(p->tenpuraB->scaleX(), 1);
        EXPECT_DOUBLE_EQ(p->alpha(), 1);
    }
}
