// From an empty storage folder into the pot: the first merge's new record and the first rank-up
// bring up their cards, which play through their stops and close on their close buttons.
#include "clips/NewTenpuraEnsyutsu.h"
#include "clips/RankUpKanryouEnsyutsu.h"
#include "state/Tables.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"

namespace {
class ClipsCardsPlayTest : public MainSceneFixture {
  protected:
    rt::DisplayObject* inScene(const std::string& path) { return stagewalk::find(scene(), path); }
    bool shown(const std::string& path) {
        rt::DisplayObject* o = inScene(path);
        return o && o->visible();
    }
    // Waits for the open record card's close button and taps it; true once the card is gone.
    bool closeRecordCard() {
        if (stepUntil([&] { return shown("NewTenpuraEnsyutsu/mc/closeButton"); }) < 0) return false;
        stagewalk::tap(inScene("NewTenpuraEnsyutsu/mc/closeButton"));
        return stepUntil([&] { return scene()->newTenpuraEnsyutsu == nullptr; }, 40) > 0;
    }
};
}  // namespace

TEST_F(ClipsCardsPlayTest, TheFirstRecordCardShowsItsLevelAndClosesOnATap) {
    step(6);
    Tenpura* a = fire();
    Tenpura* b = fire();
    ASSERT_TRUE(a && b);
    dragPiece(*a, {b->x(), b->y()});
    ASSERT_EQ(sm()->tenpuraMaxLevel, 2);
    // The card comes two seconds after the record, over the pot.
    ASSERT_GT(stepUntil([&] { return scene()->newTenpuraEnsyutsu != nullptr; }), 0);
    std::shared_ptr<NewTenpuraEnsyutsu> card = scene()->newTenpuraEnsyutsu;
    EXPECT_GT(scene()->getChildIndex(card.get()), scene()->getChildIndex(scene()->layerPopDummy));
    EXPECT_LT(scene()->getChildIndex(card.get()),
              scene()->getChildIndex(scene()->layerEnsyutsuDummy));
    EXPECT_EQ(card->getCurrentTenpuraLevel(), 2);
    auto* no = dynamic_cast<rt::TextField*>(
        inScene("NewTenpuraEnsyutsu/mc/tenpuraWaku/mc/tenpuraNoMC/tenpuraNoText"));
    auto* name = dynamic_cast<rt::TextField*>(
        inScene("NewTenpuraEnsyutsu/mc/tenpuraWaku/mc/tenpuraNameText"));
    ASSERT_TRUE(no && name);
    EXPECT_EQ(no->text(), "002");
    EXPECT_EQ(name->text(), root->pro->tables->getTenpuraData(2, 1));
    // It rests at its open stop while the parts come in one after another.
    ASSERT_GT(stepUntil([&] { return card->currentFrame() == NewTenpuraEnsyutsu::OPEN_STOP; }), 0);
    EXPECT_FALSE(shown("NewTenpuraEnsyutsu/mc/tenpuraWaku/mc/tenpuraNoMC"));
    EXPECT_FALSE(shown("NewTenpuraEnsyutsu/mc/closeButton"));
    shootStage("card_new_tenpura_opening");
    const int toNumber =
        stepUntil([&] { return shown("NewTenpuraEnsyutsu/mc/tenpuraWaku/mc/tenpuraNoMC"); });
    ASSERT_GT(toNumber, 0);
    EXPECT_FALSE(shown("NewTenpuraEnsyutsu/mc/tenpuraWaku/mc/tenpuraNameText"));
    EXPECT_EQ(
        stepUntil([&] { return shown("NewTenpuraEnsyutsu/mc/tenpuraWaku/mc/tenpuraNameText"); }),
        NewTenpuraEnsyutsu::NAME_WAIT - NewTenpuraEnsyutsu::NO_WAIT);
    EXPECT_EQ(
        stepUntil([&] { return shown("NewTenpuraEnsyutsu/mc/tenpuraWaku/mc/tenpuraSpecMC"); }),
        NewTenpuraEnsyutsu::SPEC_WAIT - NewTenpuraEnsyutsu::NAME_WAIT);
    ASSERT_GT(stepUntil([&] { return shown("NewTenpuraEnsyutsu/mc/closeButton"); }), 0);
    EXPECT_EQ(card->currentFrame(), NewTenpuraEnsyutsu::OPEN_STOP);
    shootStage("card_new_tenpura_open");
    stagewalk::tap(inScene("NewTenpuraEnsyutsu/mc/closeButton"));
    step(2);
    EXPECT_GE(card->currentFrame(), NewTenpuraEnsyutsu::CLOSE_FROM);
    ASSERT_GT(stepUntil([&] { return scene()->newTenpuraEnsyutsu == nullptr; }, 40), 0);
    EXPECT_EQ(card->parent(), nullptr);
    EXPECT_TRUE(root->adManager->isShownFooter());
}

TEST_F(ClipsCardsPlayTest, TheFirstRankUpCardCountsTheStockUpAndClosesOnATap) {
    step(6);
    Tenpura* pieces[4];
    for (Tenpura*& p : pieces) ASSERT_TRUE(p = fire());
    // The first merge is a new record; its card is closed first.
    dragPiece(*pieces[0], {pieces[1]->x(), pieces[1]->y()});
    ASSERT_GT(stepUntil([&] { return scene()->newTenpuraEnsyutsu != nullptr; }), 0);
    ASSERT_TRUE(closeRecordCard());
    // One experience point short of rank 2; the next merge's orb brings the last one.
    const int threshold = std::stoi(root->pro->tables->getRankData(1, 1));
    sm()->exp = threshold - 1;
    dragPiece(*pieces[2], {pieces[3]->x(), pieces[3]->y()});
    ASSERT_GT(stepUntil([&] { return scene()->rankUpKanryouEnsyutsu != nullptr; }), 0);
    EXPECT_EQ(sm()->rank, 2);
    std::shared_ptr<RankUpKanryouEnsyutsu> card = scene()->rankUpKanryouEnsyutsu;
    EXPECT_FALSE(root->adManager->isShownFooter());
    EXPECT_EQ(sm()->getTenpuraStockMax(false), StatusManager::TENPURA_STOCK_MAX_BASE + 1);
    auto textAt = [&](const std::string& path) {
        auto* t =
            dynamic_cast<rt::TextField*>(inScene("RankUpKanryouEnsyutsu/mc/rankWaku/mc/" + path));
        return t ? t->text() : std::string("(none)");
    };
    EXPECT_EQ(textAt("tenpuraStockMaxText1"), "25");
    EXPECT_EQ(textAt("tenpuraStockMaxMC2/mc/tenpuraStockMaxText2"), "26");
    // Rank 2: one digit, centred.
    EXPECT_FALSE(shown("RankUpKanryouEnsyutsu/mc/rankUpMC/nabe/rankSuuji10"));
    auto* ones =
        dynamic_cast<rt::Clip*>(inScene("RankUpKanryouEnsyutsu/mc/rankUpMC/nabe/rankSuuji1/mc"));
    ASSERT_NE(ones, nullptr);
    EXPECT_EQ(ones->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(inScene("RankUpKanryouEnsyutsu/mc/rankUpMC/nabe/rankSuuji1")->x(), 0);
    ASSERT_GT(stepUntil([&] { return card->currentFrame() == RankUpKanryouEnsyutsu::OPEN_STOP; }),
              0);
    EXPECT_FALSE(shown("RankUpKanryouEnsyutsu/mc/closeButton"));
    ASSERT_GT(stepUntil([&] { return shown("RankUpKanryouEnsyutsu/mc/closeButton"); }), 0);
    EXPECT_EQ(card->currentFrame(), RankUpKanryouEnsyutsu::OPEN_STOP);
    shootStage("card_rank_up_open");
    // The close refreshes the HUD at once: money that arrived meanwhile shows in the recipe
    // bubble without waiting for the next second.
    sm()->money = 1e9;
    scene()->keikaFrame = 0;
    auto* bubble = dynamic_cast<rt::Clip*>(inScene("reshipiButton/mc/nextTenpuraFukidashi/mc"));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->currentFrame(), 1);
    stagewalk::tap(inScene("RankUpKanryouEnsyutsu/mc/closeButton"));
    step(2);
    EXPECT_EQ(bubble->currentFrame(), 2);
    EXPECT_GE(card->currentFrame(), RankUpKanryouEnsyutsu::CLOSE_FROM);
    ASSERT_GT(stepUntil([&] { return scene()->rankUpKanryouEnsyutsu == nullptr; }, 20), 0);
    EXPECT_TRUE(root->adManager->isShownFooter());
}
