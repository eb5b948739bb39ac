// The art of the missions, the boosts, the auto-merge light and their popups: every symbol the
// code names with its frames and parts, the boards' own stops, the copies the UFO carries, the
// UFO's tag and badge, and the flag's digits.
#include <gtest/gtest.h>

#include "clips/MissionAmiMC.h"
#include "clips/MissionComboMC.h"
#include "clips/MissionHata.h"
#include "clips/MissionNoneMC.h"
#include "clips/MissionSetCompleteUFO.h"
#include "clips/MissionSushiMC.h"
#include "clips/MissionTeisyokuMC.h"
#include "clips/MissionTendonMC.h"
#include "clips/MissionZadizozirMC.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/platform/Paths.h"
#include "scene/MainScene.h"
#include "support/MainSceneFixture.h"
#include "support/StageWalk.h"

namespace {
// One row of the art check: a library symbol, the length its timeline must have, and the parts
// that must exist below it. A part is a dotted path from the symbol's own clip, so
// "dish.dish0.mc.tenpura" also needs every clip on the way.
struct Need {
    const char* symbol;
    int frames;  // 0: any
    std::vector<const char*> parts;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid. For
// repeated parts the rows name the first and the last, such as dish0 and dish5.
const std::vector<Need>& needs() {
    static const std::vector<Need> v = {
        {"MissionNoneMC", 0, {}},
        {"MissionSushiMC",
         0,
         {"base", "dish.dish0.mc.tenpura", "dish.dish0.mc.dishTenpura", "dish.dish0.mc.hikariUe",
          "dish.dish5.mc.tenpura", "dish.dish5.mc.dishTenpura", "dish.dish5.mc.hikariUe"}},
        {"MissionSushiDish", 20, {"mc"}},
        {"MissionTendonMC", 35, {"donburi.mc.tenpura0", "donburi.mc.tenpura3"}},
        {"MissionTeisyokuMC", 35, {"dish.mc.tenpura0", "dish.mc.tenpura3"}},
        {"MissionAmiMC", 0, {"tenpura0", "tenpura3", "hikari0", "hikari3"}},
        {"MissionZadizozirMC", 18, {}},
        {"MissionComboMC", 18, {}},
        {"MissionSushiSetCompleteMC", 113, {"missionSushiDish.dish0.mc.tenpura", "ufo"}},
        {"MissionTendonSetCompleteMC", 113, {"missionTendonMC.donburi.mc.tenpura0", "ufo"}},
        {"MissionTeisyokuSetCompleteMC", 113, {"missionTeisyokuMC.dish.mc.tenpura0", "ufo"}},
        {"MissionAmiSetCompleteMC", 113, {"missionAmiMC.tenpura0", "ufo"}},
        {"MissionSetCompleteUFO", 0, {"tag.setCompleteNumText", "kiribanMC"}},
        {"MissionKiribanMC", 5, {}},
        {"MissionHata", 114, {"mc"}},
        {"MissionHataMC", 3, {}},
        {"MissionHataSuuji", 10, {}},
        {"MissionPop",
         20,
         {"mc.closeButton.dummy", "mc.missionChangeButton.dummy", "mc.tenpura.mc.tenpura0",
          "mc.tenpura.mc.tenpura3", "mc.tenpura.mc.comboText", "mc.missionText",
          "mc.missionSetText", "mc.zadizozir"}},
        {"MissionPopTenpura", 6, {}},
        {"MissionChangeKakuninPop", 20, {"mc.yesButton.dummy", "mc.noButton.dummy"}},
        {"GohoubiUsePop", 20, {"mc.useButton.dummy"}},
        {"GohoubiUsePopMC", 3, {}},
        {"ZadizozirPresentPop",
         20,
         {"mc.closeButton.dummy", "mc.zadizozirPresent", "mc.zadizozirPresentText"}},
        {"ZadizozirPresentPicture", 5, {}},
        {"BoostKonaAnimation", 24, {"mc"}},
        {"BoostTicketAnimation", 24, {"mc"}},
        {"BoostTenkasuAnimation", 24, {"haikei", "mc.tenpura", "mc.fukidashi"}},
        {"TenpuraAutoMergeMC", 105, {}},
    };
    return v;
}

using ClipsMissionArtTest = MainSceneFixture;
}  // namespace

TEST_F(ClipsMissionArtTest, EverySymbolTheMissionsAndBoostsNameIsThereWithItsParts) {
    for (const Need& n : needs()) {
        SCOPED_TRACE(n.symbol);
        auto c = rt::Library::get().createAs<rt::Clip>(n.symbol);
        // A missing symbol ends the whole test here, so the rows after it are not looked at in
        // that run.
        ASSERT_NE(c, nullptr);
        if (n.frames) {
            EXPECT_EQ(c->totalFrames(), n.frames);
        }
        for (const char* p : n.parts) EXPECT_NE(stagewalk::find(c.get(), p), nullptr) << p;
    }
    // The inner animations reach the frames the boosts cue on; the bowl's stops before 74.
    for (auto [symbol, least] : {std::pair{"BoostKonaMC", 74}, std::pair{"BoostTicketMC", 74},
                                 std::pair{"BoostTenkasuMC", 98}}) {
        auto c = rt::Library::get().createAs<rt::Clip>(symbol);
        ASSERT_NE(c, nullptr) << symbol;
        // Only a lower bound: the cue frame has to be reachable, and a longer timeline does no
        // harm.
        EXPECT_GE(c->totalFrames(), least) << symbol;
    }
    auto bowl = rt::Library::get().createAs<rt::Clip>("BoostTenkasuMC");
    // From frame 3, 80 steps would run well past 74, so staying below it proves that the clip has
    // a stop of its own.
    bowl->gotoAndPlay(3);
    for (int i = 0; i < 80; ++i) step();
    EXPECT_LT(bowl->currentFrame(), 74) << "it waits before the raise";
}

TEST_F(ClipsMissionArtTest, BoardsRestAtTwoAndStopAtTheirLastAndTheNetRunsOnce) {
    // The shared pointer keeps each board alive for its turn in the loop; last is the frame where
    // its timeline must end up.
    struct Case {
        std::shared_ptr<MissionBoard> board;
        int last;
    } cases[] = {
        {rt::make<MissionTendonMC>(), 35},    {rt::make<MissionTeisyokuMC>(), 35},
        {rt::make<MissionZadizozirMC>(), 18}, {rt::make<MissionComboMC>(), 18},
        {rt::make<MissionAmiMC>(), 15},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.board->name());
        EXPECT_FALSE(c.board->visible()) << "built hidden";
        EXPECT_FALSE(c.board->mouseEnabled()) << "nothing on a board is picked up";
        // 15 is the net's last frame, which singles it out in this table: the other boards must
        // rest at frame 2, while for the net only the end is checked.
        if (c.last != 15) {
            EXPECT_EQ(c.board->currentFrame(), 2);
        }
        c.board->gotoAndPlay(3);
        // The longest board needs 32 frames from 3 to 35, so 60 also show that it stays at its
        // last frame and does not start over.
        for (int i = 0; i < 60; ++i) step();
        EXPECT_EQ(c.board->currentFrame(), c.last);
        c.board->_delete();
        c.board->_delete();  // a second release does nothing
        EXPECT_EQ(c.board->numChildren(), 0);
    }
}

TEST_F(ClipsMissionArtTest, TheUfoTagCountsTheSetsAndItsBadgeMarksTheMilestones) {
    // Set count and badge frame, where 0 means no badge. The neighbours 99, 101 and 778 show that
    // only the exact number counts, not having passed it.
    const std::pair<int, int> cases[] = {{1, 0},   {99, 0},  {100, 1}, {101, 0}, {200, 2},
                                         {500, 3}, {777, 4}, {778, 0}, {1000, 5}};
    for (auto [sets, frame] : cases) {
        // Set before the clip is created, because the UFO takes the count while it is built; each
        // case therefore makes a new one.
        sm()->missionSetCompleteNum = sets;
        auto ufo = rt::Library::get().createAs<MissionSetCompleteUFO>("MissionSetCompleteUFO");
        ASSERT_NE(ufo, nullptr);
        auto* tag =
            dynamic_cast<rt::TextField*>(stagewalk::find(ufo.get(), "tag/setCompleteNumText"));
        EXPECT_EQ(tag->text(), std::to_string(sets) + "セット");
        auto* badge = dynamic_cast<rt::Clip*>(ufo->getChildByName("kiribanMC"));
        EXPECT_EQ(badge->visible(), frame > 0) << sets;
        // A hidden badge may stand at any frame, so its frame is compared only when it shows.
        if (frame > 0) {
            EXPECT_EQ(badge->currentFrame(), frame) << sets;
        }
        EXPECT_FALSE(ufo->mouseEnabled());
    }
}

TEST_F(ClipsMissionArtTest, TheFlagShowsANewMissionOrTheSetsLeft) {
    auto flag = rt::make<MissionHata>();
    flag->_start(scene());
    EXPECT_DOUBLE_EQ(flag->y(), MissionHata::Y);
    flag->showNewMission();
    EXPECT_EQ(flag->mc->currentFrame(), MissionHata::MC_NEW_MISSION);
    for (int left : {1, 2}) {
        flag->showSetsLeft(left);
        EXPECT_EQ(flag->mc->currentFrame(), MissionHata::MC_NEXT_SET);
        // Frame 1 is the digit 0, so 1 set left shows frame 2 and 2 sets left show frame 3; the
        // ten frames cover 0 to 9.
        EXPECT_EQ(flag->mc->child<rt::Clip>("suuji")->currentFrame(), left + 1);
    }
    int steps = 0;
    // This flag was made by the test, so its play_loop is called by hand once a frame. The limit
    // of 200 keeps the loop finite should stat never reach 0; the 114 frames fit well within it.
    while (flag->stat > 0 && steps++ < 200) {
        flag->play_loop();
        step();
    }
    EXPECT_EQ(flag->currentFrame(), 114);
    EXPECT_FALSE(flag->visible());
    flag->_delete();
}
