// The ad facade: review mode from the app API host on iOS, no-ads and ad-failure modes, the
// footer, page and interstitial rectangle flags against the views the desktop stub draws.
#include <cmath>

#include "ads/korvell/max/stub/MaxStubAdView.h"
#include "ads/korvell/max/stub/MaxStubBannerAdView.h"
#include "state/store/BaseSharedObject.h"
#include "support/AdsAppFixture.h"

namespace {

using Fault = FakeServer::Fault;

// Boots the app once per case against the fake host and judges the review check from two sides:
// the requests the host received and the lines the ad manager logged.
class AdsFacadeTest : public AdsAppFixture {
  protected:
    size_t reviewRequests() const { return host.server.requestsTo(FakeServer::GET_SHINSEI).size(); }
    // The text stops before the verdict, so it matches whether review mode came out on or off. A
    // line that was not logged gives a time below 0.
    bool reviewAnswered() const {
        return timeOf("[AdManager] sinsaApiSuccessHandler() @ 審査モードは") >= 0;
    }
};

// Checks the mode, its log line and the host's request list, since a mode that is off could also
// come from an answer.
TEST_F(AdsFacadeTest, OffIosThereIsNoReviewRequest) {
    for (const auto& profile : {rt::DeviceProfile::desktop(), rt::DeviceProfile::android()}) {
        SCOPED_TRACE(profile.name);
        relaunch(true);
        lines.clear();
        bootOn(profile);
        EXPECT_FALSE(ad()->isSinsaMode());
        EXPECT_TRUE(ad()->sinsaCheck());
        EXPECT_TRUE(
            logged("[AdManager] CheckSinsaMode() @ iOS ではないので審査モード OFF にします。"));
        // The count of 0 below means something only once the start's own traffic has had time to
        // run.
        ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
        settle();
        EXPECT_EQ(reviewRequests(), 0u);
    }
}

// Review mode turns on when the answer names the running version or lacks the key altogether. The
// value is compared unchanged: "1.0.0" followed by a line feed differs from "1.0.0", so that case
// stays off, as does the empty value.
TEST_F(AdsFacadeTest, OnIosTheAnswerDecidesReviewModeOnce) {
    struct Case {
        std::string answer;
        bool review;
    };
    const Case cases[] = {
        {"sinsei_v_no=1.0.0", true},                 // the running version is under review
        {"sinsei_v_no=1.0.1", false},                // another one
        {"sinsei_v_no=1.0.0\n", false},              // compared as it stands
        {"sinsei_v_no=", false},        {"", true},  // no answer to read: the ads stay off
        {"res_stat=ok", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.answer + "'");
        relaunch(true);
        lines.clear();
        // reviewAnswered goes by timeOf, so a time left from the case before could end the wait
        // below before this case's answer is in.
        times.clear();
        host.server.clearRequests();
        host.server.setAnswer(FakeServer::GET_SHINSEI, c.answer);
        bootOn(rt::DeviceProfile::ios());
        EXPECT_FALSE(ad()->isSinsaMode()) << "off until the answer";
        // Switched on before the answer arrives, so that finding it off afterwards shows the
        // verdict did it.
        ad()->setHouchiOn(true);
        ASSERT_TRUE(runUntil([&] { return reviewAnswered(); }));
        EXPECT_EQ(ad()->isSinsaMode(), c.review);
        EXPECT_EQ(ad()->sinsaCheck(), !c.review);
        EXPECT_EQ(ad()->shouldLoadFooter(), !c.review);
        EXPECT_EQ(ad()->shouldLoadRectan(), !c.review);
        EXPECT_EQ(ad()->shouldLoadInterstitial(), !c.review);
        EXPECT_TRUE(ad()->shouldLoadRewardedAd());
        EXPECT_EQ(ad()->getHouchiOn(), !c.review) << "review mode switches the idle overlay off";
        // Compares two truths: the warning must be logged exactly when the key is absent.
        // "sinsei_v_no=" has the key with an empty value, so it gives no warning, while the empty
        // text and "res_stat=ok" do.
        EXPECT_EQ(logged("[AdManager] <WARNING> sinsaApiSuccessHandler() @ 受信データが不正です。"),
                  c.answer.find("sinsei_v_no=") == std::string::npos);
        auto sent = host.server.requestsTo(FakeServer::GET_SHINSEI);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].get("app_id"), "182");
        EXPECT_FALSE(sent[0].get("rnd").empty());
        // 120 s is four times the 30 s retry wait, so a retry wrongly left pending would show up
        // as a second request.
        advanceClock(120);
        settle();
        EXPECT_EQ(reviewRequests(), 1u) << "asked once a run";
    }
    host.server.clearAnswer(FakeServer::GET_SHINSEI);
}

// Covers a status 500 and a reply too slow to arrive. Neither may be taken for a verdict, and each
// must lead to one new request 30 s after the failure.
TEST_F(AdsFacadeTest, AnErrorPageIsNoAnswerAndIsAskedAgainThirtySecondsLater) {
    for (Fault fault : {Fault::SERVER_ERROR, Fault::SLOW}) {
        SCOPED_TRACE(fault == Fault::SLOW ? "time-out" : "5xx");
        relaunch(true);
        lines.clear();
        times.clear();
        host.server.clearRequests();
        host.server.clearFaults();
        host.server.setFault(FakeServer::GET_SHINSEI, fault);
        // The answer names the running version from the start but stays hidden behind the fault.
        // Review mode can therefore turn on only through the retry.
        host.server.setAnswer(FakeServer::GET_SHINSEI, "sinsei_v_no=1.0.0");
        bootOn(rt::DeviceProfile::ios());
        // The two failures are logged in different places: a time-out by the request itself, a 500
        // by the manager's handler, because there a response did arrive.
        const std::string failure = fault == Fault::SLOW
                                        ? "[SinsaCheckApi] <ERROR> error() @ Timeout."
                                        : "[AdManager] <WARNING> sinsaApiSuccessHandler() @ HTTP "
                                          "ステータス 500 のためリトライします。";
        // Only the slow case needs the clock moved to reach its time-out; the 500 comes in by
        // itself.
        if (fault == Fault::SLOW) advanceClock(30);
        ASSERT_TRUE(runUntil([&] { return timeOf(failure) >= 0; }));
        EXPECT_FALSE(ad()->isSinsaMode()) << "an error page does not switch the ads off";
        EXPECT_FALSE(reviewAnswered());
        // Lifted before the retry is due, so that the second request meets the real answer.
        host.server.setFault(FakeServer::GET_SHINSEI, Fault::NONE);
        // Stops 0.1 s short of the 30 s to show that no retry goes out early; the next advance
        // completes the wait.
        advanceClock(29.9);
        settle();
        EXPECT_EQ(reviewRequests(), 1u);
        advanceClock(0.1);
        // The wait is counted in milliseconds from the failure, not from the first request, which
        // for the time-out lies further back.
        EXPECT_DOUBLE_EQ(timeOf("[SinsaCheckApi] retryHandler() @ Retrying..."),
                         timeOf(failure) + 30000);
        ASSERT_TRUE(runUntil([&] { return reviewAnswered(); }));
        EXPECT_TRUE(ad()->isSinsaMode()) << "the answer that came is judged";
    }
    host.server.clearAnswer(FakeServer::GET_SHINSEI);
}

// Follows the verdict through to the calls the ad SDK receives. Banner, rectangle and interstitial
// depend on it, while the rewarded ad loads in each case.
TEST_F(AdsFacadeTest, InReviewModeNoBannerOrRectangleIsEverMadeOrShown) {
    struct Case {
        const char* what;
        std::string answer;
        Fault fault;
        bool banner;
    };
    // The error page carries the same answer as the first case, yet its ads stay on, because the
    // status 500 keeps that text from being judged.
    const Case cases[] = {
        {"under review", "sinsei_v_no=1.0.0", Fault::NONE, false},
        {"another version", "sinsei_v_no=0.9.0", Fault::NONE, true},
        {"an error page", "sinsei_v_no=1.0.0", Fault::SERVER_ERROR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch(true);
        lines.clear();
        times.clear();
        host.server.clearFaults();
        host.server.setAnswer(FakeServer::GET_SHINSEI, c.answer);
        host.server.setFault(FakeServer::GET_SHINSEI, c.fault);
        // Created inside the loop and before the boot, so its call counts belong to this case
        // alone.
        MaxExtensionEmulation device;
        bootOn(rt::DeviceProfile::ios());
        // An error page logs a warning and no verdict, so either line ends the wait.
        ASSERT_TRUE(runUntil([&] {
            return reviewAnswered() ||
                   timeOf("[AdManager] <WARNING> sinsaApiSuccessHandler()") >= 0;
        }));
        ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
        // Runs after the verdict is in: what gets created and loaded from here on has to reflect
        // it.
        ad()->setup("test-idfa", true);
        deliver();
        deliver();
        ad()->showFooter();
        auto page = rt::make<rt::Shape>();
        ad()->showRectan(page.get());
        EXPECT_EQ(device.callsTo("CreateBanner").size(), c.banner ? 1u : 0u);
        EXPECT_EQ(device.callsTo("CreateMRec").size(), c.banner ? 1u : 0u);
        EXPECT_EQ(device.bannerShown, c.banner);
        EXPECT_EQ(device.mrecShown, c.banner);
        EXPECT_EQ(ad()->isShownFooter(), c.banner);
        EXPECT_EQ(ad()->isShownRectan(), c.banner);
        EXPECT_EQ(device.callsTo("LoadInterstitialAd").size(), c.banner ? 1u : 0u);
        EXPECT_EQ(device.callsTo("LoadRewardedAd").size(), 1u)
            << "reward videos load in review too";
    }
    host.server.clearFaults();
    host.server.clearAnswer(FakeServer::GET_SHINSEI);
}

// The desktop stub started: what the flags ask for is what its layer holds.
class AdsFlagsTest : public AdsAppFixture {
  protected:
    // The stub can be fetched only after the SDK has started. The log is emptied last, so tests
    // that compare whole lists of lines see just their own. Both placeholders have the rectangle's
    // 300 to 250 shape: 600 / 500 and 500 / 416.67 are both 1.2.
    void SetUp() override {
        AdsAppFixture::SetUp();
        boot();
        ASSERT_GT(stepUntilStarted(), 0);
        ASSERT_TRUE(FakeAdHost::startSdk(*ad()));
        stub = FakeAdHost::stub();
        page = placeholder(20, 450, 600, 500);
        overlay = placeholder(70, 300, 500, 416.67);
        lines.clear();
    }
    // The shape is filled so that it has bounds, and drawn from its own origin so that x and y are
    // its top left corner. It joins the root to have a place on the stage.
    std::shared_ptr<rt::Shape> placeholder(double x, double y, double w, double h) {
        auto p = rt::make<rt::Shape>();
        p->graphics.beginFill(0);
        p->graphics.drawRect(0, 0, w, h);
        p->graphics.endFill();
        p->setXY(x, y);
        root->addChild(p);
        return p;
    }
    // A view counts as up while it is a child of the ad layer; hidden, it still exists without
    // being there. The view must have been created, which does not happen when no-ads mode is set
    // before the start.
    bool bannerUp() { return stub->bannerView()->parent() == stub->adLayer(); }
    bool rectUp() { return stub->mrecView()->parent() == stub->adLayer(); }
    // Where the rectangle is drawn, rounded: x, y, width.
    std::vector<int> rectAt() {
        // Bounds are taken in stage coordinates, the same ones the placeholders are given in.
        // Rounding absorbs the fractions that scaling leaves.
        rt::Rect r = stub->mrecView()->getBounds(&rt::Runtime::get().stage());
        return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width))};
    }
    // Not owned, and valid for the run started in SetUp; after a relaunch it has to be fetched
    // again.
    MaxStub* stub = nullptr;
    std::shared_ptr<rt::Shape> page, overlay;
};

// The flags record what was asked for, the views what is drawn. Hiding touches only the views, so
// unhiding can restore them from the flags; closing clears both.
TEST_F(AdsFlagsTest, HidingKeepsTheFlagsAndClosingClearsThem) {
    ad()->showFooter();
    ad()->showRectan(page.get());
    EXPECT_TRUE(bannerUp());
    EXPECT_TRUE(rectUp());
    EXPECT_EQ(rectAt(), (std::vector<int>{20, 450, 600}));
    ad()->hideAllAds();
    EXPECT_FALSE(bannerUp());
    EXPECT_FALSE(rectUp());
    EXPECT_TRUE(ad()->isShownFooter());
    EXPECT_TRUE(ad()->isShownRectan());
    ad()->unHideAllAds();
    EXPECT_TRUE(bannerUp());
    EXPECT_TRUE(rectUp());
    ad()->closeAllAdsAndJisha();
    EXPECT_FALSE(bannerUp());
    EXPECT_FALSE(rectUp());
    EXPECT_FALSE(ad()->isShownFooter());
    EXPECT_FALSE(ad()->isShownRectan());
    ad()->unHideAllAds();
    EXPECT_FALSE(bannerUp()) << "nothing flagged, nothing shown";
    // A second close with nothing up must do no harm.
    ad()->closeAllAdsAndJisha();
    EXPECT_FALSE(ad()->isShownInterAdMC());
}

// Page and interstitial share a single rectangle view, and the latest show decides its place. Each
// close gives up one user's claim, and the view leaves the layer only when neither claim is left.
TEST_F(AdsFlagsTest, TheOneRectangleGoesBackToItsOtherUser) {
    ad()->showRectan(page.get());
    ad()->showInterAdRectan(overlay.get());
    EXPECT_EQ(rectAt(), (std::vector<int>{70, 300, 500}));
    ad()->closeRectan();
    EXPECT_TRUE(rectUp()) << "still the interstitial's";
    EXPECT_EQ(rectAt(), (std::vector<int>{70, 300, 500}));
    ad()->showRectan();  // the page's last place again
    EXPECT_EQ(rectAt(), (std::vector<int>{20, 450, 600}));
    // The page took the view over by its re-show, so the interstitial's close must leave it at 20,
    // 450 with width 600.
    ad()->closeInterAdRectan();
    EXPECT_TRUE(rectUp()) << "back to the page";
    EXPECT_EQ(rectAt(), (std::vector<int>{20, 450, 600}));
    ad()->closeRectan();
    EXPECT_FALSE(rectUp());

    // With the interstitial holding the unit, a re-show brings back its rectangle alone.
    ad()->showFooter();
    // Called without a target, it uses the overlay's last place, 70, 300 with width 500.
    ad()->showInterAdRectan();
    ad()->hideAllAds();
    ad()->unHideAllAds();
    EXPECT_TRUE(rectUp());
    EXPECT_EQ(rectAt(), (std::vector<int>{70, 300, 500}));
    // The footer was asked for before the interstitial took the unit, yet the re-show leaves its
    // banner down.
    EXPECT_FALSE(bannerUp());
}

// No earlier call in this run gave a target, so there is no last place to fall back on: width and
// centre are 0 and the view is drawn with no width.
TEST_F(AdsFlagsTest, APageRectangleWithNoPlaceEverGivenAsksForNothingAtTheOrigin) {
    ad()->showRectan();
    EXPECT_DOUBLE_EQ(ad()->maxAd()->pctMrecWidth(), 0);
    EXPECT_EQ(ad()->maxAd()->mrecCenterX(), 0);
    EXPECT_EQ(ad()->maxAd()->mrecCenterY(), 0);
    EXPECT_EQ(stub->mrecView()->getBounds(&rt::Runtime::get().stage()).width, 0);
}

// The footer's flag is set at once, but its view has to wait for the overlay to close. No second
// showFooter is needed.
TEST_F(AdsFlagsTest, TheFooterWaitsBehindTheStaticInterstitial) {
    ASSERT_TRUE(ad()->showInterAdMC(InterAdType::HOUCHI));
    ad()->showFooter();
    EXPECT_TRUE(ad()->isShownFooter());
    EXPECT_FALSE(bannerUp());
    ad()->closeInterAdMC();
    EXPECT_TRUE(bannerUp()) << "the overlay's close brings it";
}

// Unlike hiding, this mode clears the flags. Leaving it brings nothing back by itself; a new
// showFooter is needed.
TEST_F(AdsFlagsTest, AdFailureModeTakesTheFlaggedAdsAwayForGood) {
    ad()->showFooter();
    ad()->showRectan(page.get());
    ad()->enableAdFailureMode(true);
    EXPECT_FALSE(bannerUp());
    EXPECT_FALSE(rectUp());
    EXPECT_FALSE(ad()->isShownFooter());
    EXPECT_FALSE(ad()->isReadyFooter());
    EXPECT_FALSE(ad()->isReadyRectan());
    EXPECT_FALSE(ad()->isReadyInterAdRectan());
    ad()->showFooter();
    ad()->showInterAdRectan(overlay.get());
    EXPECT_FALSE(bannerUp());
    EXPECT_FALSE(rectUp());
    std::vector<std::string> results;
    // Both callbacks must run within the call: no step is made before the results are compared.
    ad()->playRewardedAd("HouchiBonus", [&](const std::string& r) { results.push_back(r); });
    ad()->playInterstitial("newTenpura", [&](const std::string& r) { results.push_back(r); });
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_EQ(root->chudanFlg, 0);
    ad()->enableAdFailureMode(false);
    EXPECT_FALSE(bannerUp()) << "nothing is flagged any more";
    ad()->showFooter();
    EXPECT_TRUE(bannerUp());
}

// The mode takes down what is up, refuses later shows and is written to the save data. Set during
// a run, it leaves the created views in place, so the banner can return once it is off.
TEST_F(AdsFlagsTest, NoAdsModeFromTheStoreKeepsEveryBannerAndRectangleAway) {
    ad()->showFooter();
    ad()->enableNoAdsMode();
    EXPECT_TRUE(logged("[AdManager] enableNoAdsMode() @ 広告非表示モード ON"));
    EXPECT_EQ(saved("System.NoAds"), "true") << "stored and flushed";
    EXPECT_TRUE(ad()->isNoAdMode());
    EXPECT_FALSE(bannerUp());
    ad()->showFooter();
    ad()->showRectan(page.get());
    ad()->showInterAdRectan(overlay.get());
    EXPECT_FALSE(bannerUp());
    EXPECT_FALSE(rectUp());
    EXPECT_FALSE(ad()->shouldLoadFooter());
    EXPECT_FALSE(ad()->shouldLoadInterstitial());
    EXPECT_FALSE(ad()->showInterAdMC());
    ad()->disableNoAdsMode();
    EXPECT_EQ(saved("System.NoAds"), "false");
    ad()->showFooter();
    EXPECT_TRUE(bannerUp());

    // Set before the start, the banner and rectangle are never made in the run.
    relaunch(true);
    boot();
    // Written straight into the save data between boot and SDK start, because the start is where
    // the views would be created.
    root->so->data["System.NoAds"] = true;
    ASSERT_TRUE(FakeAdHost::startSdk(*ad()));
    // Asked from the host anew, since the stub member still refers to the run before the relaunch.
    EXPECT_EQ(FakeAdHost::stub()->bannerView(), nullptr);
    EXPECT_EQ(FakeAdHost::stub()->mrecView(), nullptr);
}

// Each call is checked by its effect: the first takes the banner down, the second restores it, the
// third keeps it up and the last clears the flag. The warnings must then match in number and
// order.
TEST_F(AdsFlagsTest, OlderEntryPointsWarnAndForward) {
    ad()->showFooter();
    ad()->_adChudanAll();
    EXPECT_FALSE(bannerUp());
    ad()->_adActiveAll();
    EXPECT_TRUE(bannerUp());
    ad()->_adReloadAll();
    EXPECT_TRUE(bannerUp());
    ad()->_adStopAll();
    EXPECT_FALSE(ad()->isShownFooter());
    EXPECT_EQ(linesFrom("[AdManager] <WARNING>"),
              (std::vector<std::string>{
                  "[AdManager] <WARNING> _adChudanAll() @ 古い広告中断オールが呼ばれた。",
                  "[AdManager] <WARNING> _adActiveAll() @ 古い広告復帰オールが呼ばれた。",
                  "[AdManager] <WARNING> _adReloadAll() @ 古い広告リロードオールが呼ばれた。",
                  "[AdManager] <WARNING> _adStopAll() @ 古い広告ストップオールが呼ばれた。"}));
}

// Starts from the values read here, because the start-up has already counted towards them. The
// clock moves only by hand, so the difference is exactly 130 s.
TEST_F(AdsFlagsTest, TheInterstitialConditionCountsChangesAndTimeUntilReset) {
    const long long since = ad()->getLastInterSec();
    const int changes = ad()->getLastInterChangeCnt();
    ad()->addSceneChangeCnt();
    ad()->addSceneChangeCnt();
    advanceClock(130);
    EXPECT_EQ(ad()->getLastInterChangeCnt(), changes + 2);
    EXPECT_EQ(ad()->getLastInterSec(), since + 130);
    ad()->showJishaZengamen();
    ad()->showJishaZengamen();
    EXPECT_EQ(ad()->zengamenCnt, 3) << "the title's, then two";
    // All three counters restart together; the seconds read 0 because the clock does not move
    // after the reset.
    ad()->reset();
    EXPECT_EQ(ad()->zengamenCnt, 0);
    EXPECT_EQ(ad()->getLastInterChangeCnt(), 0);
    EXPECT_EQ(ad()->getLastInterSec(), 0);
    EXPECT_TRUE(logged("[AdManager] resetInterAdCondition() @ インステ条件をリセットしました。"));
}

}  // namespace
