// The art of the sequences, the popups and the small clips: every symbol the code names, with
// the frames and parts it relies on, and the frame scripts of the timeline-only symbols.
#include <gtest/gtest.h>

#include <set>

#include "runtime/display/Clip.h"
#include "runtime/library/Library.h"
#include "runtime/platform/Paths.h"
#include "support/RuntimeFixture.h"
#include "support/StageWalk.h"

namespace {
// One row of the table that ties the code's symbol names to the library's art. The first test
// builds each row's symbol and checks its length and its parts, while the other tests build clips
// by name and run them frame by frame to see where they rest, stop or hide. They all go through
// make(), which needs the library that SetUp loads. When a symbol is renamed, lengthened or loses
// a part, its row has to change together with the code that waits on it.
struct Need {
    const char* symbol;
    // The count is compared exactly, so art that gains or loses a single frame fails until its row
    // is updated. With 0 only the existence of the symbol and its parts is checked.
    int frames;  // 0: any
    // Paths from the symbol's root, with a dot between the names of nested children. An empty list
    // leaves just the symbol and its frame count to check.
    std::vector<const char*> parts;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Need>& needs() {
    // Numbered parts are often given by their ends only: ReshipiPop lists tenpura0 and tenpura5,
    // and ZukanPop lists koumoku1 and koumoku12. A gap between such ends would not be noticed
    // here.
    static const std::vector<Need> v = {
        {"RankUpKanryouEnsyutsu",
         12,
         {"mc.closeButton.dummy", "mc.rectan600.ad", "mc.rankUpMC.nabe.rankSuuji10.mc",
          "mc.rankUpMC.nabe.rankSuuji1.mc", "mc.rankUpMC.nabe.rankUp", "mc.rankUpMC.hashi",
          "mc.rankUpMC.tenkasu_chiru", "mc.rankUpMC.gokou", "mc.rankUpMC.rankUpRankUp",
          "mc.rankWaku.mc.tenpuraStockMaxText1",
          "mc.rankWaku.mc.tenpuraStockMaxMC2.mc.tenpuraStockMaxText2", "mc.rankWaku.mc.yajirushi"}},
        {"RankSuujiFace", 10, {}},
        {"NewTenpuraEnsyutsu",
         16,
         {"mc.tenpura.tenpura", "mc.tenpuraTitle", "mc.tenkasuLeft", "mc.tenkasuRight", "mc.toujou",
          "mc.tenpuraWaku.mc.tenpuraNoMC.tenpuraNoText", "mc.tenpuraWaku.mc.tenpuraNameText",
          "mc.tenpuraWaku.mc.tenpuraSpecMC.tenpuraSpecText", "mc.closeButton.dummy",
          "mc.shareButton.dummy", "mc.rectan600.ad"}},
        {"MissionClearEnsyutsu", 69, {"mc"}},
        {"GohoubiKakuninEnsyutsu", 77, {"mc", "closeButton.dummy", "rectan600.ad"}},
        {"GohoubiKindMC", 3, {}},
        {"VadAdeTicketScoreEnsyutsu",
         106,
         {"hassyaMergeScoreWaku.hassyaMergeScoreText", "scoreWaku.scoreText", "scoreWaku.newMC",
          "stamp", "closeButton.dummy", "shareButton.dummy", "rectan600.ad"}},
        {"VadAdeStamp", 9, {}},
        {"MiniGameResultEnsyutsu",
         105,
         {"scoreWaku.newMC", "scoreWaku.scoreText", "housyuuWaku.housyuuPriceText",
          "housyuuWaku.hiScoreText", "housyuuWaku.ruikeiScoreText", "housyuuWaku.nextHousyuuMC",
          "housyuuWaku.nextHousyuuText", "closeButton.dummy", "shareButton.dummy", "rectan600.ad"}},
        {"MiniGameNextHousyuuMC", 3, {}},
        {"CompleteEnsyutsu",
         228,
         {"dayText", "completeText", "shareButton.dummy", "closeButton.dummy"}},
        {"JissekiMC", 0, {}},
        {"JissekiNoticeMC", 61, {"mc.jissekiMC"}},
        {"KisekaeItem",
         0,
         {"kisekaeItemNameText", "kisekaeItemSoubi", "kisekaeItemMisyoji", "kisekaeButtonWaku",
          "notice", "dummy"}},
        {"KisekaeButtonWaku", 2, {}},
        {"DougaMissPop", 20, {"mc.closeButton.dummy"}},
        {"Zengamen", 0, {"mc_haikei", "mc_adFrame.button_close", "mc_adDummy", "anim_loading"}},
        {"ZengamenFrame", 2, {"button_close"}},
        {"Appjisha",
         0,
         {"mc_haikei", "mc_blackCover", "mc_moji", "mc_in", "button_close", "anim_loading"}},
        {"GachaDougaPop",
         20,
         {"mc.titleText", "mc.mawasuButton.dummy", "mc.dougaButton.dummy", "mc.closeButton.dummy"}},
        {"HouchiBonusPop",
         20,
         {"mc.okButton.dummy", "mc.rewardButton.dummy", "mc.houchiBonusPriceText",
          "mc.rewardPriceText", "mc.nextTenpuraNameText", "mc.nextTenpuraSpecText",
          "mc.nextTenpura", "mc.shiireOKMC", "mc.levelMaxMC"}},
        {"HouchiBonusRewardKanryouPop", 20, {"mc.okButton.dummy", "mc.rewardPriceText"}},
        {"KonaKaifukuPop",
         20,
         {"mc.bowl.dummy", "mc.bowl.awadateki", "mc.dougaButton.dummy", "mc.closeButton.dummy",
          "mc.konaIntervalText", "mc.meterWaku.meter"}},
        {"KonaBowl", 20, {}},
        {"KonaKaifukuDougaKakuninPop", 20, {"mc.dougaButton.dummy", "mc.closeButton.dummy"}},
        {"LinePop", 20, {"mc.lineButton.dummy", "mc.closeButton.dummy"}},
        {"SharePop",
         20,
         {"mc.shareButton.dummy", "mc.closeButton.dummy", "mc.shareText", "mc.pictureMC.picture",
          "mc.pictureMC.picture.tenpura", "mc.pictureMC.picture.jissekiMC"}},
        {"SharePicture", 9, {}},
        {"ReshipiPop",
         20,
         {"mc.plusButton.dummy", "mc.minusButton.dummy", "mc.scrollBar", "mc.scrollCurrentPosition",
          "mc.tenpura0", "mc.tenpura5", "mc.tenpuraLevelMC0.tenpuraLevelText",
          "mc.tenpuraLevelMC5.tenpuraLevelText", "mc.tenpuraLevelHaniMinText",
          "mc.tenpuraLevelHaniMaxText", "mc.nextTenpura", "mc.nextTenpuraLevelMC.tenpuraLevelText",
          "mc.nextTenpuraNameText", "mc.nextTenpuraSpecText", "mc.nextTenpuraBuyButton.dummy",
          "mc.nextTenpuraBuyButton.nextTenpuraPriceText", "mc.levelMaxMC", "mc.closeButton.dummy"}},
        {"ReshipiPlusButton", 2, {}},
        {"ReshipiBuyButton", 2, {}},
        {"NextTenpuraBuyKakuninPop",
         20,
         {"mc.nextTenpuraBuyButton.dummy", "mc.closeButton.dummy", "mc.nextTenpura",
          "mc.nextTenpuraLevelMC.tenpuraLevelText", "mc.nextTenpuraNameText",
          "mc.nextTenpuraSpecText", "mc.nextTenpuraPriceWaku.nextTenpuraPriceText"}},
        {"NextTenpuraBuyKanryouPop",
         20,
         {"mc.closeButton.dummy", "mc.cameraButton.mc.dummy", "mc.ribon", "mc.waku",
          "mc.nextTenpuraNoWaku.mc.nextTenpuraNoText",
          "mc.nextTenpuraNameWaku.mc.nextTenpuraNameText",
          "mc.nextTenpuraNameWaku.mc.nextTenpuraSpecText", "mc.nextTenpuraDish.tenpuraA",
          "mc.nextTenpuraDish.tenpuraB", "mc.crackerLeft", "mc.crackerRight",
          "mc.nextTenpuraSetsumeiWaku.mc.nextTenpuraSetsumeiText",
          "mc.nextTenpuraName2Waku.mc.nextTenpuraName2Text"}},
        {"ZukanPop",
         20,
         {"mc.closeButton.dummy", "mc.nextButton.dummy", "mc.prevButton.dummy",
          "mc.zukanChangeButton.dummy", "mc.jissekiChangeButton.dummy", "mc.koumoku1",
          "mc.koumoku12", "mc.notice", "mc.tenpura1.tenpuraNoText", "mc.tenpura1.tenpura",
          "mc.tenpura12.tenpura"}},
        {"ZukanPopMC", 2, {}},
        {"ZukanTenpuraCell", 2, {}},
        {"ZukanJissekiCell", 0, {"jissekiNoWaku.jissekiNoText", "jissekiMC", "notice"}},
        {"ZukanSyousaiPop",
         20,
         {"mc.closeButton.dummy", "mc.nextButton.dummy", "mc.prevButton.dummy",
          "mc.cameraButton.dummy", "mc.tenpuraChangeABButton.dummy", "mc.tenpuraNoText",
          "mc.tenpuraNameText", "mc.tenpuraSetsumeiText", "mc.tenpura.tenpuraA",
          "mc.tenpura.tenpuraB"}},
        {"JissekiSyousaiPop",
         20,
         {"mc.closeButton.dummy", "mc.nextButton.dummy", "mc.prevButton.dummy",
          "mc.cameraButton.dummy", "mc.dougaButton.dummy", "mc.jissekiNoWaku.jissekiNoText",
          "mc.jissekiNameText", "mc.jissekiSetsumeiText", "mc.jissekiHintText", "mc.jissekiRare",
          "mc.jissekiMC", "mc.zadizozir"}},
        {"JissekiRareMC", 3, {}},
        {"KisekaePop",
         16,
         {"mc.closeButton.dummy", "mc.nextButton.dummy", "mc.prevButton.dummy", "mc.moneyText",
          "mc.zadizozir", "mc.kisekaeList.kisekaeTabButton1.dummy",
          "mc.kisekaeList.kisekaeTabButton2.dummy", "mc.kisekaeList.kisekaeTabButton3.dummy",
          "mc.kisekaeList.pageNoText", "mc.kisekaeList.kisekaeItem1.dummy",
          "mc.kisekaeList.kisekaeItem12.dummy"}},
        {"KisekaeListMC", 3, {}},
        {"KisekaeBuyPop",
         20,
         {"mc.closeButton.dummy", "mc.buyButton.dummy", "mc.kisekaeItem", "mc.kisekaeItemNameText",
          "mc.waku.kisekaeItemPriceText"}},
        {"KisekaeBuyButton", 2, {}},
        {"KisekaeDougaPop",
         20,
         {"mc.closeButton.dummy", "mc.dougaButton.dummy", "mc.kisekaeItem",
          "mc.kisekaeItemNameText"}},
        {"KisekaeKaihouJoukenPop",
         20,
         {"mc.closeButton.dummy", "mc.kisekaeItem", "mc.kisekaeItemNameText",
          "mc.kaihouJoukenText"}},
        {"KanryouDish", 66, {}},
        {"KanryouCracker", 30, {}},
        {"UseVadAde",
         182,
         {"clock.vadAdeTicketTimeText", "ticket", "hikari", "mizu", "kona", "startMC", "haikei"}},
        {"UseAgeZanmai", 106, {"haikei"}},
        {"UseOil", 44, {"haikei"}},
        {"ItemPop",
         20,
         {"mc.useButton1.dummy", "mc.useButton2.dummy", "mc.useButton3.dummy",
          "mc.useButton4.dummy", "mc.useButton5.dummy", "mc.closeButton.dummy",
          "mc.vadAdeTicketText", "mc.ageZanmaiTicketText", "mc.miniGameTicketText", "mc.oilText",
          "mc.autoMergeLightText", "mc.itemNum1Text", "mc.itemNum2Text", "mc.itemNum3Text",
          "mc.itemNum4Text", "mc.itemNum5Text"}},
        {"ItemUseButton", 4, {}},
        {"ItemUseKakuninPop",
         20,
         {"mc.useButton.dummy", "mc.closeButton.dummy", "mc.itemMC", "mc.itemNameText",
          "mc.itemSetsumeiText", "mc.itemNumText", "mc.agePointsMC"}},
        {"ItemMC", 5, {}},
        {"GachaPop",
         20,
         {"mc.mawasuButton.dummy", "mc.closeButton.dummy", "mc.vadAdeTicketText",
          "mc.ageZanmaiTicketText", "mc.miniGameTicketText", "mc.oilText", "mc.autoMergeLightText",
          "mc.tenpuraText", "mc.meterWaku.meter", "mc.meterWaku.gachaIntervalText",
          "mc.fukidashi"}},
        {"GachaLane", 15, {}},
        {"GachaSw", 24, {"ball"}},
        {"GachaKeihinTenpura", 51, {"tenpura"}},
        {"MiniGameMC",
         20,
         {"mc.box0.box.tenpuraHyouji", "mc.box3.box.tenpura7", "mc.con.con", "mc.miniGameZadizozir",
          "mc.tenpuraTamaru1_1.tenpura0", "mc.tenpuraTamaru5_2.tenpura5"}},
        {"MiniGameBox", 96, {"box.tenpuraHyouji", "box.tenpura0", "box.tenpura7"}},
        {"MiniGameStart", 121, {}},
        {"MiniGameEnd", 26, {}},
        {"MiniGameBakuhatsu", 35, {}},
        {"MiniGameBomb", 8, {"mc", "bakuhatsu", "dummy"}},
        {"MiniGameZadizozir", 273, {}},
        {"MiniGameAsobikataPop", 20, {"mc.closeButton.dummy"}},
        {"MiniGameStartPop", 20, {"mc.closeButton.dummy"}},
        {"MiniGameHousyuuPop",
         20,
         {"mc.closeButton.dummy", "mc.housyuuText", "mc.housyuuMC", "mc.housyuuAgePointMC"}},
        {"MiniGameHousyuuMC", 3, {}},
        {"AdAlignGuide", 0, {}},
        {"AdPositionGuide600", 0, {}},
        {"BgAlignGuide", 0, {}},
        {"LightEffect", 22, {}},
        {"FloatingIngredient", 10, {}},
        {"Bubble", 15, {}},
        {"InterAdMC",
         2,
         {"houchiAd.ad_dummy", "houchiAd.close_btn", "houchiAd.mc.tenpura.tenpuraB",
          "houchiAd.mc.messageWaku", "houchiAd.mc.fukidashi.mc.dummy"}},
        {"InterAdHouchiAdMC", 40, {}},
        {"DefaultVideoLoading", 0, {"bg", "popBase", "cancelButton"}},
        {"DefaultVideoLoadingPopBase", 2, {}},
        {"TutorialMessage", 12, {"mc.messageText", "mc.picture.mc", "mc.nextOKImage"}},
        {"TutorialPictures", 17, {}},
        {"TutorialSelectButtonMC", 12, {"yesButton1.dummy", "yesButton2.dummy"}},
        {"TutorialYubi1", 35, {}},
        {"TutorialYubi3", 37, {}},
        {"WhiteOut", 46, {}},
        {"MenuPop",
         20,
         {"mc.closeButton.dummy", "mc.soundNextButton.dummy", "mc.soundPrevButton.dummy",
          "mc.soundOnOffButtonBGM.dummy", "mc.soundOnOffButtonSE.dummy", "mc.asobikataButton.dummy",
          "mc.taniButton.dummy", "mc.reviewButton.dummy", "mc.shareButton.dummy",
          "mc.lineButton.dummy", "mc.epButton.dummy", "mc.bgmNameText", "mc.cdImage"}},
        {"TaniPop", 20, {"mc.closeButton.dummy"}},
        {"AsobikataPop",
         20,
         {"mc.closeButton.dummy", "mc.nextButton.dummy", "mc.prevButton.dummy", "mc.asobikataMC"}},
        {"EpPop",
         20,
         {"mc.openingButton.dummy", "mc.ep1Button.dummy", "mc.ep2Button.dummy",
          "mc.ep3Button.dummy", "mc.ep4Button.dummy", "mc.ep5Button.dummy", "mc.endingButton.dummy",
          "mc.reshipiCompleteButton.dummy", "mc.closeButton.dummy"}},
        {"ReviewPop1",
         20,
         {"mc.reviewButton1.dummy", "mc.reviewButton2.dummy", "mc.reviewButton3.dummy"}},
        {"ReviewPop2", 20, {"mc.reviewButton1.dummy", "mc.reviewButton2.dummy"}},
        {"ReviewPop3", 20, {"mc.closeButton.dummy"}},
        {"LogScene",
         0,
         {"mc.closeButton.dummy", "mc.rewardCpmText", "mc.interCpmText", "mc.rewardNumText",
          "mc.interNumText", "mc.ltvText", "mc.container", "mc.logScrollMask"}},
        {"LogScrollContent", 0, {"skipText", "eventText", "numText"}},
    };
    return v;
}

class ClipsLibraryTest : public RuntimeFixture {
  protected:
    // The base class sets the runtime up before the library is loaded into it. A fatal failure
    // here keeps the test body from running, so no test goes on with an empty library, and the
    // loader's own message is printed as the reason.
    void SetUp() override {
        RuntimeFixture::SetUp();
        std::string err;
        ASSERT_TRUE(rt::Library::get().loadDir(rt::Paths::assetDir() + "/library", &err)) << err;
    }
    // Builds the symbol and puts it on the stage, where frame() moves it on. A symbol that cannot
    // be made comes back as null and is not added, which leaves the failure to the caller. Clips
    // are not taken off again, so those built earlier in a test keep running beside the new one.
    std::shared_ptr<rt::Clip> make(const char* symbol) {
        auto c = rt::Library::get().createAs<rt::Clip>(symbol);
        if (c) rt::Runtime::get().stage().addChild(c);
        return c;
    }
};
}  // namespace

TEST_F(ClipsLibraryTest, EverySymbolTheSequencesAndPopupsNameIsThereWithItsParts) {
    for (const Need& n : needs()) {
        SCOPED_TRACE(n.symbol);
        auto c = make(n.symbol);
        // Fatal, since the checks below go through the pointer. It ends the whole test, so the
        // rows after a missing symbol are not reached in that run.
        ASSERT_NE(c, nullptr);
        if (n.frames) {
            EXPECT_EQ(c->totalFrames(), n.frames);
        }
        // Not fatal, so one run names every missing part of the symbol. No frame has been run
        // since the build, which means that a part must already be there in the state the clip is
        // built in.
        for (const char* p : n.parts) EXPECT_NE(stagewalk::find(c.get(), p), nullptr) << p;
    }
}

TEST_F(ClipsLibraryTest, ChainedSubClipsRestAtTwoAndStopAtTheirLast) {
    // These are the clips that wait inside a larger sequence until they are told to play. Frame 2
    // is their waiting place and frame 3 the start of their movement.
    for (const char* s : {"RankSuuji", "RankUpNabe", "RankUpHashi", "RankUpLabel", "RankUpTitle",
                          "RankUpTenkasuChiru", "RankWaku", "RankUpArrow", "RankUpStockMax2",
                          "NewTenpuraTitle", "NewTenpuraPiece", "NewTenpuraToujou",
                          "NewTenpuraWaku", "SeqShareButtonIn", "MissionClearMC"}) {
        SCOPED_TRACE(s);
        auto c = make(s);
        ASSERT_NE(c, nullptr);
        // Playing starts at 3, so a clip needs at least one frame beyond that for the run to its
        // end to show anything.
        ASSERT_GT(c->totalFrames(), 3);
        EXPECT_EQ(c->currentFrame(), 2);
        // The clip already stands at 2 after the build. Two more frames tell a real stop from a
        // clip that is merely passing through.
        frame(2);
        EXPECT_EQ(c->currentFrame(), 2);
        c->gotoAndPlay(3);
        // From frame 3 a clip of 10 frames needs 7 more to reach its end, and this runs 12. The
        // five spare frames would carry a clip without a stop on its last frame back round to the
        // beginning.
        frame(c->totalFrames() + 2);
        EXPECT_EQ(c->currentFrame(), c->totalFrames());
    }
}

TEST_F(ClipsLibraryTest, TheTimelineOnlySymbolsKeepTheirFrameScripts) {
    // What is expected of a symbol whose behaviour lies in its own frame scripts: how it stands
    // when untouched and, where endFrame is set, how it finishes.
    struct Case {
        const char* symbol;
        int restFrame;     // where it stands after building
        bool shownAtRest;  // visible there
        int endFrame;      // played from 3, it stops here hidden (0: not played)
    };
    const Case cases[] = {
        {"AdAlignGuide", 1, false, 0},        {"AdPositionGuide600", 1, false, 0},
        {"BgAlignGuide", 1, false, 0},        {"LightEffect", 2, true, 22},
        {"FloatingIngredient", 2, false, 10}, {"Bubble", 2, true, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        auto clip = make(c.symbol);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->currentFrame(), c.restFrame);
        EXPECT_EQ(clip->visible(), c.shownAtRest);
        // Three idle frames must change nothing, or the clip would start its effect without being
        // asked.
        frame(3);
        EXPECT_EQ(clip->currentFrame(), c.restFrame) << "it rests";
        // The guides have no run to check; for them it is enough that they stay hidden at rest.
        if (!c.endFrame) continue;
        // Shown by hand before the run, because FloatingIngredient rests hidden. Without this the
        // last check could pass although no script had hidden the clip.
        clip->setVisible(true);
        clip->gotoAndPlay(3);
        // LightEffect needs 19 frames from 3 to 22 and gets 25, so the spare six show that it
        // stays on its last frame.
        frame(c.endFrame + 3);
        EXPECT_EQ(clip->currentFrame(), c.endFrame);
        EXPECT_FALSE(clip->visible());
    }
    // Guides placed in a layout never show.
    auto card = make("RankUpKanryouEnsyutsu");
    for (const char* guide : {"mc.guide", "mc.rectan600.ad", "mc.rectan600.guide"}) {
        rt::DisplayObject* g = stagewalk::find(card.get(), guide);
        // A guide that is absent passes as well, as only a visible one would disturb the picture.
        // For mc.rectan600.ad the table above already demands that it exists.
        EXPECT_TRUE(!g || !g->visible()) << guide;
    }
}

TEST_F(ClipsLibraryTest, TheSlotsTheRadishsAndTheMiniGamesTimelinesStopWhereTheCodeWaits) {
    // A prize: resting hidden at 2; played, it holds at 51 through its flight, then goes back.
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // The joined name is a temporary string, but it lives until the end of this statement, so
        // the pointer is good for the whole call to make().
        auto prize = make(("GachaKeihinItem" + std::to_string(n)).c_str());
        EXPECT_EQ(prize->currentFrame(), 2);
        EXPECT_FALSE(prize->visible());
        // The prize rests hidden, so it is shown first; otherwise the hidden state at the end
        // would prove nothing.
        prize->setVisible(true);
        prize->gotoAndPlay(3);
        // Frame 51 is reached after 48 frames, and the other 12 show that the prize holds there
        // and does not move on by itself.
        frame(60);
        EXPECT_EQ(prize->currentFrame(), 51);
        // Playing from the frame it already holds releases it. The 15 frames that follow are
        // enough for it to get back to 2 and hide.
        prize->gotoAndPlay(51);
        frame(15);
        EXPECT_EQ(prize->currentFrame(), 2);
        EXPECT_FALSE(prize->visible());
    }
    // The piece prize runs through once and goes back to rest by itself.
    auto piece = make("GachaKeihinTenpura");
    piece->setVisible(true);
    piece->gotoAndPlay(3);
    // 3 plus 47 is 50, the last frame on which the piece can be seen standing. One frame later it
    // is already back at 2 and hidden, so code that waits for the end of this run has to look for
    // 50 and not for 51.
    frame(47);
    EXPECT_EQ(piece->currentFrame(), 50) << "the hand-over frame is seen";
    frame();
    EXPECT_EQ(piece->currentFrame(), 2);
    EXPECT_FALSE(piece->visible());
    // A reel turns until it is stopped, passing every symbol frame on each round.
    auto lane = make("GachaLane");
    // The reel has 15 frames, so 40 steps take it round more than twice. Each frame is recorded
    // after a step, which means that the starting frame 2 counts only once the reel has come back
    // to it.
    lane->gotoAndPlay(2);
    std::set<int> seen;
    for (int f = 0; f < 40; ++f) {
        frame();
        seen.insert(lane->currentFrame());
    }
    // Still turning after more than two rounds: nothing in its timeline stops it, so the code that
    // starts a reel also has to stop it.
    EXPECT_TRUE(lane->isPlaying());
    // The symbols sit on the even frames from 2 to 14. If the reel skipped one of them, code
    // waiting for that frame would never see it.
    for (int symbolFrame : {2, 4, 6, 8, 10, 12, 14})
        EXPECT_TRUE(seen.count(symbolFrame)) << symbolFrame;
    // The lever stops on its last frame; the box opens to 49, closes to 96; the sign stops.
    struct Stop {
        const char* symbol;
        int from, at;
    } const stops[] = {{"GachaSw", 2, 24},           {"MiniGameBox", 2, 49},
                       {"MiniGameBox", 50, 96},      {"ZadizozirWatasenai", 2, 24},
                       {"MiniGameStart", 3, 121},    {"MiniGameEnd", 3, 26},
                       {"MiniGameBakuhatsu", 3, 35}, {"MiniGameBomb", 2, 8}};
    for (const Stop& st : stops) {
        SCOPED_TRACE(st.symbol);
        // A fresh clip for each run, so the closing of the box does not depend on where its
        // opening left off.
        auto c = make(st.symbol);
        c->gotoAndPlay(st.from);
        // Ten frames more than the way needs. The opening box takes 47 frames from 2 to 49 and
        // gets 57, so without its stop it would stand at 59 and already be closing.
        frame(st.at - st.from + 10);
        EXPECT_EQ(c->currentFrame(), st.at);
    }
}
