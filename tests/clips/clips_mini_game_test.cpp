// The sorting mini game in the real game: its notices, the boxes' levels, the belt's speed and
// spawns, boxing a carried piece (and the drops refused), the bombs, the pile of 15 that ends
// the game, and the result with its prize.
#include <set>

#include "clips/MiniGameMC.h"
#include "clips/MiniGameParts.h"
#include "clips/MiniGameResultEnsyutsu.h"
#include "screens/MiniGameHousyuuPop.h"
#include "screens/MiniGameNoticePop.h"
#include "support/ToysFixture.h"

namespace {
// Drives the mini game through the real scene, mostly with finger presses and frame steps.
// startGame opens a game and waits for its set-up, untilRunning waits until the belt may move,
// pieceOnBelt and boxOf pick a piece and the box that wants it, and carry joins the two by a drag.
// The tests then read the counters on sm() and the game's own vectors, and write some of them to
// reach a late state quickly.
class ClipsMiniGameTest : public ToysFixture {
  protected:
    void SetUp() override {
        ToysFixture::SetUp();
        step(6);
        place({});
    }
    // The scene owns the game and this turns null once a game has closed, so fetch it again after
    // each start instead of keeping the pointer.
    MiniGameMC* game() { return scene()->miniGameMC.get(); }
    // A game started, its notice closed and its set-up done.
    MiniGameMC* startGame() {
        // These checks are EXPECT because a gtest ASSERT may only stand in a function returning
        // void; the null test on the notice takes the place of the early return.
        EXPECT_TRUE(scene()->startMiniGame());
        step(12);
        // Either notice can come up, depending on whether a game was started before. The cast
        // gives both branches the common type Popup*, so one tap closes whichever is open.
        Popup* notice = scene()->popups().get<MiniGameAsobikataPop>()
                            ? static_cast<Popup*>(scene()->popups().get<MiniGameAsobikataPop>())
                            : scene()->popups().get<MiniGameStartPop>();
        EXPECT_NE(notice, nullptr);
        if (notice) tapControl(*notice, "closeButton");
        EXPECT_GT(stepUntil([&] { return game()->miniGameInitFlg; }, 60), 0);
        return game();
    }
    // Until the belt runs: the start sign has played and every box stands open.
    void untilRunning() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_GT(stepUntil(
                      [&] {
                          // The start flag alone would not do: a full box closes and reopens later
                          // in the same game, and the tests use this helper to wait for that too.
                          for (int b = 0; b < MiniGameMC::BOX_NUM; ++b)
                              if (game()->box(b)->currentFrame() != MiniGameMC::BOX_OPEN_FRAME)
                                  return false;
                          return game()->miniGameStartFlg;
                      },
                      300),
                  0);
    }
    // The newest piece on the belt, shown and not flying.
    int pieceOnBelt() {
        // Runs from the back because new items are added there. An index can yield no piece, since
        // a boxed item is gone and a bomb takes a number in the same vector.
        for (int i = static_cast<int>(game()->conTenpuraVec.size()) - 1; i >= 0; --i)
            if (Tenpura* p = game()->conTenpura(i); p && p->visible() && !game()->inFlight(i))
                return i;
        return -1;
    }
    // No two boxes want the same level, so the first match is the only one; -1 means that no box
    // wants it.
    int boxOf(int level) {
        for (int b = 0; b < MiniGameMC::BOX_NUM; ++b)
            if (game()->targetTenpuraLevelVec[b] == level) return b;
        return -1;
    }
    // A finger on a belt piece carried to a box and let go there.
    void carry(int index, int box) {
        Tenpura* p = game()->conTenpura(index);
        ASSERT_NE(p, nullptr);
        dragPiece(*p, stageOf(game()->box(box)), 2);
    }
};

TEST_F(ClipsMiniGameTest, TheFirstGameShowsTheHowToAndEveryLaterOneTheStartNotice) {
    EXPECT_EQ(sm()->miniGameAsobikataFlg, 0);
    // A left-over score, so that the 0 read after the start proves the start clears it.
    sm()->miniGameScore = 12;
    ASSERT_TRUE(scene()->startMiniGame());
    EXPECT_FALSE(scene()->startMiniGame()) << "one game at a time";
    EXPECT_TRUE(scene()->popups().has<MiniGameAsobikataPop>());
    EXPECT_FALSE(scene()->popups().has<MiniGameStartPop>());
    EXPECT_EQ(sm()->miniGameAsobikataFlg, 1) << "counted as shown at once";
    EXPECT_EQ(sm()->miniGameScore, 0);
    // Nothing moves while the notice is open.
    step(60);
    // The clip already stands at RUN_FRAME with the set-up undone and the belt empty, so it is the
    // open notice that holds the game back.
    EXPECT_EQ(game()->currentFrame(), MiniGameMC::RUN_FRAME);
    EXPECT_FALSE(game()->miniGameInitFlg);
    EXPECT_TRUE(game()->conTenpuraVec.empty());
    shootStage("mini_game_how_to");
    tapControl(*scene()->popups().get<MiniGameAsobikataPop>(), "closeButton");
    ASSERT_GT(stepUntil([&] { return game()->miniGameInitFlg; }, 60), 0);
    EXPECT_FALSE(scene()->popups().has<MiniGameAsobikataPop>())
        << "set up the frame the notice goes";
    ASSERT_EQ(game()->conTenpuraVec.size(), 1u) << "the first piece waits at the start";
    // Exactly the start position: the set-up adds the first piece but does not move it yet.
    EXPECT_DOUBLE_EQ(game()->conItem(0)->x(), MiniGameMC::CON_START_X);
    scene()->closeMiniGame();
    // Closing takes some frames, and a start is refused while a game exists.
    ASSERT_GT(stepUntil([&] { return !scene()->miniGameMC; }, 60), 0);
    ASSERT_TRUE(scene()->startMiniGame());
    EXPECT_TRUE(scene()->popups().has<MiniGameStartPop>());
    EXPECT_FALSE(scene()->popups().has<MiniGameAsobikataPop>());
}

TEST_F(ClipsMiniGameTest, TheBoxesWantFourDifferentLevelsUpToTheRecord) {
    // Fewer levels than boxes, exactly as many, one more, and plenty. With record 1 four different
    // levels are only possible because the range reaches up to 4 anyway.
    for (int record : {1, 4, 5, 30}) {
        SCOPED_TRACE(record);
        sm()->tenpuraMaxLevel = record;
        std::set<int> seen;
        for (int round = 0; round < 12; ++round) {
            startGame();
            const auto& levels = game()->targetTenpuraLevelVec;
            const std::set<int> distinct(levels.begin(), levels.end());
            // A set drops duplicates, so four entries mean four different levels.
            EXPECT_EQ(distinct.size(), 4u);
            for (int l : levels) {
                EXPECT_GE(l, 1);
                // The ceiling is 4 for records 1 and 4, 5 for record 5 and 30 for record 30.
                EXPECT_LE(l, std::max(record, 4));
                seen.insert(l);
            }
            for (int b = 0; b < MiniGameMC::BOX_NUM; ++b)
                EXPECT_EQ(game()->boxTarget(b)->level, levels[b]) << "each box shows its level";
            scene()->closeMiniGame();
            ASSERT_GT(stepUntil([&] { return !scene()->miniGameMC; }, 60), 0);
        }
        if (record <= 4) {
            EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
        } else if (record == 5) {
            // Each round leaves out one of the five levels, and twelve rounds give every one its
            // turn. Record 30 gets no such check, as 12 rounds of 4 boxes are too few draws to
            // count on seeing all 30.
            EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
        }
    }
}

TEST_F(ClipsMiniGameTest, TheBeltSpeedsUpWithEverySpawn) {
    struct Case {
        int tenths, interval;
    } const cases[] = {{50, 36}, {51, 35}, {72, 25}, {90, 20}, {299, 6}, {300, 6}};
    // Every row fits 1800 / tenths as a whole number: 1800 / 51 is 35.29 and gives 35. The gap
    // between pieces so stays near 180 px: 5 px for 36 frames is 180, 5.1 px for 35 frames is
    // 178.5.
    for (const Case& c : cases) EXPECT_EQ(MiniGameMC::spawnInterval(c.tenths), c.interval);

    startGame();
    untilRunning();
    EXPECT_DOUBLE_EQ(game()->conSpeed, 5);
    EXPECT_EQ(game()->conTenpuraAddMokuhyouFrame, 36);
    const double x = game()->conItem(0)->x();
    step();
    EXPECT_DOUBLE_EQ(game()->conItem(0)->x(), x - 5) << "items ride the belt";
    // The first interval is 36 frames, so 40 are enough for the second piece.
    ASSERT_GT(stepUntil([&] { return game()->conTenpuraVec.size() == 2; }, 40), 0);
    EXPECT_DOUBLE_EQ(game()->conSpeed, 5.1);
    EXPECT_EQ(game()->conTenpuraAddMokuhyouFrame, 35);
    // The spawn raises the speed first and the new item rides in that same frame, so it has moved
    // by 5.1 and not by 5.
    EXPECT_DOUBLE_EQ(game()->conItem(1)->x(), MiniGameMC::CON_START_X - 5.1) << "moves at once";
    shootStage("mini_game_running");
}

TEST_F(ClipsMiniGameTest, APieceCarriedIntoTheBoxOfItsLevelScoresAndOtherDropsAreRefused) {
    startGame();
    untilRunning();
    const int index = pieceOnBelt();
    ASSERT_GE(index, 0);
    Tenpura* piece = game()->conTenpura(index);
    const int box = boxOf(piece->level);
    ASSERT_GE(box, 0);
    // Into the wrong box: the radish is angry and the piece goes back onto the belt.
    const int wrong = (box + 1) % MiniGameMC::BOX_NUM;
    // The next box, wrapping from the last to the first; as the levels differ it cannot want this
    // piece.
    carry(index, wrong);
    EXPECT_EQ(sm()->miniGameScore, 0);
    EXPECT_TRUE(piece->visible());
    EXPECT_FALSE(scene()->catchFlg);
    EXPECT_GE(game()->miniGameZadizozir->currentFrame(), MiniGameZadizozir::OKORU_FROM);
    // Into its own box: a point, the box shows one piece more, the belt item is gone.
    carry(index, box);
    EXPECT_EQ(sm()->miniGameScore, 1);
    EXPECT_EQ(game()->conItem(index), nullptr);
    int shown = 0;
    // A box holds its pieces ready and shows as many as it has taken, so the visible ones, each
    // adding 1, give its fill.
    for (Tenpura* p : game()->boxTenpuraVec[box]) shown += p->visible();
    EXPECT_EQ(shown, 1);
    // Beside the boxes (90 px or more below): refused.
    ASSERT_GT(stepUntil([&] { return pieceOnBelt() >= 0; }, 60), 0);
    const int next = pieceOnBelt();
    rt::Point below = stageOf(game()->box(boxOf(game()->conTenpura(next)->level)));
    // Straight below the box that wants this level, so only the distance can be the reason for the
    // refusal.
    below.y += 90;
    dragPiece(*game()->conTenpura(next), below, 2);
    EXPECT_EQ(sm()->miniGameScore, 1);
    EXPECT_TRUE(game()->conTenpura(next)->visible());
    // The eighth piece closes the box; the belt stands still until it is back open.
    for (int i = 0; i < 6; ++i) game()->boxIn(box);
    // One carried piece and six put in directly make 7; the eighth is carried by finger, so a real
    // drop sets off the closing.
    ASSERT_EQ(sm()->miniGameScore, 7);
    game()->addConTenpura();
    const int last = static_cast<int>(game()->conTenpuraVec.size()) - 1;
    game()->conTenpura(last)->level = game()->targetTenpuraLevelVec[box];
    carry(last, box);
    EXPECT_EQ(sm()->miniGameScore, 8);
    step();
    EXPECT_GE(game()->box(box)->currentFrame(), MiniGameMC::BOX_CLOSE_FROM);
    // A fresh piece is needed here, to have an item whose place can be watched while the box
    // closes.
    game()->addConTenpura();
    const int other = static_cast<int>(game()->conTenpuraVec.size()) - 1;
    const double x = game()->conItem(other)->x();
    step(5);
    EXPECT_DOUBLE_EQ(game()->conItem(other)->x(), x) << "the belt waits for the box";
    // A drop on a closing box is refused.
    game()->conTenpura(other)->level = game()->targetTenpuraLevelVec[box];
    // The piece has been given the level of this box, so the refusal comes from the closing and
    // not from a mismatch.
    carry(other, box);
    EXPECT_EQ(sm()->miniGameScore, 8);
    untilRunning();
    for (Tenpura* p : game()->boxTenpuraVec[box]) EXPECT_FALSE(p->visible()) << "refilled empty";
}

TEST_F(ClipsMiniGameTest, ABombThrowsEveryPieceOnTheBeltOntoThePile) {
    startGame();
    untilRunning();
    // Pieces on the belt, then a bomb comes along.
    ASSERT_GT(stepUntil([&] { return game()->conTenpuraVec.size() >= 4; }, 400), 0);
    // The bomb takes the next number in the piece vector, so the last index finds it through
    // conBomb, while conTenpura has to be tested for null in the count below.
    game()->addBomb();
    const int bombNo = static_cast<int>(game()->conTenpuraVec.size()) - 1;
    MiniGameBomb* bomb = game()->conBomb(bombNo);
    step(3);
    int onBelt = 0;
    for (int i = 0; i < static_cast<int>(game()->conTenpuraVec.size()); ++i)
        onBelt += game()->conTenpura(i) && game()->conTenpura(i)->visible();
    // At least two pieces, or the test could not tell one thrown piece from all of them.
    ASSERT_GT(onBelt, 1);
    const int piledBefore = game()->pileCount();
    const double boom = played("se_miniGameBakuhatsu");
    stagewalk::tap(bomb->dummy);
    step(2);
    EXPECT_GT(played("se_miniGameBakuhatsu"), boom);
    EXPECT_FALSE(bomb->mouseEnabled()) << "the pressed bomb takes no more presses";
    EXPECT_TRUE(bomb->getChildByName("bakuhatsu")->visible());
    ASSERT_NE(game()->miniGameBakuhatsu, nullptr);
    // A piece blown off the belt is out of reach while it flies.
    int inFlight = -1;
    for (int i = 0; i < static_cast<int>(game()->conTenpuraVec.size()); ++i)
        if (game()->inFlight(i)) inFlight = i;
    ASSERT_GE(inFlight, 0);
    // Writes the number and the button bit that a press on this piece would leave, so the game's
    // own look at the flight has to refuse it.
    game()->onButtonNo = inFlight;
    game()->onButtonFlg |= MiniGameMC::BTN_CON_TENPURA;
    step();
    EXPECT_FALSE(scene()->catchFlg);
    shootStage("mini_game_bomb");
    ASSERT_GT(stepUntil([&] { return game()->pileCount() == piledBefore + onBelt; }, 100), 0);
    EXPECT_EQ(game()->miniGameBakuhatsu, nullptr) << "the explosion is released at its end";
    // The pile shows two pieces a place, at both ends of the belt.
    for (const char* side : {"_1", "_2"}) {
        int piled = 0;
        // Five heaps of six are 30 places a side, two for each of the 15 pieces the pile can hold;
        // 4 fallen pieces show 8.
        for (int h = 1; h <= 5; ++h)
            for (int n = 0; n < 6; ++n)
                piled += stagewalk::find(game(), "mc/tenpuraTamaru" + std::to_string(h) + side +
                                                     "/tenpura" + std::to_string(n))
                             ->visible();
        EXPECT_EQ(piled, 2 * (piledBefore + onBelt)) << side;
    }
}

TEST_F(ClipsMiniGameTest, TheSixteenthFallenPieceEndsTheGameAndTheResultPaysIt) {
    // 250 here plus the 60 scored below make the 310 read at the end.
    sm()->miniGameRuikeiScore = 250;
    startGame();
    untilRunning();
    sm()->miniGameScore = 60;
    // Fills every place of the pile by hand, so the next piece to fall off the belt finds none
    // left.
    for (int k = 0; k < MiniGameMC::TENPURA_TAMARU_MAX; ++k) game()->tenpuraTamaruLevelVec[k] = 1;
    ASSERT_EQ(game()->miniGameEnd, nullptr);
    const double end = played("se_miniGameEnd");
    ASSERT_GT(stepUntil([&] { return game()->miniGameEnd != nullptr; }, 400), 0);
    EXPECT_GT(played("se_miniGameEnd"), end);
    step();
    for (int b = 0; b < MiniGameMC::BOX_NUM; ++b)
        EXPECT_GE(game()->box(b)->currentFrame(), MiniGameMC::BOX_CLOSE_FROM) << "the boxes close";
    const int spawned = static_cast<int>(game()->conTenpuraVec.size());
    // The interval starts at 36 frames and only gets shorter, so a running belt would add at least
    // one piece in 60.
    step(60);
    EXPECT_EQ(static_cast<int>(game()->conTenpuraVec.size()), spawned) << "the belt stops";
    // The end sign plays out, then the result opens once and pays spec x score x 60.
    sm()->specUpdate();
    const double money = sm()->money;
    ASSERT_GT(stepUntil([&] { return scene()->miniGameResultEnsyutsu != nullptr; }, 100), 0);
    EXPECT_FALSE(game()->miniGameStartFlg);
    // The first 60 is the score set above, the second the fixed factor. The exact difference also
    // shows that the prize is paid only once.
    EXPECT_DOUBLE_EQ(sm()->money - money, sm()->spec * 60 * 60);
    EXPECT_EQ(sm()->miniGameRuikeiScore, 310);
    EXPECT_EQ(sm()->miniGameHiScore, 60);
    MiniGameResultEnsyutsu* result = scene()->miniGameResultEnsyutsu.get();
    ASSERT_GT(
        stepUntil([&] { return result->currentFrame() == MiniGameResultEnsyutsu::OPEN_STOP; }, 200),
        0);
    shootStage("mini_game_result");
    // Its close ends the game; the prize came up on the way out; the main music returns.
    stagewalk::tap(stagewalk::find(result, "closeButton"));
    ASSERT_GT(stepUntil([&] { return !scene()->miniGameMC; }, 100), 0);
    ASSERT_TRUE(scene()->popups().has<MiniGameHousyuuPop>());
    EXPECT_EQ(scene()->popups().get<MiniGameHousyuuPop>()->getKind(), 1);
}

TEST_F(ClipsMiniGameTest, APieceHeldWhenTheGameStartsGoesBackToItsSlot) {
    Tenpura* piece = place({{4, {320, 640}}})[0];
    auto& in = rt::PointerInput::get();
    const rt::Point at = stageOf(piece);
    // Pressed without a release, so the piece is still in hand when the game starts; its slot is
    // hidden meanwhile.
    in.press(at.x, at.y);
    step();
    ASSERT_TRUE(scene()->catchFlg);
    ASSERT_FALSE(piece->visible());
    ASSERT_TRUE(scene()->startMiniGame());
    EXPECT_FALSE(scene()->catchFlg);
    EXPECT_TRUE(piece->visible()) << "never left hidden";
    // The finger lifts after the hold was already ended, and this late release must neither move
    // nor remove the piece.
    in.release(at.x, at.y);
    step();
    EXPECT_TRUE(piece->visible());
    EXPECT_EQ(scene()->getTenpuraNum(), 1);
}

TEST_F(ClipsMiniGameTest, ThePrizePopupPaysAsItOpens) {
    sm()->miniGameScore = 40;
    struct Case {
        int kind;
        bool oil;
        double money;
        int item;
    } const cases[] = {{1, false, 40.0 * 40 * 60, 0},
                       {1, true, 40.0 * 40 * 60, 0},
                       {2, false, 0, StatusManager::ITEM_TYPE_AGE_ZANMAI_TICKET},
                       {3, false, 0, StatusManager::ITEM_TYPE_AGE_AGE_TICKET}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.oil ? " with the oil" : ""));
        sm()->oilTime = c.oil ? 100 : 0;
        // With the oil running spec is ten times as high, yet the expected prize stays 40 x 40 x
        // 60 = 96000: the oil must not raise it.
        sm()->spec = c.oil ? 400 : 40;
        const double money = sm()->money;
        const int items = c.item ? sm()->itemVec[c.item] : 0;
        MiniGameHousyuuPop* pop = scene()->popups().open<MiniGameHousyuuPop>(c.kind);
        ASSERT_NE(pop, nullptr);
        // Read right after the opening with no frame in between, so the payment cannot depend on
        // the close button.
        EXPECT_DOUBLE_EQ(sm()->money - money, c.money);
        if (c.item) {
            EXPECT_EQ(sm()->itemVec[c.item], items + 1);
        }
        EXPECT_EQ(pop->mc->getChildByName("housyuuAgePointMC")->visible(), c.kind == 1);
        EXPECT_EQ(dynamic_cast<rt::Clip*>(pop->mc->getChildByName("housyuuMC"))->currentFrame(),
                  c.kind);
        step(12);
        if (c.kind == 1 && !c.oil) shootStage("popup_mini_game_housyuu");
        tapControl(*pop, "closeButton");
        // The popup has to be gone before the next case opens another of its type.
        ASSERT_GT(stepUntil([&] { return !scene()->popups().has<MiniGameHousyuuPop>(); }), 0);
    }
}

}  // namespace
