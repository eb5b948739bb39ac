// The result and celebration sequences: their own rules by table, then each opened in the real
// scene and played through its frames, buttons, hand-overs, ad area and interstitial request.
#include "clips/CompleteEnsyutsu.h"
#include "clips/GohoubiKakuninEnsyutsu.h"
#include "clips/MiniGameResultEnsyutsu.h"
#include "clips/MissionClearEnsyutsu.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "clips/RankUpKanryouEnsyutsu.h"
#include "clips/VadAdeTicketScoreEnsyutsu.h"
#include "runtime/display/TextField.h"
#include "screens/GohoubiUsePop.h"
#include "screens/MiniGameHousyuuPop.h"
#include "screens/ReviewPop1.h"
#include "support/FakeAdHost.h"
#include "support/MainSceneFixture.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/MySoundManager.h"
#include "ui/SoundMaster.h"
#include "ui/TextWrite.h"
#include "ui/Tutility.h"

// Checks three pure rule functions by table, with no scene running, then drives the clips
// themselves inside a live main scene. The scene tests share one pattern: set the status fields,
// open a clip with openStaged into its holder on the scene, step frames until a named stop, press
// a button, and step on until the holder is empty. Checks made straight after opening cover work
// done during the open; checks after stepping cover the timeline. Status values and popups carry
// over between passes of a loop, so each pass resets or closes what the next one would trip over.
TEST(ClipsSequenceRulesTest, TheStampFollowsTheScoreBands) {
    // Pairs of score and expected frame. Both ends of each band are listed, so a limit moved by
    // one shows up: 29 still gives 1 while 30 gives 2.
    const std::pair<int, int> cases[] = {
        {0, 1},  {29, 1}, {30, 2},  {39, 2},  {40, 3},  {49, 3},  {50, 4},  {69, 4},  {70, 5},
        {89, 5}, {90, 6}, {109, 6}, {110, 7}, {129, 7}, {130, 8}, {139, 8}, {140, 9}, {9999, 9}};
    for (auto [score, frame] : cases)
        EXPECT_EQ(VadAdeTicketScoreEnsyutsu::stampFrame(score), frame) << score;
}

TEST(ClipsSequenceRulesTest, AGameEarnsAtMostOnePrizeWhenItReachesTheNextMultipleOf300) {
    struct Case {
        // The cumulative score before the game, the game's own score, and the kind of prize next
        // in line.
        int ruikei, score, next;
        bool earned;
        // kind is the prize in line whether or not it was earned. nextKind moves on only after a
        // prize and wraps from 3 back to 1.
        int kind, nextKind, pointsLeft;
    };
    // Worked through for the second last group of numbers: 0 + 700 passes 300 and 600 but gives
    // only kind 3, and the next multiple is 900, so 200 points are left. In the last row the sum
    // is held at 999999, still short of 1000200, which leaves 201 and earns nothing.
    const Case cases[] = {
        {250, 50, 1, true, 1, 2, 300},      // reaches 300 exactly
        {250, 49, 1, false, 1, 1, 1},       // one point short
        {0, 700, 3, true, 3, 1, 200},       // two multiples passed, one prize
        {299, 1, 2, true, 2, 3, 300},       //
        {0, 0, 1, false, 1, 1, 300},        //
        {999990, 20, 1, false, 1, 1, 201},  // the cumulative score stops at 999999
    };
    for (const Case& c : cases) {
        const auto p = MiniGameResultEnsyutsu::prizeFor(c.ruikei, c.score, c.next);
        SCOPED_TRACE(std::to_string(c.ruikei) + " + " + std::to_string(c.score));
        EXPECT_EQ(p.earned, c.earned);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.nextKind, c.nextKind);
        EXPECT_EQ(p.pointsLeft, c.pointsLeft);
    }
}

TEST(ClipsSequenceRulesTest, RecordLevelsShowInThreeDigits) {
    // Short numbers are padded with zeros on the left; 150 already fills the width and passes
    // unchanged.
    for (auto [level, text] : {std::pair{1, "001"}, {7, "007"}, {42, "042"}, {150, "150"}})
        EXPECT_EQ(NewTenpuraEnsyutsu::levelText(level), text);
}

namespace {
class ClipsSequenceTest : public MainSceneFixture {
  protected:
    // The app API host names a rectangle unit, which the static interstitial needs.
    ClipsSequenceTest() { host.onlyIds("max_rec_and=rec1"); }
    // The constructor has already set up the host when this runs. The base goes first because
    // stepping needs the game it starts; tests that relaunch repeat the six steps themselves, as
    // SetUp is not run again for them.
    void SetUp() override {
        MainSceneFixture::SetUp();
        step(6);
    }
    FakeAdHost host;
    // Asked of the current scene on each call, so a test that relaunches does not hold on to a
    // layer of the old scene.
    rt::DisplayObject* marker() { return scene()->layerEnsyutsuDummy; }
    // A missing path and a node that is not a text field both give "(none)", so the comparison
    // fails with a readable value instead of a null access.
    std::string textOf(rt::DisplayObject* root, const std::string& path) {
        auto* t = dynamic_cast<rt::TextField*>(stagewalk::find(root, path));
        return t ? t->text() : "(none)";
    }
    // A button counts as live only if it and its children both take the mouse. A missing path
    // gives false; an existing one must name a container, since the cast result is used directly.
    bool live(rt::DisplayObject* root, const std::string& path) {
        rt::DisplayObject* o = stagewalk::find(root, path);
        return o && o->mouseEnabled() && dynamic_cast<rt::Container*>(o)->mouseChildren();
    }
    int lineCount(const std::string& prefix) {
        int n = 0;
        for (const auto& l : lines) n += l.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
};
}  // namespace

TEST_F(ClipsSequenceTest, TheRankUpCardShowsOneDigitCentredOrTwoApart) {
    struct Case {
        int rank;
        bool tens;
        // Digit clips hold 0 on frame 1, so the frame is the digit plus one: rank 42 expects 5 for
        // the tens and 3 for the ones.
        int tensFrame, onesFrame;
        double onesX;
    };
    // 9 and 10 sit on either side of the layout change. Below 10 the tens clip stays on its zero
    // but hidden, and the ones digit moves to x 0.
    for (const Case c : {Case{9, false, 1, 10, 0}, Case{10, true, 2, 1, 14},
                         Case{42, true, 5, 3, 14}, Case{99, true, 10, 10, 14}}) {
        SCOPED_TRACE(c.rank);
        sm()->rank = c.rank;
        // No step comes between the open and the checks, so the digits have to be laid out during
        // the open, from the rank set just before.
        auto* card = scene()->openStaged(scene()->rankUpKanryouEnsyutsu, marker());
        ASSERT_NE(card, nullptr);
        rt::DisplayObject* tens = stagewalk::find(card, "mc/rankUpMC/nabe/rankSuuji10");
        rt::DisplayObject* ones = stagewalk::find(card, "mc/rankUpMC/nabe/rankSuuji1");
        EXPECT_EQ(tens->visible(), c.tens);
        EXPECT_EQ(dynamic_cast<rt::Clip*>(stagewalk::find(tens, "mc"))->currentFrame(),
                  c.tensFrame);
        EXPECT_EQ(dynamic_cast<rt::Clip*>(stagewalk::find(ones, "mc"))->currentFrame(),
                  c.onesFrame);
        EXPECT_DOUBLE_EQ(ones->x(), c.onesX);
        card->close();
        // The holder must be empty before the next rank opens its own card in it.
        ASSERT_GT(stepUntil([&] { return !scene()->rankUpKanryouEnsyutsu; }), 0);
    }
}

TEST_F(ClipsSequenceTest, MissionClearHandsOverToTheRewardConfirmationWhichLeadsToItsUse) {
    MainScene* s = scene();
    s->openStaged(s->missionClearEnsyutsu, marker(), StatusManager::BOOST_TYPE_TENKASU);
    // A second owner keeps the clip alive for the checks below, even if the scene lets go of it in
    // the frame where stat turns 0.
    std::shared_ptr<MissionClearEnsyutsu> clear = s->missionClearEnsyutsu;
    ASSERT_GT(stepUntil([&] { return clear->stat == 0; }), 0);
    EXPECT_EQ(clear->currentFrame(), 69);
    EXPECT_FALSE(clear->visible());
    // Started in the clear's last frame, with the same boost.
    std::shared_ptr<GohoubiKakuninEnsyutsu> kakunin = s->gohoubiKakuninEnsyutsu;
    ASSERT_NE(kakunin, nullptr);
    EXPECT_EQ(kakunin->getBoostType(), StatusManager::BOOST_TYPE_TENKASU);
    EXPECT_EQ(dynamic_cast<rt::Clip*>(stagewalk::find(kakunin.get(), "mc"))->currentFrame(), 2);
    // For this one frame both clips are children of the scene, and the new one has to cover the
    // old.
    EXPECT_GT(s->getChildIndex(kakunin.get()), s->getChildIndex(clear.get()));
    // The finished clip is already hidden but stays in its holder until the next frame.
    step();
    EXPECT_EQ(s->missionClearEnsyutsu, nullptr);
    // The footer must not come back between the two sequences, although the first one is gone.
    EXPECT_FALSE(root->adManager->isShownFooter());
    // Its button takes presses only at its open stop.
    ASSERT_GT(stepUntil([&] { return kakunin->currentFrame() == 60; }), 0);
    EXPECT_FALSE(live(kakunin.get(), "closeButton"));
    ASSERT_GT(
        stepUntil([&] { return kakunin->currentFrame() == GohoubiKakuninEnsyutsu::OPEN_STOP; }), 0);
    EXPECT_TRUE(live(kakunin.get(), "closeButton"));
    shootStage("sequence_gohoubi_kakunin");
    stagewalk::tap(stagewalk::find(kakunin.get(), "closeButton"));
    step();
    std::shared_ptr<GohoubiUsePop> use = s->popups().held<GohoubiUsePop>();
    ASSERT_NE(use, nullptr);
    // The confirmation is already closing here, so this press must not open another popup; held
    // returning the same pointer below shows that it did not.
    stagewalk::tap(stagewalk::find(kakunin.get(), "closeButton"));  // a second press
    step();
    // One reward-use popup, for the boost shown, above the confirmation's popup band.
    EXPECT_EQ(s->popups().held<GohoubiUsePop>(), use);
    EXPECT_EQ(use->getBoostType(), StatusManager::BOOST_TYPE_TENKASU);
    // layerPopDummy serves as a position in the scene's child list; a lower index puts the popup
    // beneath it.
    EXPECT_LT(s->getChildIndex(use.get()), s->getChildIndex(s->layerPopDummy));
    EXPECT_GE(kakunin->currentFrame(), GohoubiKakuninEnsyutsu::CLOSE_FROM);
    ASSERT_GT(stepUntil([&] { return !s->gohoubiKakuninEnsyutsu; }), 0);
    EXPECT_TRUE(root->adManager->isShownFooter());
}

TEST_F(ClipsSequenceTest, ClosingASequenceAsksForItsInterstitialByName) {
    struct Case {
        const char* name;
        // Returning the base type lets four different clip classes share one table, and the loop
        // then reads each clip's own stop through frames().
        std::function<StagedClip*(MainScene&)> open;
    };
    const Case cases[] = {
        {"rankUpKanryou",
         [&](MainScene& s) { return s.openStaged(s.rankUpKanryouEnsyutsu, marker()); }},
        {"newTenpura",
         [&](MainScene& s) { return s.openStaged(s.newTenpuraEnsyutsu, marker(), 8); }},
        {"gohoubiKakunin",
         [&](MainScene& s) { return s.openStaged(s.gohoubiKakuninEnsyutsu, marker(), 1); }},
        {"miniGameResult",
         [&](MainScene& s) { return s.openStaged(s.miniGameResultEnsyutsu, marker()); }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // SetUp has prepared the first case. Each later one starts from a relaunch, so an
        // interstitial asked for by an earlier case cannot count for it.
        if (i > 0) {
            relaunch(true);
            enterGame();
            step(6);
        }
        sm()->tenpuraMaxLevel = 8;
        // Both are preconditions: with no interstitial ready, a failure further down would say
        // nothing about the sequence itself.
        ASSERT_TRUE(FakeAdHost::startSdk(*ad()));
        ASSERT_TRUE(ad()->isReadyInterAdRectan());
        StagedClip* clip = cases[i].open(*scene());
        ASSERT_NE(clip, nullptr);
        // Read after the open and compared as a difference, so the play up to the stop and the
        // close together must add exactly one request.
        const int asked = sm()->logInterNum;
        ASSERT_GT(stepUntil([&] { return clip->currentFrame() == clip->frames().openStop; }), 0);
        // The bit is set directly, without a tap, and takes effect in the following step.
        clip->onButtonFlg |= 1;  // its close button
        step();
        EXPECT_EQ(sc()->getCurrentInterEventTag(), cases[i].name);
        EXPECT_EQ(sm()->logInterNum, asked + 1);
    }
}

TEST_F(ClipsSequenceTest, TheAdAreaShowsFromTheAdFrameAndNeverInReviewMode) {
    // Review mode comes second because entering it replaces the running game, and nothing here
    // switches back.
    for (bool review : {false, true}) {
        SCOPED_TRACE(review ? "review mode" : "ads on");
        if (review) {
            enterGameInReviewMode(host);
            step(6);
        }
        lines.clear();
        auto* card = scene()->openStaged(scene()->newTenpuraEnsyutsu, marker(), 7);
        ASSERT_NE(card, nullptr);
        rt::DisplayObject* area = stagewalk::find(card, "mc/rectan600");
        // Sampled on every frame, because a look at the stop alone would miss an area that flashed
        // up earlier in review mode.
        bool everShown = false, everRectan = false;
        int shownFrom = 0;
        // The limit of 200 keeps the loop from running forever if the stop is never reached.
        for (int i = 0; i < 200 && card->currentFrame() != NewTenpuraEnsyutsu::OPEN_STOP; ++i) {
            step();
            // Keeps the first frame only; 0 can stand for "not yet" because clip frames count from
            // 1.
            if (area->visible() && !shownFrom) shownFrom = card->currentFrame();
            everShown |= area->visible();
            everRectan |= ad()->isShownRectan();
        }
        EXPECT_FALSE(ad()->isShownFooter()) << "the footer banner is hidden while the card is up";
        EXPECT_EQ(everShown, !review);
        EXPECT_EQ(everRectan, !review);
        if (!review) {
            EXPECT_EQ(shownFrom, NewTenpuraEnsyutsu::AD_FRAME);
            shootStage("sequence_new_tenpura_ad_area");
        }
        card->onButtonFlg |= NewTenpuraEnsyutsu::BTN_CLOSE;
        step();
        // Level 7 brings the review prompt, outside review mode only.
        EXPECT_EQ(scene()->popups().has<ReviewPop1>(), !review);
        // The prompt has to go before the next pass, which expects none. In review mode there is
        // nothing to close.
        if (scene()->popups().get<ReviewPop1>()) scene()->popups().get<ReviewPop1>()->close();
        EXPECT_FALSE(area->visible());
        EXPECT_FALSE(ad()->isShownRectan());
        EXPECT_EQ(ad()->isShownFooter(), !review) << "asked for again; review mode takes none";
        ASSERT_GT(stepUntil([&] { return !scene()->newTenpuraEnsyutsu; }), 0);
    }
}

TEST_F(ClipsSequenceTest, TheVadAdeResultStampsTheScoreAndMarksOnlyANewBest) {
    for (bool best : {true, false}) {
        SCOPED_TRACE(best ? "a new best" : "equal to the best");
        // 20 + 15 makes 35. Against a best of 30 that is new; against 35 it is a tie, which must
        // not show the mark. Either way the stored best ends at 35, and 35 falls in the band of
        // stamp frame 2.
        sm()->vadAdeTicketHassyaScore = 20;
        sm()->vadAdeTicketMergeScore = 15;
        sm()->vadAdeTicketHiScore = best ? 30 : 35;
        auto* r = scene()->openStaged(scene()->vadAdeTicketScoreEnsyutsu, marker());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(textOf(r, "scoreWaku/scoreText"), "35pt");
        EXPECT_EQ(textOf(r, "hassyaMergeScoreWaku/hassyaMergeScoreText"), "20\r15");
        EXPECT_EQ(stagewalk::find(r, "scoreWaku/newMC")->visible(), best);
        EXPECT_EQ(sm()->vadAdeTicketHiScore, 35);
        EXPECT_EQ(dynamic_cast<rt::Clip*>(stagewalk::find(r, "stamp"))->currentFrame(), 2);
        // Still short of the open stop, so the buttons must not react yet.
        ASSERT_GT(stepUntil([&] { return r->currentFrame() == 89; }), 0);
        EXPECT_FALSE(live(r, "shareButton"));
        ASSERT_GT(
            stepUntil([&] { return r->currentFrame() == VadAdeTicketScoreEnsyutsu::OPEN_STOP; }),
            0);
        EXPECT_TRUE(live(r, "shareButton"));
        EXPECT_TRUE(live(r, "closeButton"));
        if (best) shootStage("sequence_vadade_result");
        stagewalk::tap(stagewalk::find(r, "closeButton"));
        ASSERT_GT(stepUntil([&] { return !scene()->vadAdeTicketScoreEnsyutsu; }), 0);
    }
}

TEST_F(ClipsSequenceTest, TheMiniGameResultPaysTheGameAndBringsItsPrizeAsItCloses) {
    for (bool oil : {false, true}) {
        SCOPED_TRACE(oil ? "with the oil" : "without");
        // 250 + 50 lands exactly on 300, which earns kind 1, moves the next prize to 2 and leaves
        // a full 300 points to go.
        sm()->miniGameRuikeiScore = 250;
        sm()->miniGameNextHousyuu = 1;
        sm()->miniGameScore = 50;
        sm()->oilTime = oil ? 100 : 0;
        sm()->spec = oil ? 400 : 40;  // the oil makes the pot's income tenfold
        // Taken directly before the open with no step in between, so the pot's running income
        // cannot mix into the difference.
        const double money = sm()->money;
        lines.clear();
        auto* r = scene()->openStaged(scene()->miniGameResultEnsyutsu, marker());
        ASSERT_NE(r, nullptr);
        // Both passes expect 40 × 50 × 60 = 120000. With the oil running spec is 400, so paying
        // from it unchanged would give 1200000; the oil must not raise the game's pay.
        EXPECT_DOUBLE_EQ(sm()->money - money, 40.0 * 50 * 60);
        EXPECT_EQ(sm()->miniGameRuikeiScore, 300);
        EXPECT_EQ(sm()->miniGameNextHousyuu, 2);
        EXPECT_TRUE(r->earnedPrize());
        EXPECT_EQ(textOf(r, "scoreWaku/scoreText"), "スコア\u300050pt");
        EXPECT_EQ(textOf(r, "housyuuWaku/ruikeiScoreText"), "300pt");
        EXPECT_EQ(textOf(r, "housyuuWaku/nextHousyuuText"),
                  MiniGameResultEnsyutsu::housyuuName(2) + "\rあと300pt");
        ASSERT_GT(stepUntil([&] { return r->currentFrame() == MiniGameResultEnsyutsu::OPEN_STOP; }),
                  0);
        if (!oil) shootStage("sequence_mini_game_result");
        // The prize was settled at the open, yet its popup must wait until the result is closed.
        EXPECT_FALSE(scene()->popups().has<MiniGameHousyuuPop>());
        stagewalk::tap(stagewalk::find(r, "closeButton"));
        ASSERT_GT(stepUntil([&] { return !scene()->miniGameResultEnsyutsu; }), 0);
        // The prize came up one frame before the result's end (what it pays is its own test).
        auto prize = scene()->popups().held<MiniGameHousyuuPop>();
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->getKind(), 1);
        step(12);
        stagewalk::tap(prize->control("closeButton"));
        // Without this wait the second pass could find the first pass's popup and take it for its
        // own.
        ASSERT_GT(stepUntil([&] { return !scene()->popups().has<MiniGameHousyuuPop>(); }), 0);
    }
}

TEST_F(ClipsSequenceTest, TheCertificateTypesItsTextThenTheDateThenWaitsForItsClose) {
    auto* c = scene()->openStaged(scene()->completeEnsyutsu, marker());
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(root->adManager->isShownFooter());
    auto* typed = dynamic_cast<rt::TextField*>(stagewalk::find(c, "completeText"));
    ASSERT_GT(stepUntil([&] { return c->currentFrame() == CompleteEnsyutsu::TYPE_FRAME; }), 0);
    EXPECT_EQ(typed->text(), "");
    EXPECT_EQ(root->soundMaster->sm->currentBGM, "bgm_complete");
    // Two frames a character: after 20 frames ten characters stand.
    step(20);
    std::size_t characters = 0;
    // Counts characters in UTF-8 text by skipping continuation bytes, those whose top two bits are
    // 10. A kana such as あ takes three bytes and counts once.
    for (unsigned char ch : typed->text()) characters += (ch & 0xC0) != 0x80;
    EXPECT_NEAR(static_cast<double>(characters), 10, 1);
    // The playhead rests on this frame while the text grows; the typing runs on its own count.
    EXPECT_EQ(c->currentFrame(), CompleteEnsyutsu::TYPED_WAIT_FRAME);
    ASSERT_GT(stepUntil([&] { return stagewalk::find(c, "dayText")->visible(); }, 600), 0);
    EXPECT_EQ(c->currentFrame(), CompleteEnsyutsu::TYPED_WAIT_FRAME);
    EXPECT_EQ(textOf(c, "dayText"), CompleteEnsyutsu::dateText(rt::Clock::wallMs()));
    // Each line is searched for separately, so the check does not depend on how the lines are
    // joined.
    for (const std::string& line : CompleteEnsyutsu::certificateLines())
        EXPECT_NE(typed->text().find(line), std::string::npos) << line;
    // Both waits count from the same moment. The date appeared at DATE_WAIT, so the frames left
    // until the clip plays on are the difference of the two.
    EXPECT_EQ(stepUntil([&] { return c->currentFrame() > CompleteEnsyutsu::TYPED_WAIT_FRAME; }),
              CompleteEnsyutsu::PLAY_ON_WAIT - CompleteEnsyutsu::DATE_WAIT);
    ASSERT_GT(stepUntil([&] { return c->currentFrame() == CompleteEnsyutsu::OPEN_STOP; }), 0);
    // Ten more frames on the last frame show that the certificate does not close by itself.
    step(10);
    EXPECT_EQ(c->stat, 1) << "the last frame waits for the close button";
    EXPECT_TRUE(live(c, "closeButton"));
    EXPECT_TRUE(live(c, "shareButton"));
    shootStage("sequence_complete");
    // Kept only to compare addresses. The old scene may be destroyed during the loop, so this
    // pointer must not be followed afterwards.
    MainScene* before = scene();
    stagewalk::tap(stagewalk::find(c, "closeButton"));
    // scene() can be null while one scene gives way to the next, so the loop waits for one that is
    // neither null nor the old one, for at most 400 frames.
    for (int i = 0; i < 400 && (!scene() || scene() == before); ++i) step();
    ASSERT_NE(scene(), nullptr);
    EXPECT_NE(scene(), before) << "a new main scene";
    // The level in the saved data matches the live one, so progress has been written by the time
    // the new scene stands.
    EXPECT_EQ(root->so->data.get("tenpuraMaxLevel").toInt(), sm()->tenpuraMaxLevel);
}
