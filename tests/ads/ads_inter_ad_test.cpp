// The static interstitial in the running game on the desktop stub: the idle count on the root,
// what showing and closing do to the other ads and the sound, its two layouts with the picture
// and the balloon, and the scene controller's turn to it when a video interstitial is not there
// or fails.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ads/InterAdMC.h"
#include "ads/InterAdType.h"
#include "ads/korvell/max/stub/MaxStubAdView.h"
#include "ads/korvell/max/stub/MaxStubBannerAdView.h"
#include "ads/korvell/max/stub/MaxStubVideoAdView.h"
#include "clips/Tenpura.h"
#include "runtime/sound/SoundMixer.h"
#include "state/BitmapDataMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "support/AdsInGameFixture.h"
#include "support/SoundStarts.h"
#include "support/StageWalk.h"
#include "ui/SoundMaster.h"

namespace {

// Plays the static interstitial inside a running game: frames are stepped by hand, display objects
// are tapped by path, and the outcome is read from the overlay's frames, the parents of the stub's
// banner and rectangle, the sound flags and the log. The overlay comes up when the idle count
// reaches its limit, when the app returns after DEACTIVATE, or by a direct showInterAdMC() with a
// reason, and its close button undoes the showing within the tap. AdsInterAdFallbackTest adds the
// scene controller, which asks for a video first and turns to the overlay if none is there or it
// fails.
class AdsInterAdTest : public AdsInGameFixture {
  protected:
    InterAdMC* overlay() { return ad()->interAdMC(); }
    // The piece clip the layout places in the animation.
    Tenpura* piece() { return dynamic_cast<Tenpura*>(overlay()->tenpura); }
    // Fetched through root at each call, so no pointer is kept across a relaunch.
    MySoundManager* sound() { return root->soundMaster->sm.get(); }
    rt::DisplayObject* part(const std::string& path) { return stagewalk::find(overlay(), path); }
    // Measured in stage coordinates, so that objects under different parents can be compared, such
    // as the rectangle in the ad layer and the dummy inside the overlay. The vector gives one
    // equality check over the four numbers.
    static std::vector<double> onStage(const rt::DisplayObject* o) {
        const rt::Rect r = o->getBounds(&rt::Runtime::get().stage());
        return {r.x, r.y, r.width, r.height};
    }
    // A mouse move over the game, as a player's hand would make.
    void moveMouse() { rt::PointerInput::get().move(120, 500); }
    // The release acts at once, inside the touch event.
    void closeByItsButton() { stagewalk::tap(part("houchiAd/close_btn")); }
    // Hiding takes the banner off the ad layer, so its parent tells whether it is up.
    bool bannerShown() { return stub->bannerView()->parent() == stub->adLayer(); }
    StatusManager* sm() { return root->pro->statusManager.get(); }
    // 1800 frames, the minute of the test below at 30 frames a second.
    static constexpr int kLimit = 60 * 30;
};

TEST_F(AdsInterAdTest, AMinuteWithoutInputShowsTheIdleLayoutOverASilentGame) {
    // The counts below are exact to one frame, so the limit is pinned first.
    ASSERT_EQ(overlay()->houchiFrameLimit, kLimit);
    ASSERT_TRUE(bannerShown());
    // Without sound here the silence checked further down would prove nothing.
    ASSERT_GT(rt::SoundMixer::get().liveCount(), 0) << "the game's music plays";
    moveMouse();
    step(kLimit - 1);
    EXPECT_FALSE(ad()->isShownInterAdMC());
    moveMouse();  // one frame before the limit: the count starts again
    EXPECT_EQ(overlay()->houchiFrameCount, 0);
    // 3598 frames have now passed since the first move, but just 1799 since the last one.
    step(kLimit - 1);
    EXPECT_FALSE(ad()->isShownInterAdMC());
    step();
    ASSERT_TRUE(ad()->isShownInterAdMC());
    EXPECT_TRUE(logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: Houchi"));
    EXPECT_EQ(overlay()->currentFrame(), 2) << "the idle layout";
    EXPECT_EQ(overlay()->mc->currentFrame(), InterAdMC::REST_FRAME);
    EXPECT_EQ(root->getChildIndex(overlay()), root->numChildren() - 1) << "on top of the game";
    EXPECT_FALSE(bannerShown());
    ASSERT_EQ(stub->mrecView()->parent(), stub->adLayer()) << "the rectangle is lent to it";
    // The rectangle has to cover its place in the overlay exactly; the next line then fixes that
    // place in numbers.
    EXPECT_EQ(onStage(stub->mrecView()), onStage(part("houchiAd/ad_dummy")));
    EXPECT_EQ(onStage(part("houchiAd/ad_dummy")), (std::vector<double>{20, 220, 600, 500}));
    EXPECT_TRUE(sound()->_isChudanBGM);
    EXPECT_TRUE(sound()->_isChudanSE);
    EXPECT_FALSE(sound()->isMuted()) << "its own sounds may play";
    EXPECT_EQ(rt::SoundMixer::get().liveCount(), 0) << "the game is silent";
    // Longer than a whole limit, so a count still running under the overlay would show.
    step(kLimit + 10);
    EXPECT_EQ(overlay()->houchiFrameCount, 0) << "no count while it is up";
    auto shot = shoot("ads_inter_idle");
    EXPECT_EQ(shot->getPixel32(40, 760), 0xFFF6E2B8u) << "its animation panel";

    closeByItsButton();
    EXPECT_FALSE(ad()->isShownInterAdMC());
    EXPECT_FALSE(overlay()->visible());
    EXPECT_EQ(root->getChildIndex(overlay()), 0) << "back under everything";
    EXPECT_TRUE(logged("[Main] interAdEndCallback() @ 静止インステ終了。 区分: Houchi"));
    EXPECT_TRUE(bannerShown());
    // The rectangle leaves the layer altogether, while the banner returns to it.
    EXPECT_EQ(stub->mrecView()->parent(), nullptr);
    EXPECT_FALSE(sound()->_isChudanBGM);
    EXPECT_GT(rt::SoundMixer::get().liveCount(), 0) << "the music plays on";
    EXPECT_EQ(ad()->getLastInterSec(), 0);
    EXPECT_EQ(overlay()->houchiFrameCount, 0);
}

TEST_F(AdsInterAdTest, TheIdleCountStandsStillWhileAwayOrWithNoAdToFrame) {
    moveMouse();
    step(100);
    // A count above zero lets the test tell a frozen count from one that was reset.
    ASSERT_EQ(overlay()->houchiFrameCount, 100);
    platformEvent(rt::Event::DEACTIVATE);
    step(kLimit + 10);
    advanceClock(120);
    EXPECT_FALSE(ad()->isShownInterAdMC());
    EXPECT_EQ(overlay()->houchiFrameCount, 100);
    // The return shows the resume layout at once.
    platformEvent(rt::Event::ACTIVATE);
    ASSERT_TRUE(ad()->isShownInterAdMC());
    // Frame 1 serves the return, frame 2 the idle count.
    EXPECT_EQ(overlay()->currentFrame(), 1);
    EXPECT_TRUE(logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: Chudan"));
    closeByItsButton();
    ASSERT_FALSE(ad()->isShownInterAdMC());

    step(50);
    ad()->enableAdFailureMode(true);  // no rectangle to frame
    step(kLimit + 10);
    EXPECT_FALSE(ad()->isShownInterAdMC());
    EXPECT_EQ(overlay()->houchiFrameCount, 50);
    ad()->enableAdFailureMode(false);
    // 50 kept and 1750 new frames make 1800, so the limit is reached on the last of these steps.
    step(kLimit - 50);
    EXPECT_TRUE(ad()->isShownInterAdMC());
}

TEST_F(AdsInterAdTest, TheLayoutFollowsTheReasonAndThePictureNeverPassesTheRecord) {
    struct Case {
        std::string reason;
        int frame;
    };
    for (const Case& c : {Case{InterAdType::HOUCHI, 2}, Case{InterAdType::CHUDAN, 1},
                          Case{InterAdType::SCENE_CHANGE, 1}, Case{InterAdType::ANY, 1}}) {
        SCOPED_TRACE(c.reason);
        // Shown directly by reason, without going through the idle count.
        ASSERT_TRUE(ad()->showInterAdMC(c.reason));
        EXPECT_EQ(overlay()->currentFrame(), c.frame);
        EXPECT_EQ(overlay()->mc->currentFrame(), InterAdMC::REST_FRAME);
        EXPECT_FALSE(piece()->tenpuraA->visible());
        EXPECT_TRUE(piece()->tenpuraB->visible()) << "the fried picture";
        ad()->closeInterAdMC();
    }
    BitmapDataMaster& bitmaps = *root->bitmapDataMaster;
    // With a record of 1 there is a single level to draw; 5 gives a range whose two ends must both
    // turn up.
    for (const int record : {1, 5}) {
        SCOPED_TRACE(record);
        sm()->tenpuraMaxLevel = record;
        std::set<int> levels, messages, balloons;
        // If the draws are even, one given level out of five is missed in 40 shows with a chance
        // of 0.8 to the 40th, about 1 in 7500.
        for (int i = 0; i < 40; ++i) {
            ad()->showInterAdMC(InterAdType::CHUDAN);
            const rt::BitmapDataPtr shown = piece()->tenpuraBitmapB->bitmapData;
            // Stays 0 when the picture matches no level; 0 would then be the smallest entry of the
            // set and fail the check for 1.
            int level = 0;
            for (int n = 1; n <= StatusManager::TENPURA_LEVEL_MAX && !level; ++n)
                if (bitmaps.getTenpuraB(n) == shown) level = n;
            levels.insert(level);
            messages.insert(overlay()->messageWaku->currentFrame());
            balloons.insert(
                dynamic_cast<rt::Clip*>(part("houchiAd/mc/fukidashi/mc"))->currentFrame());
            ad()->closeInterAdMC();
        }
        EXPECT_EQ(*levels.begin(), 1);
        EXPECT_EQ(*levels.rbegin(), record) << "drawn from 1 to the record, both included";
        // The number of distinct frames seen equals the clip's frame count, so each message came
        // up at least once in the 40 shows.
        EXPECT_EQ(messages.size(), static_cast<size_t>(overlay()->messageWaku->totalFrames()));
        EXPECT_EQ(balloons, (std::set<int>{1, 2, 3}));
    }
}

TEST_F(AdsInterAdTest, TheBalloonAnswersOneTapAndItsSoundComesOnEnteringFrame28) {
    ASSERT_TRUE(ad()->showInterAdMC(InterAdType::CHUDAN));
    rt::Clip* mc = overlay()->mc;
    rt::DisplayObject* balloon = part("houchiAd/mc/fukidashi/mc/dummy");
    ASSERT_NE(balloon, nullptr);
    stagewalk::tap(balloon);
    step();
    EXPECT_TRUE(mc->isPlaying());
    EXPECT_EQ(mc->currentFrame(), InterAdMC::BALLOON_FROM + 1) << "played from 3";
    // Had it been taken, the clip would start over and stand at 4 after the step; it goes on to 5.
    stagewalk::tap(balloon);  // a second tap is not taken
    step();
    EXPECT_EQ(mc->currentFrame(), InterAdMC::BALLOON_FROM + 2);
    std::vector<int> tapSoundFrames;
    // The 60 steps bound the wait in case the clip does not stop.
    for (int i = 0; i < 60 && mc->isPlaying(); ++i) {
        step();
        if (!startedSounds(*root, {"se_interAdMCTap"}).empty()) {
            tapSoundFrames.push_back(mc->currentFrame());
            shoot("ads_inter_balloon");
        }
    }
    // One entry means one start, and its value is the frame the clip had reached.
    EXPECT_EQ(tapSoundFrames, std::vector<int>{InterAdMC::TAP_SOUND_FRAME});
    EXPECT_EQ(mc->currentFrame(), InterAdMC::REST_FRAME) << "it rests again";
    // An animation that rests on 28 sounds once, as it enters.
    mc->gotoAndStop(InterAdMC::TAP_SOUND_FRAME);
    int starts = 0;
    // A sound tied to standing on the frame would start 5 times here.
    for (int i = 0; i < 5; ++i) {
        step();
        starts += static_cast<int>(startedSounds(*root, {"se_interAdMCTap"}).size());
    }
    EXPECT_EQ(starts, 1);
}

// When the scene controller is asked for an on-demand interstitial.
class AdsInterAdFallbackTest : public AdsInterAdTest {
  protected:
    // The curtain closes, the video or the overlay comes.
    void askForInterstitial() {
        // The log checks, above all the count of end lines, then cover this one request.
        lines.clear();
        sc()->showInterNow("newTenpura");
        // Either outcome ends the wait; the case decides afterwards which of the two is right.
        ASSERT_GT(stepUntil([&] {
                      return stub->videoView()->parent() != nullptr || ad()->isShownInterAdMC();
                  }),
                  0);
    }
    // The curtain opens again once nothing is up.
    void awaitCurtainOpen() {
        ASSERT_GT(stepUntil([&] { return !sc()->loading->isShown(); }), 0);
    }
};

TEST_F(AdsInterAdFallbackTest, AVideoInterstitialThatIsNotThereOrFailsGivesWayToTheOverlay) {
    struct Case {
        const char* what;
        std::string ids;     // "" for the host's own
        const char* button;  // pressed on the video; none when there is no video
        bool overlay;
        int views;
    };
    // The first two cases share one launch, so the view count runs on: the failed video leaves it
    // at 0 and the watched one brings it to 1. The third relaunches and starts from 0 again.
    const Case cases[] = {
        {"the video fails", "", "failedButton", true, 0},
        {"the video is watched", "", "closeButton", false, 1},
        {"no interstitial unit", "max_re_and=rv1&max_ban_and=ban1&max_rec_and=rec1", nullptr, true,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.ids.empty()) {
            relaunch(true);
            host.onlyIds(c.ids);
            enterGame();
        }
        askForInterstitial();
        if (c.button) {
            ASSERT_EQ(stub->videoView()->parent(), stub->adLayer());
            EXPECT_TRUE(
                logged("[Main] interAdStartCallback() @ 動画インステ開始。 区分: SceneChange"));
            press(stub->videoView()->child<rt::Sprite>(c.button));
            step();
            if (!c.overlay) {
                EXPECT_EQ(ad()->getLastInterSec(), 0) << "a watched one restarts it";
            }
        }
        EXPECT_EQ(ad()->isShownInterAdMC(), c.overlay);
        EXPECT_EQ(ad()->getInterstitialViewsCount(), c.views);
        // The event is expected exactly when a view was counted.
        EXPECT_EQ(logged("[MyAnalytics] sendEvent() @ Event: IS-newTenpura"), c.views == 1);
        if (c.overlay) {
            EXPECT_EQ(overlay()->currentFrame(), 1);
            EXPECT_TRUE(
                logged("[Main] interAdStartCallback() @ 静止インステ開始。 区分: SceneChange"));
            EXPECT_TRUE(sc()->loading->isShown()) << "the curtain waits behind it";
            // Made a string first, since comparing two char pointers would compare addresses.
            if (std::string(c.what) == "the video fails") shoot("ads_inter_scene_change");
            closeByItsButton();
            EXPECT_EQ(ad()->getLastInterSec(), 0);
            // Lines are counted, not just looked up, so a second end callback for the same overlay
            // would fail.
            EXPECT_EQ(
                std::count(lines.begin(), lines.end(),
                           "[Main] interAdEndCallback() @ 静止インステ終了。 区分: SceneChange"),
                1);
        } else {
            EXPECT_TRUE(
                logged("[Main] interAdEndCallback() @ 動画インステ終了。 区分: SceneChange"));
        }
        // Comes after the close, because the curtain stays shut as long as the overlay is up.
        awaitCurtainOpen();
        EXPECT_TRUE(bannerShown()) << "the banner comes back with the game";
    }
}

}  // namespace
