// Missions played in the real game from a save at record 6: the boards fill from drops, full
// sets leave by UFO with the flag counting the sets left, a completed mission pays its reward
// through the clear, the confirmation and the reward popup, and the boost's end starts the next
// mission. The radish mission counts the gifts the mascot's take reports; the combo mission
// counts the merges of one chain reaction.
#include "clips/BoostKonaAnimation.h"
#include "clips/BoostTenkasuAnimation.h"
#include "clips/BoostTicketAnimation.h"
#include "clips/MissionAmiMC.h"
#include "clips/MissionClearEnsyutsu.h"
#include "clips/MissionComboMC.h"
#include "clips/MissionNoneMC.h"
#include "clips/MissionSetCompleteMC.h"
#include "clips/MissionTeisyokuMC.h"
#include "clips/MissionTendonMC.h"
#include "clips/MissionZadizozirMC.h"
#include "clips/NewTenpuraEnsyutsu.h"
#include "clips/TutorialYubi3.h"
#include "runtime/display/TextField.h"
#include "screens/GohoubiUsePop.h"
#include "support/MissionFixture.h"
#include "support/StageShots.h"

namespace {
class SceneMissionPlayTest : public MissionFixture {
  protected:
    std::string signText(const std::string& name) {
        auto* t = dynamic_cast<rt::TextField*>(scene()->missionKanban->getChildByName(name));
        return t ? t->text() : "(none)";
    }
    // The levels the copy carried off by the UFO holds in its places.
    std::vector<int> copyLevels(MissionSetCompleteMC* clip) {
        std::vector<int> out;
        if (auto* board = dynamic_cast<MissionBoard*>(clip->getChildByName("missionTendonMC"))) {
            for (Tenpura* p : board->slotPieces()) out.push_back(p->visible() ? p->level : 0);
        } else if (auto* b =
                       dynamic_cast<MissionBoard*>(clip->getChildByName("missionTeisyokuMC"))) {
            for (Tenpura* p : b->slotPieces()) out.push_back(p->visible() ? p->level : 0);
        } else if (auto* a = dynamic_cast<MissionBoard*>(clip->getChildByName("missionAmiMC"))) {
            for (Tenpura* p : a->slotPieces()) out.push_back(p->visible() ? p->level : 0);
        } else if (auto* dishes = clip->getChildByName("missionSushiDish")) {
            for (int i = 0; i < 6; ++i) {
                auto* p = dynamic_cast<Tenpura*>(
                    stagewalk::find(dishes, "dish" + std::to_string(i) + "/mc/tenpura"));
                out.push_back(p && p->visible() ? p->level : 0);
            }
        }
        return out;
    }
    // The boost clip runs to its end (the tenkasu bowl takes a piece first); the next mission
    // has started then.
    void playBoostOut() {
        MainScene* s = scene();
        if (s->boostTenkasuAnimation) {
            ASSERT_GT(stepUntil([&] { return s->boostTenkasuAnimation->acceptsDrop(); }), 0);
            dropOn(2, stagePoint(s->boostTenkasuAnimation->mc));
        }
        ASSERT_GT(stepUntil([&] {
                      return !s->boostKonaAnimation && !s->boostTenkasuAnimation &&
                             !s->boostTicketAnimation;
                  }),
                  0);
    }
};

struct BoardCase {
    int kind;
    int slots;
    int sets;
};
}  // namespace

TEST_F(SceneMissionPlayTest, EachBoardFillsSetBySetLeavesByUfoAndPaysItsRewardOnce) {
    const BoardCase cases[] = {
        {SM::MISSION_TYPE_SUSHI, 6, 2},
        {SM::MISSION_TYPE_TENDON, 4, 3},
        {SM::MISSION_TYPE_TEISYOKU, 4, 3},
        {SM::MISSION_TYPE_AMI, 4, 3},
    };
    const std::vector<int> targets = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.kind);
        startFrom([&](SM& s) {
            s.missionType = c.kind;
            s.missionSushiTargetTenpuraLevels = targets;
            s.missionTendonTargetTenpuraLevels = targets;
            s.missionTeisyokuTargetTenpuraLevels = targets;
            s.missionAmiTargetTenpuraLevels = targets;
            s.missionCompleteNum = 0;
            s.missionSetCompleteNum = 0;
        });
        MainScene* s = scene();
        waitForBoard();
        ASSERT_NE(s->missionBoard(), nullptr);
        ASSERT_EQ(static_cast<int>(slots().size()), c.slots);
        EXPECT_TRUE(s->missionKanban->visible());
        EXPECT_EQ(signText("missionSetText"), "あと" + std::to_string(c.sets) + "セット");
        if (c.kind == SM::MISSION_TYPE_TENDON) shootStage("mission_board_tendon");
        for (int set = 0; set < c.sets; ++set) {
            SCOPED_TRACE(set);
            for (int i = 0; i < c.slots; ++i) {
                fillSlot(i, targets[set * c.slots + i]);
                EXPECT_EQ(slots()[i]->level, targets[set * c.slots + i]) << "slot " << i;
                // The last piece fills the board, which leaves in the same frame.
                if (i + 1 < c.slots) {
                    EXPECT_TRUE(slots()[i]->visible()) << "slot " << i;
                }
            }
            EXPECT_EQ(s->getTenpuraNum(), 0) << "every piece went onto the board";
            // The full set leaves by UFO with a copy of the board holding the pieces.
            MissionSetCompleteMC* away = s->missionSetCompleteClip();
            ASSERT_NE(away, nullptr);
            EXPECT_EQ(sm()->missionSetCompleteNum, set + 1);
            const std::vector<int> carried(targets.begin() + set * c.slots,
                                           targets.begin() + (set + 1) * c.slots);
            EXPECT_EQ(copyLevels(away), carried);
            for (Tenpura* p : slots()) EXPECT_FALSE(p->visible());
            if (set == 0) {
                step(40);
                if (c.kind == SM::MISSION_TYPE_SUSHI) shootStage("mission_ufo_leaving");
            }
            ASSERT_GT(stepUntil([&] { return !s->missionSetCompleteClip(); }, 200), 0);
            if (set + 1 < c.sets) {
                EXPECT_EQ(setsLeftOnFlag(), c.sets - set - 1);
                EXPECT_FALSE(s->missionCompleteFlg);
                EXPECT_EQ(signText("missionSetText"),
                          "あと" + std::to_string(c.sets - set - 1) + "セット");
                waitForBoard();
            }
        }
        // The last set completes the mission once, saved at once, and the reward follows.
        EXPECT_TRUE(s->missionCompleteFlg);
        EXPECT_EQ(sm()->missionCompleteNum, 1);
        EXPECT_EQ(signText("missionSetText"), "あと0セット");
        EXPECT_EQ(root->so->data.get("missionCompleteNum").toInt(), 1);
        EXPECT_EQ(sm()->boostKonaTime + sm()->boostTicketTime + sm()->boostTenkasuFlg > 0, true);
        ASSERT_NE(s->missionClearEnsyutsu, nullptr);
        const int boostType = s->missionClearEnsyutsu->getBoostType();
        takeReward();
        ASSERT_TRUE(s->boostKonaAnimation || s->boostTenkasuAnimation || s->boostTicketAnimation);
        playBoostOut();
        // The next mission: another kind, unless the tenkasu drop drew first.
        EXPECT_FALSE(s->missionCompleteFlg);
        EXPECT_GE(sm()->missionType, SM::MISSION_TYPE_SUSHI);
        if (boostType != SM::BOOST_TYPE_TENKASU) {
            EXPECT_NE(sm()->missionType, c.kind);
        }
        EXPECT_EQ(sm()->missionCompleteNum, 1);
    }
}

TEST_F(SceneMissionPlayTest, TheRadishMissionCountsGiftsOfItsLevelsAndAGiftGivenBackIsWantedAgain) {
    startFrom([](SM& s) {
        s.missionType = SM::MISSION_TYPE_ZADIZOZIR;
        s.missionZadizozirTargetTenpuraLevels = {3, 4};
        s.missionZadizozirTargetCount = 2;
    });
    MainScene* s = scene();
    waitForBoard();
    ASSERT_NE(s->missionBoardOf<MissionZadizozirMC>(), nullptr);
    EXPECT_EQ(signText("missionSetText"), "あと2コ");
    EXPECT_TRUE(s->missionKanban->getChildByName("zadizozir")->visible());
    // The mascot's take reports each gift: other levels do not count.
    s->missionZadizozirGift(5);
    EXPECT_EQ(sm()->missionZadizozirTargetCount, 2);
    EXPECT_EQ(sm()->missionZadizozirCancelAddFlg, 0);
    s->missionZadizozirGiveBack();  // giving back a gift that did not count changes nothing
    EXPECT_EQ(sm()->missionZadizozirTargetCount, 2);
    s->missionZadizozirGift(3);
    EXPECT_EQ(sm()->missionZadizozirTargetCount, 1);
    EXPECT_EQ(signText("missionSetText"), "あと1コ");
    // The last one completes it; given back, it is wanted again, and given again it does not
    // complete the mission a second time.
    s->missionZadizozirGift(4);
    EXPECT_TRUE(s->missionCompleteFlg);
    EXPECT_EQ(signText("missionSetText"), "あと0コ");
    EXPECT_EQ(sm()->missionCompleteNum, 1);
    s->missionZadizozirGiveBack();
    EXPECT_EQ(sm()->missionZadizozirTargetCount, 1);
    s->missionZadizozirGift(4);
    EXPECT_EQ(sm()->missionCompleteNum, 1);
    ASSERT_NE(s->missionClearEnsyutsu, nullptr);
    takeReward();
    playBoostOut();
    EXPECT_FALSE(s->missionCompleteFlg);
}

TEST_F(SceneMissionPlayTest, TheComboMissionTakesOneChainOfItsLengthNotTwoShortOnes) {
    startFrom([](SM& s) {
        s.missionType = SM::MISSION_TYPE_COMBO;
        s.missionComboTargetCount = 5;
    });
    MainScene* s = scene();
    waitForBoard();
    ASSERT_NE(s->missionBoardOf<MissionComboMC>(), nullptr);
    EXPECT_EQ(signText("missionSetText"), "5コンボしよう");
    chain({1, 2, 3});  // three merges
    EXPECT_EQ(sm()->maxCombo, 3);
    chain({1, 2, 3});
    EXPECT_FALSE(s->missionCompleteFlg) << "two chains of three are not a combo of five";
    chain({1, 2, 3, 4, 5});
    EXPECT_EQ(sm()->maxCombo, 5);
    EXPECT_TRUE(s->missionCompleteFlg);
    EXPECT_EQ(sm()->missionCompleteNum, 1);
}

TEST_F(SceneMissionPlayTest, TheFirstMissionStartsWithItsTutorialOnceTheRecordSixCardCloses) {
    tutorialsSeen &= ~SM::TUTORIAL_MISSION;
    startFrom([](SM& s) {
        s.tenpuraMaxLevel = 5;
        s.tutorialFlg &= ~SM::TUTORIAL_MISSION;
        s.missionType = SM::MISSION_TYPE_NONE;
    });
    MainScene* s = scene();
    step(10);
    EXPECT_FALSE(s->missionKanban->visible()) << "no stale board before the first mission";
    EXPECT_NE(s->missionBoardOf<MissionNoneMC>(), nullptr);
    EXPECT_EQ(sm()->missionType, SM::MISSION_TYPE_NONE);

    // The record 6 card: the script waits for it to come and go.
    sm()->tenpuraMaxLevel = 6;
    auto* card = s->openStaged(s->newTenpuraEnsyutsu, s->layerEnsyutsuDummy, 6);
    ASSERT_NE(card, nullptr);
    ASSERT_GT(stepUntil([&] { return card->currentFrame() == card->frames().openStop; }), 0);
    EXPECT_EQ(sm()->missionType, SM::MISSION_TYPE_NONE) << "nothing while the card shows";
    EXPECT_EQ(s->tutorialMessage, nullptr);
    card->onButtonFlg |= NewTenpuraEnsyutsu::BTN_CLOSE;
    ASSERT_GT(stepUntil([&] { return !s->newTenpuraEnsyutsu; }), 0);
    step(2);
    EXPECT_GE(sm()->missionType, SM::MISSION_TYPE_SUSHI);
    EXPECT_TRUE(s->missionKanban->visible());
    ASSERT_NE(s->missionHata, nullptr);
    EXPECT_EQ(s->missionHata->mc->currentFrame(), MissionHata::MC_NEW_MISSION);
    EXPECT_EQ(s->missionBoardOf<MissionNoneMC>(), nullptr);
    EXPECT_NE(s->missionBoard(), nullptr);
    ASSERT_NE(s->tutorialMessage, nullptr);
    // The sign stands in the sequence band just behind the window, fading in, and takes no
    // touch meanwhile.
    ASSERT_EQ(s->missionKanban->parent(), s);
    EXPECT_EQ(s->getChildIndex(s->tutorialMessage.get()), s->getChildIndex(s->missionKanban) + 1);
    EXPECT_EQ(s->getChildIndex(s->layerEnsyutsuDummy), s->getChildIndex(s->missionKanban) + 2);
    EXPECT_LT(s->missionKanban->alpha(), 1);
    EXPECT_FALSE(s->missionKanban->mouseEnabled());
    step(12);
    EXPECT_DOUBLE_EQ(s->missionKanban->alpha(), 1);

    // Rows 82 to 86, then 89 with the finger on the sign, then 90; the next tap ends it.
    for (int tap = 0; tap < 6; ++tap) ASSERT_TRUE(tapTutorial()) << tap;
    EXPECT_EQ(sm()->tutorialMissionEvent, 15);
    EXPECT_NE(s->tutorialYubi3, nullptr);
    ASSERT_TRUE(tapTutorial());
    EXPECT_FALSE(sm()->tutorialFlg & SM::TUTORIAL_MISSION);
    const int mission = sm()->missionType;
    ASSERT_TRUE(tapTutorial());
    ASSERT_GT(stepUntil([&] { return scene() && scene() != s; }), 0) << "the scene is rebuilt";
    step(30);
    EXPECT_TRUE(sm()->tutorialFlg & SM::TUTORIAL_MISSION);
    EXPECT_EQ(sm()->tutorialMissionEvent, 0);
    EXPECT_EQ(sm()->missionType, mission);
    EXPECT_EQ(root->so->data.get("missionType").toInt(), mission);
    EXPECT_EQ(root->so->data.get("tutorialFlg").toInt() & SM::TUTORIAL_MISSION,
              SM::TUTORIAL_MISSION);
    EXPECT_TRUE(scene()->missionKanban->visible());
    EXPECT_EQ(scene()->tutorialMessage, nullptr);
}
