/*
 * Checks how the app suspends, resumes, reboots and exits, and how start-up fits the display to a
 * device. Tests send platform events, or call deactivate() and activate() on MainShori as the game
 * itself does, then compare the root's flags, the stage, the saved values, the log and the probe
 * scene's counters. The order matters: a device profile is set before boot(), and a scene counts
 * as running only after stepUntilStarted(). The flags on MainShori are static, so they are shared
 * by every root a test launches.
 */
#include "scene/SceneClip.h"
#include "scene/TitleScene.h"
#include "services/MyOptIn.h"
#include "support/AppFixture.h"
#include "support/FakeAdHost.h"

namespace {

// A main-game stand-in that counts the suspension calls it gets.
class ProbeScene : public SceneClip {
  public:
    static inline const std::string SCENE_NAME = "ProbeScene";
    ProbeScene() : SceneClip("MainScene") {
        setName(SCENE_NAME);
        // The title switches the resume interstitial off, so the scene that follows has to switch
        // it on again, or no resume could show one.
        if (Main* m = Main::getInstance()) m->adManager->setChudanFukkiOn(true);
    }
    void play_loop(rt::Event&) override {}
    void _chudan() override {
        // Holds 1 after the first suspension, which lets the exit test see that the scene was
        // called before the store was flushed.
        ++chudan;
        // What the game scene writes into the store's map on suspension, without flushing.
        Main::getInstance()->so->data["probeSaved"] = chudan;
    }
    void _active() override { ++active; }
    int chudan = 0;
    int active = 0;
};

class AppLifecycleTest : public AppFixture {
  protected:
    // Boots, leaves the title (which completes the opt-in) and starts the probe scene.
    void bootToPlay() {
        boot();
        // The scene class is registered before the controller is asked to switch to it. The first
        // wait is for the title, the second for the probe.
        sc()->registScence(sceneClass<ProbeScene>());
        ASSERT_GT(stepUntilStarted(), 0);
        sc()->toScene(sceneClass<ProbeScene>());
        ASSERT_GT(stepUntilStarted(), 0);
        // A scene starts with the curtain on frame 11; 7 more frames bring it to 18 and off the
        // display, so play begins uncovered.
        step(7);
        probe = dynamic_cast<ProbeScene*>(sc()->getStartScene());
        ASSERT_NE(probe, nullptr);
    }
    MainShori* shori() { return root->mainShori.get(); }
    // Cut to whole seconds, as the saved times are.
    long long nowSec() { return static_cast<long long>(rt::Clock::wallMs() / 1000); }
    // Points into the scene now running, so a test that relaunches reads it only after another
    // bootToPlay().
    ProbeScene* probe = nullptr;
};

TEST_F(AppLifecycleTest, ResumeAfter899SecondsStaysAndAfter900RebootsToTheTitle) {
    struct Case {
        double awaySec;
        bool reboots;
    };
    // The limit itself reboots: 899 seconds away resumes in place, 900 goes back to the title.
    for (const Case c : {Case{899, false}, Case{900, true}}) {
        SCOPED_TRACE(c.awaySec);
        relaunch(true);
        bootToPlay();
        ad()->showJishaZengamen();
        platformEvent(rt::Event::DEACTIVATE);
        EXPECT_EQ(root->chudanFlg, 1);
        // A frame rate of 0 is how the suspended game stands still; the resume restores 30.
        EXPECT_EQ(rt::Runtime::get().stage().frameRate(), 0);
        EXPECT_EQ(savedInt("System.LastLaunch"), nowSec());
        EXPECT_EQ(probe->chudan, 1);
        advanceClock(c.awaySec);
        // Drops the lines written before the resume, so the log checks below see only what the
        // resume wrote.
        lines.clear();
        platformEvent(rt::Event::ACTIVATE);
        EXPECT_EQ(root->chudanFlg, 0);
        EXPECT_EQ(rt::Runtime::get().stage().frameRate(), 30);
        EXPECT_EQ(probe->active, 1) << "the scene hears of the resume first, reboot or not";
        EXPECT_TRUE(logged("[Main] activateCallback() @ アプリ復帰。"));
        EXPECT_EQ(logged("[Main] rebootCallback() @ ゲーム再起動。"), c.reboots);
        if (!c.reboots) {
            EXPECT_EQ(startedName(), "ProbeScene") << "resumes in place";
            continue;
        }
        // The reboot sets the count back to 0 at once; the title then raises it to 1 when it
        // starts.
        EXPECT_EQ(ad()->zengamenCnt, 0);
        ASSERT_GT(stepUntilStarted(), 0);
        EXPECT_EQ(startedName(), "TitleScene");
        EXPECT_EQ(ad()->zengamenCnt, 1) << "the title shows the maker's full-screen ad again";
    }
}

TEST_F(AppLifecycleTest, PlatformResumeDuringASystemSuspensionIsIgnored) {
    bootToPlay();
    // A video or the share sheet takes the app out of play; the user leaves and returns.
    shori()->deactivate();
    EXPECT_TRUE(MainShori::chudanSystemFlg);
    platformEvent(rt::Event::DEACTIVATE);
    // Well past the 900 seconds that would reboot after a platform suspension, so the missing
    // reboot line below shows that the length of a system suspension does not count.
    advanceClock(2000);
    platformEvent(rt::Event::ACTIVATE);
    EXPECT_EQ(root->chudanFlg, 1);
    EXPECT_EQ(rt::Runtime::get().stage().frameRate(), 0);
    EXPECT_EQ(probe->active, 0);
    // The game's own resume ends it, with no reboot however long the absence.
    shori()->activate();
    EXPECT_EQ(root->chudanFlg, 0);
    EXPECT_FALSE(MainShori::chudanSystemFlg);
    EXPECT_FALSE(logged("[Main] rebootCallback() @ ゲーム再起動。"));
    EXPECT_EQ(startedName(), "ProbeScene");
    EXPECT_EQ(probe->active, 1);
}

TEST_F(AppLifecycleTest, SuspensionKindsFollowTheirTransitions) {
    bootToPlay();
    platformEvent(rt::Event::DEACTIVATE);
    long long suspendedAt = savedInt("System.LastLaunch");
    // If the second suspension saved its time again, the value would now be 5 seconds later than
    // suspendedAt.
    advanceClock(5);
    platformEvent(rt::Event::DEACTIVATE);
    EXPECT_EQ(savedInt("System.LastLaunch"), suspendedAt) << "unchanged";
    EXPECT_FALSE(MainShori::chudanSystemFlg);
    shori()->deactivate();  // a platform suspension becomes a system one, and nothing else
    EXPECT_TRUE(MainShori::chudanSystemFlg);
    EXPECT_EQ(savedInt("System.LastLaunch"), suspendedAt);
    EXPECT_EQ(probe->chudan, 1);
    // Ignored, because the suspension has since become a system one; only activate() ends it.
    platformEvent(rt::Event::ACTIVATE);
    EXPECT_EQ(root->chudanFlg, 1);
    shori()->activate();
    EXPECT_EQ(root->chudanFlg, 0);
    shori()->activate();  // running: unchanged
    EXPECT_EQ(probe->active, 1);
}

TEST_F(AppLifecycleTest, PlayTimeAddsUpTheActivePeriodsOnly) {
    boot();
    advanceClock(100);
    // The play time is saved on suspension, so each check follows a DEACTIVATE: 100, then 100 + 30
    // = 130 without the 50 seconds away.
    platformEvent(rt::Event::DEACTIVATE);
    EXPECT_EQ(savedInt("System.PlayTimeSec"), 100);
    advanceClock(50);  // away: not counted
    platformEvent(rt::Event::ACTIVATE);
    advanceClock(30);
    platformEvent(rt::Event::DEACTIVATE);
    EXPECT_EQ(savedInt("System.PlayTimeSec"), 130);
    platformEvent(rt::Event::ACTIVATE);
    rt::Clock::shiftWall(-10'000);  // the clock went back: nothing is added
    platformEvent(rt::Event::DEACTIVATE);
    EXPECT_EQ(savedInt("System.PlayTimeSec"), 130);
}

TEST_F(AppLifecycleTest, ExitAfterPlaySavesWhatASuspensionSavesThenQuits) {
    bootToPlay();
    advanceClock(42);
    // Taken from the clock and not as 42, because the frames stepped during the boot count as play
    // time too. It must be read before the exit.
    long long played = static_cast<long long>((rt::Clock::wallMs() - kEpochMs) / 1000);
    EXPECT_EQ(savedInt("System.LastLaunch"), 0) << "never suspended yet";
    platformEvent(rt::Event::EXITING);
    EXPECT_EQ(savedInt("System.LastLaunch"), nowSec());
    EXPECT_EQ(savedInt("System.PlayTimeSec"), played);
    EXPECT_EQ(savedInt("probeSaved"), 1) << "the scene's own save is flushed too";
    EXPECT_TRUE(logged("[Main] exitCallback() @ アプリ終了。"));
    EXPECT_TRUE(rt::Lifecycle::quitRequested());
    EXPECT_EQ(rt::Lifecycle::exitCode(), 0);
}

// The resume interstitial needs the rectangle unit: the ad driver starts the desktop stub on
// the ids the fake host gives.
class AppResumeInterTest : public AppLifecycleTest {
  protected:
    FakeAdHost host;
};

TEST_F(AppResumeInterTest, ResumeInterstitialNeedsItsConditions) {
    struct Case {
        const char* what;
        bool onTitle, rectanReady, curtainShown, systemResume;
        bool shown;
    };
    const Case cases[] = {
        {"all hold", false, true, false, false, true},
        {"title switches it off", true, true, false, false, false},
        {"no rectangle", false, false, false, false, false},
        {"curtain up", false, true, true, false, false},
        {"system resume", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch(true);
        // Either id lets the SDK start; only the rectangle's id makes the interstitial ready, so
        // the second case fails for want of the unit and not of the SDK.
        host.onlyIds(c.rectanReady ? "max_rec_and=rec1" : "max_ban_and=ban1");
        bootToPlay();
        ASSERT_TRUE(FakeAdHost::startSdk(*ad()));
        // Entering the title switches the resume interstitial off again, after the probe had
        // switched it on.
        if (c.onTitle) {
            sc()->toScene(sceneClass<TitleScene>());
            ASSERT_GT(stepUntilStarted(), 0);
            step(7);
        }
        ASSERT_EQ(ad()->isReadyInterAdRectan(), c.rectanReady);
        lines.clear();
        // The switch raises the curtain, and no frame is stepped before the resume, so it is still
        // up when the conditions are checked.
        if (c.curtainShown) sc()->toScene(sceneClass<ProbeScene>());
        if (c.systemResume) {
            shori()->deactivate();
            shori()->activate();
        } else {
            platformEvent(rt::Event::DEACTIVATE);
            // Far below the 900 seconds of a reboot, so the resume stays in the scene.
            advanceClock(10);
            platformEvent(rt::Event::ACTIVATE);
        }
        EXPECT_EQ(ad()->isShownInterAdMC(), c.shown);
        EXPECT_EQ(logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: Chudan"),
                  c.shown);
    }

    // The desktop has nothing to ask: its opt-in sequence has completed at start-up, so even
    // before the title is left the switch and the rectangle decide. (A phone whose questions
    // are still open shows none: ServicesOptInTest.TheResumeInterstitialWaitsForTheCompletion.)
    relaunch(true);
    host.onlyIds("max_rec_and=rec1");
    boot();
    ASSERT_GT(stepUntilStarted(), 0);
    passTitleAd();  // while it is up the resume interstitial waits
    step(7);
    ASSERT_FALSE(sc()->loading->isShown());
    // Set by hand because the title, which is still the running scene, has switched it off.
    ad()->setChudanFukkiOn(true);
    ASSERT_TRUE(FakeAdHost::startSdk(*ad()));
    ASSERT_TRUE(ad()->isReadyInterAdRectan());
    ASSERT_TRUE(shori()->optIn->optInCompleted());
    platformEvent(rt::Event::DEACTIVATE);
    platformEvent(rt::Event::ACTIVATE);
    EXPECT_TRUE(ad()->isShownInterAdMC());
}

TEST_F(AppLifecycleTest, DisplaySizeFollowsTheScreenProportions) {
    struct Case {
        const char* profile;
        int screenW, screenH;
        int displayW, displayH, originalH;
        double scale;
    };
    // A phone keeps the width of 640: 1080 / 640 = 1.6875, and 2400 / 1.6875 = 1422.2 is cut to
    // 1422, then shown at no more than 1270, while 1920 gives 1137 and needs no cap. On the 3:4
    // tablet a width of 640 would leave a height of only 853, so the height stays 1120 and the
    // width grows to 1120 * 1536 / 2048 = 840. The desktop keeps 640 x 1120 at scale 1 whatever
    // its screen.
    const Case cases[] = {
        {"android", 1080, 2400, 640, 1270, 1422, 1.6875},
        {"android", 1080, 1920, 640, 1137, 1137, 1.6875},
        {"ios", 1536, 2048, 840, 1120, 1120, 1536.0 / 840},
        {"desktop", 1920, 1080, 640, 1120, 1120, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile << " " << c.screenW << "x" << c.screenH);
        relaunch(false);
        rt::DeviceProfile p = rt::DeviceProfile::byName(c.profile);
        p.screenWidth = c.screenW;
        p.screenHeight = c.screenH;
        // Has to come before boot(), which works out the display size from the profile.
        useProfile(p);
        boot();
        EXPECT_EQ(root->displayWidth, c.displayW);
        EXPECT_EQ(root->displayHeight, c.displayH);
        EXPECT_EQ(MainShori::originalDisplayHeight, c.originalH);
        EXPECT_DOUBLE_EQ(MainShori::screenScale, c.scale);
        EXPECT_FALSE(MainShori::kuroobiFlg);
        EXPECT_EQ(rt::Runtime::get().stage().keepAwake, std::string(c.profile) == "ios");
    }
}

TEST_F(AppLifecycleTest, ThePhoneModesFollowTheProfileAndTheSuspension) {
    struct Case {
        const char* profile;
        const char* audio;
        bool awake;
    };
    const Case cases[] = {
        {"ios", "ambient", true}, {"android", "media", false}, {"desktop", "media", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        relaunch(false);
        useProfile(rt::DeviceProfile::byName(c.profile));
        rt::Stage& st = rt::Runtime::get().stage();
        boot();
        EXPECT_EQ(st.multitouchInputMode, "touchPoint");
        EXPECT_EQ(st.audioPlaybackMode, c.audio);
        EXPECT_EQ(st.keepAwake, c.awake);
        ASSERT_GT(stepUntilStarted(), 0);
        platformEvent(rt::Event::DEACTIVATE);
        EXPECT_FALSE(st.keepAwake);  // the device may sleep while the app is away
        // Overwritten while the app is away, so that the resume has to set the mode again. Only
        // the iOS case can show it, since the other two expect "media" anyway.
        st.audioPlaybackMode = "media";
        platformEvent(rt::Event::ACTIVATE);
        EXPECT_EQ(st.keepAwake, c.awake);
        EXPECT_EQ(st.audioPlaybackMode, c.audio);
    }
}

}  // namespace

namespace {

TEST_F(AppLifecycleTest, BlackBarsFrameACappedDisplayWhenSwitchedOn) {
    rt::DeviceProfile p = rt::DeviceProfile::android();  // 1080 x 2400: capped at 1270
    useProfile(p);
    // Start-up reads this static switch, so it is set before boot() and put back right after, or
    // later boots in the same process would draw bars too.
    MainShori::USE_FILL_BLACK = true;
    boot();
    MainShori::USE_FILL_BLACK = false;
    EXPECT_TRUE(MainShori::kuroobiFlg);
    EXPECT_TRUE(logged("[MainShori] init() @ 黒帯を使用します。"));
    ASSERT_GT(stepUntilStarted(), 0);
    // The two bars are the root's top children, above the curtain: offset int((1270-1120)/2).
    // Only the title's own full-screen ad goes above them (here it failed at once, parked).
    int n = root->numChildren();
    // Leaves the title's ad out of the count, so that the last two of the n children are the bars.
    if (n > 0 && dynamic_cast<Zengamen*>(root->getChildAt(n - 1))) --n;
    ASSERT_GE(n, 3);
    rt::DisplayObject* top = root->getChildAt(n - 2);
    rt::DisplayObject* bottom = root->getChildAt(n - 1);
    // The display reaches from -75 to 1195 in root coordinates. Each bar overlaps its edge by one
    // unit: the bottom one starts at 1194, and the top one lies at -224 instead of -225.
    EXPECT_DOUBLE_EQ(top->y(), -75 - 150 + 1);
    EXPECT_DOUBLE_EQ(bottom->y(), 1120 + 75 - 1);
    EXPECT_LT(root->getChildIndex(sc()->loading.get()), n - 2);
}

}  // namespace
