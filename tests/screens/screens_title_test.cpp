// The title scene played on the real root: the intro's cues at their frames, the start button
// that skips the intro and then enters the game, the privacy, friend and share buttons that
// come alive at the intro's end, the friend popup and the share popup of the title.
#include <algorithm>
#include <map>

#include "runtime/net/OpenUrl.h"
#include "scene/TitleScene.h"
#include "screens/LinePop.h"
#include "screens/SharePop.h"
#include "services/MyOptIn.h"
#include "services/MyShare.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "support/AppFixture.h"
#include "support/SoundStarts.h"
#include "support/StageShots.h"
#include "support/StageWalk.h"
#include "ui/MySoundManager.h"
#include "ui/SoundMaster.h"

namespace {
const std::vector<std::string> kTitleSounds = {"se_nabeSlide", "se_ebiTobidasu",
                                               "se_tenpuraChakuchi", "se_mergeEnd", "se_button"};

class ScreensTitleTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        rt::OpenUrl::clearOpened();
    }
    void TearDown() override {
        unsetenv("PELMORA_API_HOST");
        unsetenv("PELMORA_WEB_HOST");
        rt::OpenUrl::clearOpened();
        AppFixture::TearDown();
    }
    void bootToTitle() {
        setenv("PELMORA_API_HOST", "api.pelmora.test", 1);
        setenv("PELMORA_WEB_HOST", "www.pelmora.test", 1);
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
        passTitleAd();
        ASSERT_NE(title(), nullptr);
    }
    TitleScene* title() { return dynamic_cast<TitleScene*>(sc()->getStartScene()); }
    int frame() { return title()->titleMC->currentFrame(); }
    rt::DisplayObject* button(const std::string& name) {
        return stagewalk::find(title(), "titleMC/" + name);
    }
    void press(const std::string& name) {
        stagewalk::tap(button(name));
        step();
    }
    // Steps until the intro rests at its last frame.
    void stepToEnd() {
        for (int i = 0; i < 200 && frame() < TitleScene::BUTTONS_FRAME; ++i) step();
        ASSERT_EQ(frame(), TitleScene::BUTTONS_FRAME);
    }
    bool live(const std::string& name) { return button(name)->mouseEnabled(); }
    int switchesToMain() {
        return static_cast<int>(
            std::count(lines.begin(), lines.end(), "[Main] 次のシーン: MainScene"));
    }
};
}  // namespace

TEST_F(ScreensTitleTest, TheIntroPlaysItsCuesAtTheirFramesAndTheButtonsComeAliveAtItsEnd) {
    boot();
    // The scene starts on the step that plays the pot's slide and starts the intro.
    for (int i = 0; i < 400 && !sc()->getStartScene(); ++i) step();
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(startedSounds(*root, kTitleSounds), std::vector<std::string>{"se_nabeSlide"});
    EXPECT_EQ(frame(), 3);
    // The player's music plays on the title.
    EXPECT_TRUE(root->soundMaster->sm->bgm("bgm_main1")->isPlay());
    std::map<int, std::vector<std::string>> heard;
    std::map<int, bool> smallButtonsLive;
    while (frame() < TitleScene::BUTTONS_FRAME) {
        step();
        auto started = startedSounds(*root, kTitleSounds);
        if (!started.empty()) heard[frame()] = started;
        smallButtonsLive[frame()] =
            live("privacyPolicyButton") && live("friendButton") && live("shareButton");
    }
    const std::vector<std::string> chakuchi{"se_tenpuraChakuchi"};
    EXPECT_EQ(heard, (std::map<int, std::vector<std::string>>{{25, {"se_ebiTobidasu"}},
                                                              {49, chakuchi},
                                                              {57, chakuchi},
                                                              {65, chakuchi},
                                                              {73, chakuchi},
                                                              {81, chakuchi},
                                                              {97, {"se_mergeEnd"}}}));
    EXPECT_FALSE(smallButtonsLive[104]);
    EXPECT_TRUE(smallButtonsLive[105]);
    EXPECT_TRUE(live("startButton"));
    // The intro rests at its last frame, silently.
    step(20);
    EXPECT_EQ(frame(), 105);
    EXPECT_TRUE(startedSounds(*root, kTitleSounds).empty());
    // Neither the idle nor the resume interstitial over the title; the own full-screen ad
    // opened as the title started.
    EXPECT_FALSE(ad()->getHouchiOn());
    EXPECT_FALSE(ad()->getChudanFukkiOn());
    EXPECT_EQ(ad()->zengamenCnt, 1);
    shootStage("title_scene");
}

TEST_F(ScreensTitleTest, AnEarlyStartSkipsTheIntroSilentlyAndTheNextOneEntersTheGameOnce) {
    bootToTitle();
    step(30);
    ASSERT_LT(frame(), 49);
    // The small buttons do nothing during the intro, even when pressed.
    for (const char* name : {"privacyPolicyButton", "friendButton", "shareButton"}) press(name);
    EXPECT_TRUE(rt::OpenUrl::opened().empty());
    EXPECT_EQ(title()->linePop, nullptr);
    EXPECT_EQ(title()->sharePop, nullptr);

    press("startButton");
    EXPECT_EQ(frame(), TitleScene::SKIP_FRAME);
    EXPECT_TRUE(startedSounds(*root, kTitleSounds).empty()) << "the skip is silent";
    EXPECT_EQ(startedName(), "TitleScene");
    step();
    EXPECT_EQ(frame(), TitleScene::BUTTONS_FRAME);
    EXPECT_TRUE(live("shareButton"));
    // The cues the skip jumped over never play.
    step(5);
    EXPECT_TRUE(startedSounds(*root, kTitleSounds).empty());

    // Nothing to ask on the desktop: the opt-in completed at start-up, and the call that
    // leaving the title makes changes nothing (the phones' order: ServicesOptInTest).
    ASSERT_TRUE(root->mainShori->optIn->optInCompleted());
    lines.clear();
    TitleScene* leaving = title();
    press("startButton");
    EXPECT_EQ(root->pro->getTitleSceneToMainScene(), 1);
    EXPECT_EQ(switchesToMain(), 1);
    for (const char* name : {"startButton", "privacyPolicyButton", "friendButton", "shareButton"})
        EXPECT_FALSE(stagewalk::find(leaving, std::string("titleMC/") + name)->mouseEnabled())
            << name;
    // Further presses reach nobody; the game starts once.
    tap(320, 820);
    step();
    tap(320, 820);
    for (int i = 0; i < 200 && startedName() != "MainScene"; ++i) step();
    EXPECT_EQ(startedName(), "MainScene");
    EXPECT_EQ(switchesToMain(), 1);
    EXPECT_TRUE(root->mainShori->optIn->optInCompleted());
}

TEST_F(ScreensTitleTest, PrivacyAndTheFriendPopupOpenTheirLinksAndTheFriendPopupStaysOpen) {
    bootToTitle();
    stepToEnd();
    press("privacyPolicyButton");
    EXPECT_EQ(rt::OpenUrl::opened(),
              std::vector<std::string>{"https://www.pelmora.test/app_p/privacy.html"});
    rt::OpenUrl::clearOpened();

    press("friendButton");
    std::shared_ptr<LinePop> pop = title()->linePop;
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->titleScene(), title());
    EXPECT_EQ(pop->parent(), title());
    EXPECT_LT(title()->getChildIndex(pop.get()), title()->getChildIndex(title()->layerPopDummy));
    step(11);
    shootStage("title_line_pop");
    for (int i = 0; i < 2; ++i) {
        stagewalk::tap(pop->control("lineButton"));
        step();
    }
    EXPECT_EQ(rt::OpenUrl::opened(),
              std::vector<std::string>(2, "https://api.pelmora.test/kv-friend?182-banner"));
    EXPECT_EQ(title()->linePop, pop) << "the friend popup stays open";
    // The popup's cover keeps the title's buttons from a second opening.
    press("friendButton");
    EXPECT_EQ(title()->linePop, pop);

    stagewalk::tap(pop->control("closeButton"));
    step();
    EXPECT_GE(pop->currentFrame(), Popup::CLOSE_FROM);
    for (int i = 0; i < 12 && title()->linePop; ++i) step();
    EXPECT_EQ(title()->linePop, nullptr);
    EXPECT_EQ(pop->parent(), nullptr);
    EXPECT_TRUE(pop->isDeleted());
}

TEST_F(ScreensTitleTest, TheTitleSharesTypeOneWithItsTextAndPicture) {
    useProfile(rt::DeviceProfile::ios());
    bootToTitle();
    stepToEnd();
    rt::ShareSheet& sheet = root->mainShori->share->sheet();
    sheet.autoDismissMs = 0;
    press("shareButton");
    std::shared_ptr<SharePop> pop = title()->sharePop;
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getPictureType(), StatusManager::SHARE_PICTURE_TYPE_TITLE_SCENE);
    EXPECT_EQ(pop->titleScene(), title());
    EXPECT_EQ(pop->owner(), nullptr);
    step(11);
    shootStage("title_share_pop");
    // The text as built, and as the field gives it back (every line break a CR).
    const std::string built =
        "ぺるもら↑\rアプリ→https://api.pelmora.test/kv-pelmora\n現在プレイ中！\n#ぺるもら↑";
    EXPECT_EQ(
        SharePop::shareText("ぺるもら↑", "https://api.pelmora.test/kv-pelmora", "現在プレイ中！"),
        built);
    const std::string shared =
        "ぺるもら↑\rアプリ→https://api.pelmora.test/kv-pelmora\r現在プレイ中！\r#ぺるもら↑";
    EXPECT_EQ(pop->text("shareText")->text(), shared);
    ASSERT_NE(pop->photoBitmapData, nullptr);
    rt::DisplayObject* pictureMC = stagewalk::find(pop.get(), "mc/pictureMC");
    EXPECT_EQ(pop->photoBitmapData->width(), static_cast<int>(pictureMC->width()));
    EXPECT_EQ(pop->photoBitmapData->height(), static_cast<int>(pictureMC->height()));

    // Each press shares the same text and picture and suspends the game until the sheet
    // closes; the popup stays open through it.
    for (int i = 0; i < 2; ++i) {
        stagewalk::tap(pop->control("shareButton"));
        step();
        ASSERT_EQ(sheet.shares.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(sheet.shares[i].text, shared);
        EXPECT_EQ(sheet.shares[i].picture, pop->photoBitmapData);
        EXPECT_EQ(root->chudanFlg, 1);
        step(5);
        EXPECT_EQ(root->chudanFlg, 1) << "still suspended while the sheet is up";
        sheet.finish(rt::ShareSheetEvent::COMPLETE);
        EXPECT_EQ(root->chudanFlg, 0);
        step();
        EXPECT_EQ(title()->sharePop, pop);
    }
    // A sheet that cannot open: the game goes on at once.
    sheet.failNextOpen = "no activity";
    stagewalk::tap(pop->control("shareButton"));
    step();
    EXPECT_EQ(root->chudanFlg, 0);
    EXPECT_TRUE(logged("[MyShare] <ERROR> no activity"));
    stagewalk::tap(pop->control("closeButton"));
    for (int i = 0; i < 14 && title()->sharePop; ++i) step();
    EXPECT_EQ(title()->sharePop, nullptr);
    EXPECT_EQ(pop->photoBitmapData, nullptr);
}
