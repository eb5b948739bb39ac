#include "ads/VideoAdResult.h"
#include "ads/korvell/max/stub/MaxStubBannerAdView.h"
#include "ads/korvell/max/stub/MaxStubVideoAdView.h"
#include "scene/LogScene.h"
#include "scene/MainScene.h"
#include "scene/TitleScene.h"
#include "services/MyOptIn.h"
#include "state/Pro.h"
#include "support/AppFixture.h"
#include "support/FakeAdHost.h"

namespace {

// A scene class that no one registered.
class StrayScene : public SceneClip {
  public:
    static inline const std::string SCENE_NAME = "StrayScene";
    StrayScene() : SceneClip("MainScene") {}
    void play_loop(rt::Event&) override {}
};

// Counts the contract calls it gets.
class ProbeScene : public SceneClip {
  public:
    static inline const std::string SCENE_NAME = "ProbeScene";
    ProbeScene() : SceneClip("MainScene") { setName(SCENE_NAME); }
    void play_loop(rt::Event&) override {}
    void _start() override {
        SceneClip::_start();
        ++starts;
    }
    void _fukki() override {
        SceneClip::_fukki();
        ++fukki;
    }
    void _taiki() override {
        SceneClip::_taiki();
        ++taiki;
    }
    int starts = 0, fukki = 0, taiki = 0;
};

class AppSceneSwitchTest : public AppFixture {
  protected:
    // Boots to a started title scene.
    void bootToTitle() {
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
        step(7);
    }
};

TEST_F(AppSceneSwitchTest, GateNeedsItsShareOfFramesWithinItsWindow) {
    struct Case {
        int fps;
        bool firstSwitch;
        int startStep;  // the step on which the scene starts, counted from the switch
    };
    // Default gate: int(fps x 1) x 0.8 frames within 1 s (24 at 30, 48 at 60), counted from
    // the switch; it opens on that frame and the scene starts on the next. First switch:
    // int(fps x 0.1) x 0.6 frames (2 at 30, 4 at 60) within 100 ms, a window that the 8 frames
    // of fade-out overrun once.
    const Case cases[] = {{30, false, 25}, {60, false, 49}, {30, true, 11}, {60, true, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << (c.firstSwitch ? " first" : " later"));
        relaunch(false);
        rt::Runtime::get().stage().setFrameRate(c.fps);
        boot();
        ASSERT_EQ(root->fps, c.fps);
        if (c.firstSwitch) {
            EXPECT_EQ(stepUntilStarted(), c.startStep);
            continue;
        }
        ASSERT_GT(stepUntilStarted(), 0);
        sc()->toScene(sceneClass<MainScene>());
        EXPECT_EQ(stepUntilStarted(), c.startStep);
    }
}

TEST_F(AppSceneSwitchTest, SlowWindowRestartsTheCountFromThatFrame) {
    bootToTitle();
    sc()->toScene(sceneClass<MainScene>());
    // 24 frames of 50 ms take 1.2 s: the window is missed and starts again from the 24th.
    for (int i = 0; i < 24; ++i) {
        step(1, 50);
        ASSERT_EQ(sc()->getStartScene(), nullptr);
    }
    // At full speed the new window fills after 24 more frames.
    EXPECT_EQ(stepUntilStarted(), 25);
}

TEST_F(AppSceneSwitchTest, GateGivesUpWaitingAfterFiveSecondsWithAWarning) {
    bootToTitle();
    const std::string warning =
        "[SceneController] <WARNING> fpsCheck() @ "
        "フレームレートが安定しないまま5秒経過したため、画面を開きます。";
    sc()->toScene(sceneClass<MainScene>());
    // 10 frames a second never make 80 % of 30 within a second.
    int started = stepUntilStarted(200, 100);
    EXPECT_TRUE(logged(warning));
    EXPECT_EQ(started, 51) << "opened at 5 s, started on the next frame";
    EXPECT_EQ(startedName(), "MainScene");

    // Time spent suspended in the middle of a switch does not count as waiting.
    lines.clear();
    sc()->toScene(sceneClass<LogScene>());
    step(20, 100);
    platformEvent(rt::Event::DEACTIVATE);
    advanceClock(60);
    platformEvent(rt::Event::ACTIVATE);
    step(1, 100);
    EXPECT_EQ(sc()->getStartScene(), nullptr);
    EXPECT_FALSE(logged(warning));
}

TEST_F(AppSceneSwitchTest, OneTimeGateServesOnlyTheNextSwitch) {
    bootToTitle();
    sc()->onetime_set_fps_ok_per(60);
    sc()->onetime_set_fps_ok_sec(0.1);
    sc()->toScene(sceneClass<MainScene>());
    EXPECT_EQ(stepUntilStarted(), 11);
    sc()->toScene(sceneClass<LogScene>());
    EXPECT_EQ(stepUntilStarted(), 25);
}

TEST_F(AppSceneSwitchTest, UnregisteredSceneClassRaisesItsErrorAtFullCover) {
    bootToTitle();
    sc()->toScene(sceneClass<StrayScene>());
    step(7);
    try {
        step(1);
        FAIL() << "no error raised";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "★ERROR:StraySceneはシーンコントローラーに登録されていません！！");
    }
    EXPECT_EQ(sc()->getStartScene(), nullptr);
}

TEST_F(AppSceneSwitchTest, SwitchToTheSameClassBuildsAFreshSceneAfterDeletingTheOld) {
    bootToTitle();
    sc()->toScene(sceneClass<MainScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    std::weak_ptr<rt::DisplayObject> first = sc()->getStartScene()->weak_from_this();
    sc()->toScene(sceneClass<MainScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_TRUE(first.expired()) << "the old scene is released";
    EXPECT_EQ(startedName(), "MainScene");
    int scenes = 0;
    for (auto& c : root->children()) scenes += dynamic_cast<IFScene*>(c.get()) != nullptr;
    EXPECT_EQ(scenes, 1);
}

TEST_F(AppSceneSwitchTest, SwitchAskedDuringASwitchTakesOver) {
    bootToTitle();
    sc()->toScene(sceneClass<MainScene>());
    step(10);  // past full cover: the main scene is built, not started
    sc()->toScene(sceneClass<LogScene>());
    EXPECT_EQ(sc()->loading->currentFrame(), 2) << "the fade-out starts again";
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_EQ(startedName(), "LogScene");
    EXPECT_EQ(root->getChildByName("MainScene"), nullptr);
    EXPECT_EQ(root->getChildByName("TitleScene"), nullptr);
}

TEST_F(AppSceneSwitchTest, LeavingTheTitleCallsTheOptInOncePerRun) {
    bootToTitle();
    MyOptIn* optIn = root->mainShori->optIn.get();
    // The desktop has nothing to ask: the sequence completed at start-up.
    EXPECT_TRUE(optIn->optInCompleted());
    sc()->toScene(sceneClass<MainScene>());
    step(7);
    EXPECT_FALSE(logged("[MyOptIn] call() @ オプトインフロー開始"));
    step(1);
    EXPECT_FALSE(logged("[MyOptIn] call() @ オプトインフロー開始"))
        << "called at full cover, where a completed sequence does nothing";
    ASSERT_GT(stepUntilStarted(), 0);
    int before = static_cast<int>(std::count(
        lines.begin(), lines.end(), "[MainShori] initAfterOptIn() @ オプトイン完了後の初期化処理"));
    sc()->toScene(sceneClass<TitleScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    sc()->toScene(sceneClass<MainScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    int after = static_cast<int>(std::count(
        lines.begin(), lines.end(), "[MainShori] initAfterOptIn() @ オプトイン完了後の初期化処理"));
    EXPECT_EQ(after, before) << "a second call does nothing";
}

TEST_F(AppSceneSwitchTest, SuspensionDuringASwitchFreezesItAndReachesNoScene) {
    bootToTitle();
    sc()->toScene(sceneClass<MainScene>());
    step(3);
    platformEvent(rt::Event::DEACTIVATE);
    EXPECT_EQ(rt::Runtime::get().stage().frameRate(), 0);
    int frame = sc()->loading->currentFrame();
    step(30);
    EXPECT_EQ(sc()->loading->currentFrame(), frame);
    platformEvent(rt::Event::ACTIVATE);
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_EQ(startedName(), "MainScene");
}

TEST_F(AppSceneSwitchTest, HeldSceneComesBackWithoutARestart) {
    bootToTitle();
    sc()->registScence(sceneClass<ProbeScene>());
    sc()->toScene(sceneClass<ProbeScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    auto* probe = dynamic_cast<ProbeScene*>(sc()->getStartScene());
    ASSERT_NE(probe, nullptr);
    std::shared_ptr<rt::DisplayObject> keep = probe->self();

    sc()->addScene(sceneClass<LogScene>());
    EXPECT_EQ(probe->taiki, 1);
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_EQ(startedName(), "LogScene");
    EXPECT_EQ(probe->parent(), nullptr) << "held off the root, not deleted";
    EXPECT_EQ(sc()->getTaikiScene(), probe);
    std::weak_ptr<rt::DisplayObject> log = sc()->getStartScene()->weak_from_this();

    sc()->toTaikiFukki();
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_EQ(sc()->getStartScene(), probe);
    EXPECT_EQ(probe->parent(), root.get());
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->fukki, 1) << "a held scene resumes instead of starting again";
    EXPECT_TRUE(log.expired()) << "the scene left is deleted";
    EXPECT_EQ(sc()->getTaikiScene(), nullptr);

    sc()->addScene(sceneClass<LogScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    sc()->addScene(sceneClass<MainScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    EXPECT_THROW(sc()->addScene(sceneClass<LogScene>()), std::logic_error) << "two at most";
}

// The interstitial that a scene change may show, behind the curtain. The ad driver starts the
// desktop stub on the ids the fake host gives: with an interstitial id a video is ready, with
// a rectangle id the static interstitial may show.
class AppInterTest : public AppSceneSwitchTest {
  protected:
    // A switch from the title for which the rule answers yes.
    void switchWithInter(const std::string& ids) {
        host.onlyIds(ids);
        bootToTitle();
        ASSERT_TRUE(FakeAdHost::startSdk(*ad()));
        root->pro->dougaInterFlg = 1;
        advanceClock(120);
        sc()->toScene(sceneClass<MainScene>());
    }
    int innerFrame() { return sc()->loading->child<rt::Clip>("_in")->currentFrame(); }
    // A press on one of the dummy video's buttons.
    void press(rt::Sprite* button) {
        rt::Rect b = button->getBounds(button);
        rt::Point p = button->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        tap(p.x, p.y);
    }
    FakeAdHost host;
};

TEST_F(AppInterTest, NoAdReadyKeepsTheLoadingViewAndShowsNothing) {
    switchWithInter("max_ban_and=ban1");
    EXPECT_EQ(innerFrame(), 1);
    EXPECT_EQ(stepUntilStarted(), 25);
    EXPECT_FALSE(ad()->isShownInterAdMC());
}

TEST_F(AppInterTest, StaticInterstitialHoldsTheCurtainUntilItCloses) {
    switchWithInter("max_rec_and=rec1");
    EXPECT_EQ(innerFrame(), 2) << "the ad notice";
    // Gate open on 24, lead-in state on 25, 12 counted frames to 37, the ad on 38.
    step(37);
    EXPECT_FALSE(ad()->isShownInterAdMC());
    step(1);
    EXPECT_TRUE(ad()->isShownInterAdMC());
    EXPECT_TRUE(logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: SceneChange"));
    step(100);
    EXPECT_EQ(sc()->loading->currentFrame(), 11);
    EXPECT_EQ(sc()->getStartScene(), nullptr);
    ad()->closeInterAdMC();
    EXPECT_TRUE(logged("[Main] interAdEndCallback() @ 静止インステ終了。 区分: SceneChange"));
    EXPECT_EQ(stepUntilStarted(), 1);
    EXPECT_EQ(ad()->getLastInterChangeCnt(), 0) << "closing it resets the condition";
}

TEST_F(AppInterTest, VideoSuspendsTheAppAndItsEndRevealsTheScene) {
    struct Case {
        const char* button;  // pressed on the dummy video
        bool rectanReady;
        bool staticShown;  // the fallback for a failed video
        int changeCnt;     // scene changes counted since the last reset
    };
    const Case cases[] = {
        {"closeButton", false, false, 0},
        {"xButton", true, false, 0},
        {"failedButton", false, false, 1},
        {"failedButton", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.rectanReady ? " rectangle" : ""));
        relaunch(true);
        switchWithInter(c.rectanReady ? "max_in_and=is1&max_rec_and=rec1" : "max_in_and=is1");
        step(38);
        ASSERT_TRUE(ad()->isPlayingInterstitial());
        EXPECT_EQ(root->chudanFlg, 1) << "a system suspension while the video plays";
        MaxStubVideoAdView* video = FakeAdHost::stub()->videoView();
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->parent(), FakeAdHost::stub()->adLayer()) << "the dummy video is up";
        platformEvent(rt::Event::ACTIVATE);
        EXPECT_EQ(root->chudanFlg, 1) << "the platform's resume is ignored meanwhile";
        auto* button = video->child<rt::Sprite>(c.button);
        ASSERT_NE(button, nullptr);
        press(button);
        EXPECT_EQ(video->parent(), nullptr);
        EXPECT_FALSE(ad()->isPlayingInterstitial());
        EXPECT_EQ(root->chudanFlg, 0);
        EXPECT_FALSE(MainShori::chudanSystemFlg);
        EXPECT_EQ(ad()->isShownInterAdMC(), c.staticShown);
        EXPECT_EQ(ad()->getLastInterChangeCnt(), c.changeCnt);
        if (c.staticShown) {
            step(5);
            EXPECT_EQ(sc()->getStartScene(), nullptr);
            ad()->closeInterAdMC();
        }
        EXPECT_EQ(stepUntilStarted(), 1);
        EXPECT_EQ(startedName(), "MainScene");
    }
}

TEST_F(AppInterTest, ShowInterNowShowsTheAdBehindTheCurtainWithoutASwitch) {
    host.onlyIds("max_ban_and=ban1&max_rec_and=rec1");
    bootToTitle();
    ASSERT_TRUE(FakeAdHost::startSdk(*ad()));
    sc()->toScene(sceneClass<MainScene>());
    ASSERT_GT(stepUntilStarted(), 0);
    step(7);
    rt::DisplayObject* scene = sc()->getStartScene();

    ad()->enableAdFailureMode(true);
    sc()->showInterNow("rankUpKanryou");
    EXPECT_FALSE(sc()->loading->isShown()) << "nothing ready: nothing happens";
    ad()->enableAdFailureMode(false);

    ad()->showFooter();
    MaxStubBannerAdView* banner = FakeAdHost::stub()->bannerView();
    ASSERT_EQ(banner->parent(), FakeAdHost::stub()->adLayer());
    sc()->showInterNow("rankUpKanryou");
    EXPECT_EQ(innerFrame(), 2);
    EXPECT_EQ(banner->parent(), nullptr) << "the banner hides behind the curtain";
    // Full cover counts 1 on the 8th frame; the ad starts when the count reaches 25.
    step(31);
    EXPECT_FALSE(ad()->isShownInterAdMC());
    step(1);
    EXPECT_TRUE(ad()->isShownInterAdMC());
    step(50);
    EXPECT_EQ(sc()->loading->currentFrame(), 11);
    ad()->closeInterAdMC();
    step(1);
    EXPECT_EQ(sc()->loading->currentFrame(), 11);
    EXPECT_TRUE(sc()->loading->isPlaying()) << "fading in";
    step(7);
    EXPECT_FALSE(sc()->loading->isShown());
    EXPECT_EQ(banner->parent(), FakeAdHost::stub()->adLayer())
        << "the ads come back once the curtain has gone";
    EXPECT_EQ(sc()->getStartScene(), scene) << "the same scene, never restarted";
}

}  // namespace
