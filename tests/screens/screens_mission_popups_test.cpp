// The mission popup, the change confirmation, the reward-use popup and the radish's present
// notice, opened and answered through their controls in the real game.
#include "clips/BoostKonaAnimation.h"
#include "clips/BoostTenkasuAnimation.h"
#include "clips/BoostTicketAnimation.h"
#include "clips/MissionAmiMC.h"
#include "runtime/display/TextField.h"
#include "screens/MissionChangeKakuninPop.h"
#include "screens/MissionPop.h"
#include "screens/ZadizozirPresentPop.h"
#include "state/Tables.h"
#include "support/MissionFixture.h"
#include "support/StageShots.h"
#include "ui/MySound.h"
#include "ui/MySoundManager.h"
#include "ui/SoundMaster.h"

namespace {
// Opens mission and reward popups in the running scene and answers them by tapping their controls.
// A test sets up the saved state through startFrom where it needs a certain mission, waits for the
// board or the boost, then taps the sign or calls the scene's own opener. Frame 11 is where these
// popups rest after opening, and the tests wait for it before pressing buttons. What they check is
// the state, the popup list and the drawing order among the scene's children.
class ScreensMissionPopupsTest : public MissionFixture {
  protected:
    // A path that leads nowhere or to something other than a text field gives "(none)", so the
    // comparison fails with a readable value.
    std::string textIn(rt::DisplayObject* pop, const std::string& path) {
        auto* t = dynamic_cast<rt::TextField*>(stagewalk::find(pop, path));
        return t ? t->text() : "(none)";
    }
    // Taps the mission sign and waits for the popup's opening to end.
    MissionPop* openMissionPop() {
        stagewalk::tap(stagewalk::find(scene(), "missionKanban/dummy"));
        // The popup may not exist yet on the first frames, so get() is tested for null before its
        // frame is read. A negative result means the wait ran out, and the caller gets nullptr to
        // assert on.
        if (stepUntil([&] {
                return scene()->popups().get<MissionPop>() &&
                       scene()->popups().get<MissionPop>()->currentFrame() == 11;
            }) < 0)
            return nullptr;
        return scene()->popups().get<MissionPop>();
    }
    void tapIn(rt::DisplayObject* pop, const std::string& path) {
        stagewalk::tap(stagewalk::find(pop, path));
        // Lets the tap be handled before the caller looks at its effect.
        step(2);
    }
};
}  // namespace

TEST_F(ScreensMissionPopupsTest, TheMissionPopupShowsTheRunningMissionOfEachKind) {
    // One row for each kind of mission. The counts text uses "\r" as its line break, and an empty
    // pictures list means that no pieces are compared.
    struct Case {
        int kind;
        std::string text;
        std::string counts;
        std::vector<int> pictures;
        bool radish;
    } cases[] = {
        {SM::MISSION_TYPE_SUSHI, "皿の絵と同じ天ぷらを乗せよう", "あと\r2セット", {}, false},
        {SM::MISSION_TYPE_TENDON, "コレと同じ天丼をつくろう", "あと\r2セット", {4, 3, 2, 1}, false},
        {SM::MISSION_TYPE_TEISYOKU,
         "コレと同じ定食をつくろう",
         "あと\r2セット",
         {4, 3, 2, 1},
         false},
        {SM::MISSION_TYPE_AMI,
         "コレと同じように天ぷらを乗せよう",
         "あと\r2セット",
         {4, 3, 2, 1},
         false},
        {SM::MISSION_TYPE_ZADIZOZIR, "　　に天ぷらをプレゼントしよう", "あと\r9コ", {5, 2}, true},
        {SM::MISSION_TYPE_COMBO, "連続でコンボしよう", "7\rコンボしよう", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starts the scene anew for each kind. All the target lists are filled each time, and
        // missionType alone decides which one the popup reads.
        startFrom([&](SM& s) {
            s.missionType = c.kind;
            // Twelve to start with for sushi; eight left (two sets) for the others.
            s.missionSushiTargetTenpuraLevels = std::vector<int>(12, 1);
            // A set is four pieces, so eight targets read as two sets. The popup pictures the
            // first four, here 4, 3, 2, 1, and the rest only add to the count.
            s.missionTendonTargetTenpuraLevels = {4, 3, 2, 1, 1, 1, 1, 1};
            s.missionTeisyokuTargetTenpuraLevels = {4, 3, 2, 1, 1, 1, 1, 1};
            s.missionAmiTargetTenpuraLevels = {4, 3, 2, 1, 1, 1, 1, 1};
            s.missionZadizozirTargetTenpuraLevels = {5, 2};
            // The radish's mission counts single pieces from this field, not from the length of
            // its target list: two levels are pictured while nine are still to give.
            s.missionZadizozirTargetCount = 9;
            s.missionComboTargetCount = 7;
        });
        waitForBoard();
        MissionPop* pop = openMissionPop();
        ASSERT_NE(pop, nullptr);
        // The kind's number is also the frame of the picture clip, so renumbering the kinds would
        // show the wrong picture.
        EXPECT_EQ(dynamic_cast<rt::Clip*>(stagewalk::find(pop, "mc/tenpura"))->currentFrame(),
                  c.kind);
        EXPECT_EQ(textIn(pop, "mc/missionText"), c.text);
        EXPECT_EQ(textIn(pop, "mc/missionSetText"), c.counts);
        EXPECT_EQ(stagewalk::find(pop, "mc/zadizozir")->visible(), c.radish);
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            auto* piece = dynamic_cast<Tenpura*>(
                stagewalk::find(pop, "mc/tenpura/mc/tenpura" + std::to_string(i)));
            EXPECT_EQ(piece->level, c.pictures[i]) << i;
        }
        if (c.kind == SM::MISSION_TYPE_COMBO) {
            EXPECT_EQ(textIn(pop, "mc/tenpura/mc/comboText"), "7");
        }
        if (c.kind == SM::MISSION_TYPE_TENDON) shootStage("popup_mission");
        // The popup belongs below the layerPopDummy marker in the drawing order; a lower child
        // index is drawn first.
        EXPECT_LT(scene()->getChildIndex(pop), scene()->getChildIndex(scene()->layerPopDummy));
        tapIn(pop, "mc/closeButton");
        // The popup leaves the list only after its closing has played, and the next case should
        // start without it.
        ASSERT_GT(stepUntil([&] { return !scene()->popups().has<MissionPop>(); }), 0);
    }
}

TEST_F(ScreensMissionPopupsTest, NoKeepsTheMissionAndYesStartsOneOfAnotherKind) {
    startFrom([](SM& s) {
        s.missionType = SM::MISSION_TYPE_AMI;
        // Four targets make one set, enough for a board to be there when the change is made.
        s.missionAmiTargetTenpuraLevels = {1, 2, 3, 4};
    });
    waitForBoard();
    MainScene* s = scene();
    MissionPop* pop = openMissionPop();
    ASSERT_NE(pop, nullptr);
    tapIn(pop, "mc/missionChangeButton");
    ASSERT_TRUE(s->popups().has<MissionChangeKakuninPop>());
    EXPECT_GT(s->getChildIndex(s->popups().get<MissionChangeKakuninPop>()), s->getChildIndex(pop))
        << "the confirmation opens above the mission popup";
    // The confirmation has an opening of its own and is answered only once it rests.
    ASSERT_GT(
        stepUntil([&] { return s->popups().get<MissionChangeKakuninPop>()->currentFrame() == 11; }),
        0);
    shootStage("popup_mission_change");
    // No: only the confirmation closes.
    tapIn(s->popups().get<MissionChangeKakuninPop>(), "mc/noButton");
    ASSERT_GT(stepUntil([&] { return !s->popups().has<MissionChangeKakuninPop>(); }), 0);
    // The same object as before, so "no" neither closed nor rebuilt the mission popup.
    EXPECT_EQ(s->popups().get<MissionPop>(), pop);
    EXPECT_EQ(sm()->missionType, SM::MISSION_TYPE_AMI);
    // Yes: a new mission of another kind, whose board comes in; both popups close.
    tapIn(pop, "mc/missionChangeButton");
    // This is a second confirmation, made after the first was removed, so it is fetched again and
    // may be null at first.
    ASSERT_GT(stepUntil([&] {
                  return s->popups().get<MissionChangeKakuninPop>() &&
                         s->popups().get<MissionChangeKakuninPop>()->currentFrame() == 11;
              }),
              0);
    tapIn(s->popups().get<MissionChangeKakuninPop>(), "mc/yesButton");
    // Any other kind will do, as the test doesn't fix which one is chosen.
    EXPECT_NE(sm()->missionType, SM::MISSION_TYPE_AMI);
    // The old kind's board is already gone when the tap has been handled, without waiting for the
    // popups to close.
    EXPECT_EQ(s->missionBoardOf<MissionAmiMC>(), nullptr);
    MissionBoard* board = s->missionBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->visible());
    ASSERT_NE(s->missionHata, nullptr);
    // Changing must not look like finishing: neither the complete flag nor the number of completed
    // missions may move.
    EXPECT_FALSE(s->missionCompleteFlg);
    EXPECT_EQ(sm()->missionCompleteNum, 0) << "a change pays nothing";
    ASSERT_GT(stepUntil([&] {
                  return !s->popups().has<MissionPop>() &&
                         !s->popups().has<MissionChangeKakuninPop>();
              }),
              0);
}

TEST_F(ScreensMissionPopupsTest, TheSignOpensNothingWhileTheTenkasuBowlWaits) {
    startFrom([](SM& s) {
        s.missionType = SM::MISSION_TYPE_COMBO;
        s.missionComboTargetCount = 5;
        s.boostTenkasuFlg = 1;
    });
    // The flag in the saved state alone has to bring the bowl up at the start; nothing in the test
    // opens it.
    ASSERT_NE(scene()->boostTenkasuAnimation, nullptr);
    // Waits until the bowl takes drops, the state in which the sign has to stay dead.
    ASSERT_GT(stepUntil([&] { return scene()->boostTenkasuAnimation->acceptsDrop(); }), 0);
    stagewalk::tap(stagewalk::find(scene(), "missionKanban/dummy"));
    // A few frames for a popup to turn up, so that its absence means something.
    step(3);
    EXPECT_FALSE(scene()->popups().has<MissionPop>());
}

TEST_F(ScreensMissionPopupsTest, TheRewardPopupShowsItsBoostAndItsButtonStartsIt) {
    // The boosts don't share one place in the drawing order: KONA goes under the boost marker, the
    // other two under the popup marker.
    struct Case {
        int boostType;
        bool underPopups;  // else under the boost marker
    } cases[] = {{SM::BOOST_TYPE_KONA, false},
                 {SM::BOOST_TYPE_TENKASU, true},
                 {SM::BOOST_TYPE_TICKET, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boostType);
        MainScene* s = scene();
        s->openGohoubiUsePop(c.boostType);
        ASSERT_TRUE(s->popups().has<GohoubiUsePop>());
        GohoubiUsePop* pop = s->popups().get<GohoubiUsePop>();
        EXPECT_EQ(pop->getBoostType(), c.boostType);
        // The boost's number picks the frame of the popup's clip, so the numbers and the frames
        // have to stay in step.
        EXPECT_EQ(pop->mc->currentFrame(), c.boostType);
        ASSERT_GT(stepUntil([&] { return pop->currentFrame() == 11; }), 0);
        if (c.boostType == SM::BOOST_TYPE_TENKASU) shootStage("popup_gohoubi_use");
        tapIn(pop, "mc/useButton");
        // Each boost is kept in a member of its own type. The casts bring them to their common
        // base so that one pointer can serve the checks below.
        StagedClip* boost = c.boostType == SM::BOOST_TYPE_KONA
                                ? static_cast<StagedClip*>(s->boostKonaAnimation.get())
                            : c.boostType == SM::BOOST_TYPE_TENKASU
                                ? static_cast<StagedClip*>(s->boostTenkasuAnimation.get())
                                : static_cast<StagedClip*>(s->boostTicketAnimation.get());
        ASSERT_NE(boost, nullptr);
        rt::DisplayObject* marker = c.underPopups ? s->layerPopDummy : s->layerBoostEnsyutsuDummy;
        // Exactly one below the marker: the clip is put in directly under it, with no other child
        // between.
        EXPECT_EQ(s->getChildIndex(boost) + 1, s->getChildIndex(marker));
        ASSERT_GT(stepUntil([&] { return !s->popups().has<GohoubiUsePop>(); }), 0)
            << "it closes with the use";
        // The next use of the same boost replaces a clip still running.
        s->startBoost(c.boostType);
        step();
    }
}

TEST_F(ScreensMissionPopupsTest, ThePresentGivesAnItemResetsTheGiftsAndAnnouncesItOnce) {
    MainScene* s = scene();
    // Any number but 0 would do; it makes the reset below visible.
    sm()->gomiNum = 20;
    // A copy, not a reference, because the present changes the list and the old counts are
    // compared afterwards.
    const auto items = sm()->itemVec;
    lines.clear();
    const int item = s->zadizozirPresent();
    // Fatal bounds, since the number is used as an index into both item lists right after.
    ASSERT_GE(item, 1);
    ASSERT_LE(item, 4) << "the auto-merge light is never a present";
    EXPECT_EQ(sm()->itemVec[item], items[item] + 1);
    EXPECT_EQ(sm()->gomiNum, 0);
    ZadizozirPresentPop* pop = s->popups().get<ZadizozirPresentPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getPresentNo(), item);
    // The item's number is also the frame of the present's picture.
    EXPECT_EQ(dynamic_cast<rt::Clip*>(stagewalk::find(pop, "mc/zadizozirPresent"))->currentFrame(),
              item);
    EXPECT_EQ(textIn(pop, "mc/zadizozirPresentText"),
              root->pro->tables->getItemData(item, 1) + "をもらっタ！！");
    // The fanfare starts on frame 10 of the opening, and only there.
    MySound* fanfare = root->soundMaster->sm->se("se_rankUpKanryouEnsyutsu");
    int starts = 0;
    // Begins with the present state, so a fanfare already sounding wouldn't be counted as a start.
    bool was = fanfare->isPlay();
    ASSERT_GT(stepUntil([&] {
                  const bool now = fanfare->isPlay();
                  // Counts only the change from silent to playing. A sound that goes on over
                  // several frames is one start, and it has to fall on SOUND_FRAME, just before
                  // the opening rests at 11.
                  if (now && !was) {
                      ++starts;
                      EXPECT_EQ(pop->currentFrame(), ZadizozirPresentPop::SOUND_FRAME);
                  }
                  was = now;
                  return pop->currentFrame() == 11;
              }),
              0);
    step(30);
    EXPECT_EQ(starts, 1);
    shootStage("popup_zadizozir_present");
    tapIn(pop, "mc/closeButton");
    ASSERT_GT(stepUntil([&] { return !s->popups().has<ZadizozirPresentPop>(); }), 0);
    EXPECT_EQ(sm()->itemVec[item], items[item] + 1) << "closing changes nothing";
}
