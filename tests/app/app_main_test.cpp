#include "app/Boot.h"
#include "runtime/backend/headless/HeadlessDriver.h"
#include "runtime/backend/headless/Script.h"
#include "scene/MainScene.h"
#include "state/Pro.h"
#include "support/AppFixture.h"

namespace {

using AppMainTest = AppFixture;

TEST_F(AppMainTest, StartUpWritesItsLinesInOrderAndReachesTheTitleBehindTheShortGate) {
    Main* m = boot();
    ASSERT_EQ(Main::getInstance(), m);
    // 8 frames of fade-out reach full cover; the one-time gate (2 frames within 100 ms) then
    // restarts its window, opens on its second frame, and the title starts on the next.
    EXPECT_EQ(stepUntilStarted(), 11);
    EXPECT_EQ(startedName(), "TitleScene");
    EXPECT_EQ(sc()->loading->currentFrame(), 11) << "the scene starts as the fade-in begins";
    // Start-up switched the idle and resume interstitials on; the title switches both off.
    EXPECT_FALSE(ad()->getHouchiOn());
    EXPECT_FALSE(ad()->getChudanFukkiOn());
    std::vector<std::string> want = {
        // The ad facade's driver, with no extension on the desktop and no host set.
        "[AppLovinMax] AppLovinMax() @ VERSION: 2.0.0.0, Extension VERSION: ERROR",
        "[AppLovinMax] <WARNING> fetchIds() @ アプリ API ホストが設定されていないため AdUnitId "
        "を取得しません。",
        "[AdManager] CheckSinsaMode() @ iOS ではないので審査モード OFF にします。",
        "[MyShare] MyShare ver. 1.0.2",
        "[MyShare] ShareSheet ver. 1.0.0",
        "[MyShare] この端末はサポートされていません。",
        // The phone's services: none on the desktop; no host to ask the attribution switch.
        "[MyPushNotifications] initialize() @ この端末はサポートされていません。",
        "[MyNotifications] MyNotifications() @ Notifications VERSION: -",
        "[MyFirebase] MyFirebase() @ Analytics VERSION: -",
        "[MyTenjin] MyTenjin() @ VERSION: 1.5.0.1, Extension VERSION: ERROR",
        "[MyTenjin] <WARNING> requestSwitch() @ アプリ API "
        "ホストが設定されていないため問い合わせません。",
        "[MyIDFA] MyIDFA() @ Tracking VERSION: -",
        "[MyUMP] UMP.VERSION: ERROR",
        // The opt-in completes at once, with nothing to ask; the ads wait for an identifier.
        "[MyOptIn] onConsentInfoUpdated() @ 同意情報の更新: true",
        "[MyOptIn] setupRequiredOptIn() @ 確認する項目の数: 0",
        "[MyOptIn] callNextOptIn() @ オプトイン完了",
        "[MainShori] initAfterOptIn() @ オプトイン完了後の初期化処理",
        "[MyFirebase] initialize() @ 初期化",
        "[MyFirebase] initialize() @ この端末はサポートされていません。",
        "[MyTenjin] setOptInOut() @ optIn: true",
        "[MyTenjin] initialize() @ この端末はサポートされていません。",
        "[AppLovinMax] initSDK() @ スキップ: IDFA を取得できていない。",
        // The static interstitial made at start-up watches for an idle player.
        "[BaseInterAdMC] 放置時チェックを ON にしました。",
        "[Main] ************** interAdCheckCallback ***************",
        "[Main] 前のシーン: null",
        "[Main] 次のシーン: TitleScene",
        "[Main] 前回インステ表示してからのシーンチェンジ数: 0",
        "[Main] 前回インステ表示してから経過した秒数: 0",
        "[Main] 前回リワード表示してから経過した秒数: 0",
        // Every switch closes the ads; nothing has started them.
        "[AppLovinMax] <WARNING> hideBanner() @ 利用不可",
        "[AppLovinMax] <WARNING> hideMRec() @ 利用不可",
        "[Main] appStartCallback() @ アプリ起動。",
        // The title switches it off.
        "[BaseInterAdMC] 放置時チェックを OFF にしました。",
        // The title's own full-screen ad hides the ads and, with no host, loads nothing.
        "[AppLovinMax] <WARNING> hideBanner() @ 利用不可",
        "[AppLovinMax] <WARNING> hideMRec() @ 利用不可",
        "[AdZengamen] <WARNING> load() @ アプリ API "
        "ホストが設定されていないためページを読み込みません。",
    };
    EXPECT_EQ(lines, want);
    step(7);
    EXPECT_EQ(sc()->loading->currentFrame(), 18);
    EXPECT_FALSE(sc()->loading->isShown()) << "the curtain leaves at frame 18";
}

TEST_F(AppMainTest, TappingStartSwitchesToTheMainSceneBehindTheCurtain) {
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    step(10);
    tap(320, 820);  // the intro is still running: this press skips it
    step(2);
    std::weak_ptr<rt::DisplayObject> title = sc()->getStartScene()->weak_from_this();
    lines.clear();
    tap(320, 820);
    step(1);  // the click reaches the title's handler 1 ms later; its loop acts on this frame
    EXPECT_EQ(sc()->getStartScene(), nullptr) << "the switch has begun";
    EXPECT_EQ(sc()->loading->currentFrame(), 2);
    EXPECT_TRUE(logged("[Main] 前のシーン: TitleScene"));
    EXPECT_TRUE(logged("[Main] 次のシーン: MainScene"));
    EXPECT_TRUE(logged("[Main] 前回インステ表示してからのシーンチェンジ数: 1"))
        << "the first switch left no scene and counted none";

    int coverStep = -1, startStep = -1, startFrame = -1;
    bool titleGoneAtCover = false;
    for (int i = 1; i <= 60 && startStep < 0; ++i) {
        step(1);
        if (coverStep < 0 && sc()->loading->currentFrame() == 11) {
            coverStep = i;
            auto t = title.lock();
            titleGoneAtCover = !t || t->parent() == nullptr;
        }
        if (sc()->getStartScene()) {
            startStep = i;
            startFrame = sc()->loading->currentFrame();
        }
    }
    EXPECT_EQ(coverStep, 8) << "full cover after the 8 frames of fade-out";
    EXPECT_TRUE(titleGoneAtCover) << "the old scene is deleted at full cover";
    EXPECT_EQ(startStep, 25) << "the default gate: 24 frames within 1 s from the switch";
    EXPECT_EQ(startFrame, 11) << "_start on the first frame of the fade-in";
    EXPECT_EQ(startedName(), "MainScene");
    EXPECT_TRUE(ad()->isShownFooter());
    EXPECT_TRUE(ad()->getHouchiOn());
    EXPECT_TRUE(ad()->getChudanFukkiOn());
    EXPECT_FALSE(logged("[Main] appStartCallback() @ アプリ起動。")) << "once per run";
    step(6);
    EXPECT_TRUE(sc()->loading->isShown());
    step(1);
    EXPECT_FALSE(sc()->loading->isShown());
    EXPECT_EQ(sc()->loading->currentFrame(), 18);
}

TEST_F(AppMainTest, FirstRunWritesItsKeysOnceAndASecondRootChangesNothing) {
    Main* m = boot();
    EXPECT_EQ(savedInt("ini"), 1);
    for (const char* key : {"op", "ed", "review", "soundNg"}) {
        ASSERT_TRUE(saved(key)) << key;
        EXPECT_EQ(savedInt(key), 0) << key;
    }
    auto second = rt::make<Main>();
    EXPECT_EQ(Main::getInstance(), m);
    EXPECT_EQ(second->sceneController, nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    second.reset();
    EXPECT_EQ(Main::getInstance(), m);

    // A later launch finds "ini" and leaves the five keys as they are.
    root->so->data["soundNg"] = 1;
    root->so->flush();
    relaunch(false);
    ASSERT_EQ(Main::getInstance(), nullptr);
    boot();
    EXPECT_EQ(savedInt("soundNg"), 1);
    EXPECT_EQ(root->so->data.get("soundNg").toInt(), 1);
}

TEST_F(AppMainTest, InterAdCheckCallbackWritesSixLinesAndAnswersByFlagAndInterval) {
    boot();
    struct Case {
        bool fromTitle;
        int flag;
        double waitSec;
        bool answer;
    };
    const Case cases[] = {
        {false, 1, 500, false},  // nothing left: never
        {true, 0, 500, false},   // the flag nothing sets in play
        {true, 1, 119, false},
        {true, 1, 120, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromTitle << " " << c.flag << " " << c.waitSec);
        ad()->resetInterAdCondition();
        root->pro->dougaInterFlg = c.flag;
        advanceClock(c.waitSec);
        lines.clear();
        const SceneClass* mae = c.fromTitle ? root->titleSceneClass : nullptr;
        EXPECT_EQ(root->interAdCheckCallback(mae, sceneClass<MainScene>()), c.answer);
        std::string secs = std::to_string(static_cast<long long>(c.waitSec));
        std::vector<std::string> want = {
            "[Main] ************** interAdCheckCallback ***************",
            std::string("[Main] 前のシーン: ") + (c.fromTitle ? "TitleScene" : "null"),
            "[Main] 次のシーン: MainScene",
            "[Main] 前回インステ表示してからのシーンチェンジ数: 0",
            "[Main] 前回インステ表示してから経過した秒数: " + secs,
            "[Main] 前回リワード表示してから経過した秒数: " +
                std::to_string(ad()->getLastRewardVideoSec()),
        };
        EXPECT_EQ(lines, want);
    }
}

}  // namespace

namespace {

// The whole game under the headless driver: boot, a scripted tap on the start control, play,
// then the driver's quit, which closes the app the way closing the window does.
TEST_F(AppMainTest, ScriptedRunTapsIntoTheGameAndSavesTheClockOnQuit) {
    rt::Script script;
    std::string error;
    ASSERT_TRUE(rt::Script::parse(
        "40 tap 320 820\n42 tap 320 820\n100 advance-clock 60\n120 quit\n", "run", script, &error))
        << error;
    pelmoraBoot();
    root = Main::getInstance()->self<Main>();
    rt::HeadlessDriver driver(std::move(script), 200);
    EXPECT_EQ(driver.run(), 0);
    EXPECT_EQ(startedName(), "MainScene");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Main] appStartCallback() @ アプリ起動。"),
              1);
    EXPECT_TRUE(logged("[Main] exitCallback() @ アプリ終了。"));
    EXPECT_EQ(savedInt("System.LastLaunch"), static_cast<long long>(rt::Clock::wallMs() / 1000));
    // 120 frames of 1/30 s and the minute the clock moved, in whole seconds.
    double playedMs = rt::Clock::wallMs() - kEpochMs;
    EXPECT_NEAR(playedMs, 64'000, 1);
    EXPECT_EQ(savedInt("System.PlayTimeSec"), static_cast<long long>(playedMs / 1000));
}

}  // namespace
