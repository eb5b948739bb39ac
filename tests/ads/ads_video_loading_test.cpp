// Reward requests made while nothing is loaded: the loading popup over the game, its 30 s and
// its cancel, the popup that asked kept out of reach under it; requests that answer at once
// (skip and failure modes, no interstitial); and plays the driver cannot start, which still
// answer once.
#include <algorithm>
#include <string>
#include <vector>

#include "ads/BaseVideoLoading.h"
#include "ads/korvell/max/MaxEvent.h"
#include "ads/korvell/max/stub/MaxStubVideoAdView.h"
#include "screens/KonaKaifukuDougaKakuninPop.h"
#include "screens/KonaKaifukuPop.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "support/AdsAppFixture.h"
#include "support/AdsInGameFixture.h"
#include "support/StageWalk.h"

namespace {

// The facade on the emulated device, whose loads answer only when told.
class AdsVideoLoadingTest : public AdsAppFixture {
  protected:
    // Ends with the driver initialised and no rewarded ad ready, the state from which this
    // fixture's tests start. The emulation is created and told to hold its loads before the boot
    // and the SDK start, so a load asked for on the way stays unanswered.
    void SetUp() override {
        AdsAppFixture::SetUp();
        device = std::make_unique<MaxExtensionEmulation>();
        device->loadsAtOnce = false;
        bootOn(rt::DeviceProfile::android());
        FakeAdHost::startSdk(*ad());
        deliver();
        ASSERT_TRUE(driver()->isInitializedSDK());
        ASSERT_FALSE(ad()->isReadyRewardedAd());
    }
    void TearDown() override {
        // Dropped by hand because a member left to the destructor would outlive what the base
        // TearDown() takes down.
        device.reset();
        AdsAppFixture::TearDown();
    }
    BaseVideoLoading* popup() { return ad()->videoLoadingPop.get(); }
    // Taps the centre of the button, with its bounds taken in stage coordinates. The ASSERT leaves
    // this helper only: after it fails, the calling test goes on.
    void pressCancel() {
        rt::DisplayObject* button = popup()->getChildByName("cancelButton");
        ASSERT_NE(button, nullptr);
        rt::Rect b = button->getBounds(&rt::Runtime::get().stage());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    std::unique_ptr<MaxExtensionEmulation> device;
    std::vector<std::string> results;
    // The callback appends to the fixture's `results`, so an answer given twice shows as a second
    // entry. A test that runs several cases has to clear the vector between them.
    AdManager::VideoFinishedCallback record() {
        return [this](const std::string& r) { results.push_back(r); };
    }
};

// The three rows share one boot, so each begins by putting the device back to unloaded with an
// empty call list. An empty `results` in a row means that the end of the wait is not itself an
// answer: the video's own result follows later.
TEST_F(AdsVideoLoadingTest, TheLoadingPopupWaitsForTheLoadAndItsCancelWinsInTheSameFrame) {
    struct Case {
        const char* what;
        bool cancel;
        bool load;
        std::vector<std::string> results;
        bool shown;  // the video was asked of the device
    };
    const Case cases[] = {
        {"the load comes", false, true, {}, true},
        {"the player cancels", true, false, {"canceled"}, false},
        {"both in one frame", true, true, {"canceled"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        device->rewardedLoaded = false;
        device->calls.clear();
        ad()->playRewardedAd("Gacha", record());
        ASSERT_TRUE(popup()->isShown());
        EXPECT_EQ(popup()->parent(), root.get());
        EXPECT_EQ(root->getChildIndex(popup()), root->numChildren() - 1) << "above the game";
        EXPECT_TRUE(popup()->isPlaying()) << "its loading animation runs";
        step(10);
        EXPECT_TRUE(results.empty());
        // The cancel is tapped and the load is flagged before the single step, so in the third row
        // one frame finds both. "canceled" with no ShowRewardedAd call shows that the cancel is
        // honoured first.
        if (c.cancel) pressCancel();
        device->rewardedLoaded = c.load;
        step();
        EXPECT_EQ(results, c.results);
        EXPECT_FALSE(popup()->isShown());
        EXPECT_EQ(popup()->currentFrame(), 1);
        EXPECT_FALSE(popup()->isPlaying());
        EXPECT_EQ(device->callsTo("ShowRewardedAd").size(), c.shown ? 1u : 0u);
        // The first row has no answer yet. Hiding the video without a reward yields "canceled",
        // and the second on the clock gives that result time to arrive.
        if (c.shown) {
            EXPECT_EQ(root->chudanFlg, 1) << "the video plays inside a suspension";
            device->hide(device->rewardedId);
            deliver();
            advanceClock(1);
            EXPECT_EQ(results, std::vector<std::string>{"canceled"}) << "closed at once";
        }
        // No time-out follows any of them.
        advanceClock(40);
        // The 40 s just run exceed the popup's 30 s wait, so a timer left running would have added
        // a second entry here.
        EXPECT_EQ(results.size(), 1u);
        EXPECT_EQ(root->chudanFlg, 0);
    }
    EXPECT_EQ(ad()->getRewardedAdViewsCount(), 0) << "nothing watched";
}

TEST_F(AdsVideoLoadingTest, NothingLoadedIn30SecondsTimesOutAndASecondRequestRestartsTheWait) {
    // The first request gets a vector of its own, so an answer to it cannot be mistaken for one to
    // the second.
    std::vector<std::string> first;
    ad()->playRewardedAd("Gacha", [&](const std::string& r) { first.push_back(r); });
    advanceClock(20);
    ad()->playRewardedAd("Kisekae", record());
    // This is 49.9 s after the first request and 29.9 s after the second. Had the first wait gone
    // on, it would have ended at 30 s, with 19.9 s to spare.
    advanceClock(29.9);
    EXPECT_TRUE(popup()->isShown()) << "the second request waits its own 30 s";
    EXPECT_TRUE(results.empty());
    advanceClock(0.1);
    EXPECT_EQ(results, std::vector<std::string>{"timeout"});
    EXPECT_TRUE(first.empty()) << "a replaced request is never answered";
    EXPECT_FALSE(popup()->isShown());
    EXPECT_EQ(ad()->pendingRewardEvent(), "Kisekae") << "kept until the next request";
    EXPECT_EQ(root->chudanFlg, 0) << "nothing was suspended";
    EXPECT_FALSE(logged("[MyAnalytics] sendEvent() @ Event: RV-Kisekae"));
}

// Each row makes its request with nothing loaded and expects the answer before playRewardedAd() or
// playInterstitial() returns, so no frame or clock step stands between the call and the checks.
TEST_F(AdsVideoLoadingTest, SkipAndFailureModesAndAMissingInterstitialAnswerAtOnce) {
    struct Case {
        const char* what;
        bool reward;
        bool skip, failure;
        std::string result;
        std::string event;  // the usage event queued, "" for none
    };
    const Case cases[] = {
        {"reward, skip mode", true, true, false, "finished", "RV-Gacha"},
        {"reward, failure mode", true, false, true, "failed", ""},
        {"interstitial, skip mode", false, true, false, "finished", "IS-newTenpura"},
        {"interstitial, failure mode", false, false, true, "failed", ""},
        {"interstitial, none loaded", false, false, false, "failed", ""},
    };
    // Running totals over the rows, since the view counts are not reset between them. The first
    // row brings `rewards` to 1 and the third brings `inters` to 1; the failed rows leave both as
    // they are.
    int rewards = 0, inters = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        lines.clear();
        device->calls.clear();
        // Both modes are set in every row, the false ones too, so that none carries over. The last
        // row depends on it: with a mode still on, its "failed" would not come from the missing
        // interstitial.
        ad()->enableVideoAdSkipMode(c.skip);
        ad()->enableAdFailureMode(c.failure);
        if (c.reward)
            ad()->playRewardedAd("Gacha", record());
        else
            ad()->playInterstitial("newTenpura", record());
        EXPECT_EQ(results, std::vector<std::string>{c.result}) << "once, before any frame";
        EXPECT_FALSE(popup()->isShown()) << "no loading popup";
        EXPECT_EQ(root->chudanFlg, 0) << "nothing suspended, nothing left suspended";
        EXPECT_TRUE(device->callsTo("ShowRewardedAd").empty());
        EXPECT_TRUE(device->callsTo("ShowInterstitialAd").empty());
        EXPECT_FALSE(logged("[Main] interAdStartCallback() @ 動画インステ開始。 区分: Any"))
            << "no video started";
        const bool counted = !c.event.empty();
        EXPECT_EQ(logged("[MyAnalytics] sendEvent() @ Event: " + c.event), counted);
        (c.reward ? rewards : inters) += counted ? 1 : 0;
        EXPECT_EQ(ad()->getRewardedAdViewsCount(), rewards);
        EXPECT_EQ(ad()->getInterstitialViewsCount(), inters);
        // Longer than the 30 s wait, so that a loading wait started by mistake would show as a
        // second result.
        advanceClock(40);
        EXPECT_EQ(results.size(), 1u) << "and nothing later";
    }
}

// The real refill offer asks; the loading popup stands over it.
using AdsVideoLoadingInGameTest = AdsInGameFixture;

TEST_F(AdsVideoLoadingInGameTest, TheLoadingPopupKeepsEveryTouchFromThePopupThatAsked) {
    MainScene* s = scene();
    StatusManager* sm = root->pro->statusManager.get();
    // An empty stock with 600 s to go gives the reward something visible to change: the interval
    // must be 0 at the end.
    sm->tenpuraStock = 0;
    sm->konaInterval = 600;
    s->popups().open<KonaKaifukuPop>();
    step(12);
    s->popups().open<KonaKaifukuDougaKakuninPop>();
    step(12);
    ASSERT_FALSE(ad()->isReadyRewardedAd()) << "the dummy reward is still loading";
    Popup* offer = s->popups().get<KonaKaifukuDougaKakuninPop>();
    stagewalk::tap(offer->control(offer->videoControl()));
    step();
    BaseVideoLoading* loading = ad()->videoLoadingPop.get();
    ASSERT_TRUE(loading->isShown());
    auto picture = shoot("ads_video_loading");
    EXPECT_EQ(picture->getPixel32(120, 320), 0xFFFFF4D6u) << "its panel, over everything";

    // Taps on the offer's close button and a second one on its video button land on the
    // loading popup, beside its cancel.
    for (const char* control : {"closeButton", "dougaButton"}) {
        // A touch that reached the offer would close it or ask for the video again. The stat and
        // the frame rule out the first, and the count of request lines after the loop rules out
        // the second.
        stagewalk::tap(offer->control(control));
        step(3);
        EXPECT_EQ(offer->stat, 1) << control;
        EXPECT_EQ(offer->currentFrame(), Popup::OPEN_STOP) << control;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "[AdManager] playRewardedAd() @ リワード再生開始。Event:KonaKaifuku"),
              1);

    // The dummy reward loads: the popup goes and the video plays on the first frame that sees
    // it.
    const int frames = stepUntil([&] { return stub->videoView()->parent() != nullptr; }, 200);
    // The search is limited to 200 frames, about 6.7 s at 30 frames a second. That is well short
    // of the 30 s wait, so the popup cannot have gone by timing out.
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(loading->isShown());
    EXPECT_EQ(root->chudanFlg, 1);
    press(stub->videoView()->rewardButton());
    // The result comes a second after the video closes, not on the press; the frames after it let
    // the game act on the grant.
    advanceClock(1);
    step(2);
    EXPECT_EQ(sm->konaInterval, 0) << "granted";
    EXPECT_EQ(ad()->getRewardedAdViewsCount(), 1);
}

TEST_F(AdsVideoLoadingInGameTest, APlayThatCannotStartAnswersFailedOnceWithNothingResumed) {
    // 150 frames are 5 s at 30 frames a second, time for the dummy reward to load, so the request
    // below plays at once instead of opening the loading popup.
    step(150);
    ASSERT_TRUE(ad()->isReadyRewardedAd());
    std::vector<std::string> first;
    ad()->playRewardedAd("KonaKaifuku", [&](const std::string& r) { first.push_back(r); });
    ASSERT_EQ(root->chudanFlg, 1);
    struct Case {
        const char* what;
        std::string warning;
    };
    const Case cases[] = {
        {"reward", "[AppLovinMax] <WARNING> playRewardedAd() @ 既に再生中のため再生不可"},
        {"interstitial", "[AppLovinMax] <WARNING> playInterstitial() @ 既に再生中のため再生不可"},
    };
    // The first video stays on screen through both rows, which is why the driver refuses each new
    // play. `second` belongs to one row, and the 2 s wait inside the row would catch a late
    // duplicate.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> second;
        auto cb = [&](const std::string& r) { second.push_back(r); };
        if (std::string(c.what) == "reward")
            ad()->playRewardedAd("Gacha", cb);
        else
            ad()->playInterstitial("newTenpura", cb);
        EXPECT_TRUE(logged(c.warning));
        EXPECT_EQ(second, std::vector<std::string>{"failed"}) << "once, at once";
        // The refused request is answered while another video plays. If that answer lifted the
        // suspension, the game would run on under the video.
        EXPECT_EQ(root->chudanFlg, 1) << "the playing video's suspension goes on";
        EXPECT_EQ(stub->videoView()->parent(), stub->adLayer());
        advanceClock(2);
        EXPECT_EQ(second.size(), 1u);
    }
    // The video plays on and ends; the game resumes then.
    press(stub->videoView()->cancelButton());
    advanceClock(1);
    // Closing the video still lifts the suspension, though the callback that began it gets no
    // answer.
    EXPECT_EQ(root->chudanFlg, 0);
    EXPECT_TRUE(first.empty()) << "its request was replaced";
    EXPECT_EQ(ad()->getInterstitialViewsCount(), 0);
    EXPECT_EQ(ad()->getRewardedAdViewsCount(), 0);
}

}  // namespace
