// The mediation driver through the real root: the ad unit ids from the app API host, the
// start gates, the SDK's start on the device and on the desktop, the routing of the eleven
// events, the rectangle's placement in screen pixels and paid impressions.
#include <cmath>
#include <functional>

#include "ads/korvell/max/MaxEvent.h"
#include "ads/korvell/max/stub/MaxStubAdView.h"
#include "ads/korvell/max/stub/MaxStubBannerAdView.h"
#include "services/MyFirebase.h"
#include "support/AdsAppFixture.h"
#include "support/AnalyticsRecorder.h"

namespace {

using Fault = FakeServer::Fault;

// Drives the mediation from the id request to the paid impression against a fake ad host, with the
// clock moved by hand. A start needs the ids, an identifier and consent, so a test boots, awaits
// the ids, calls setup() and then looks at the log and at readiness. On a device profile
// MaxExtensionEmulation records the calls and holds its answers until deliver(): one delivery
// completes the SDK start, the next answers the loads. On the desktop the stub completes the start
// within the setup() call. AdsEventTest goes through the device start in SetUp and then sends
// event codes by unit.
class AdsMediationTest : public AdsAppFixture {};

// These answers are final: the request itself succeeded, so nothing is retried and a later setup()
// is turned away for lack of ids.
TEST_F(AdsMediationTest, TheFetchEndsForTheRunOnAnEmptyAnswerOrNoIdsForThisPlatform) {
    struct Case {
        const char* what;
        rt::DeviceProfile profile;
        std::string answer;
        std::string warning;
    };
    const std::string empty =
        "[AppLovinMax] <WARNING> apiSuccessHandler() @ 取得データが空のため終了。";
    const std::string none =
        "[AppLovinMax] <WARNING> apiSuccessHandler() @ AdUnitId が一つも含まれていないため終了。";
    // An answer counts as empty even with &chd=0 or blanks in it. The second warning is for pairs
    // that name no unit for the running platform, a key with a blank value included.
    const Case cases[] = {
        {"empty", rt::DeviceProfile::desktop(), "", empty},
        {"no ads for this app", rt::DeviceProfile::desktop(), "&chd=0", empty},
        {"the same in blanks and line breaks", rt::DeviceProfile::desktop(), " \r\n&chd=0\r\n",
         empty},
        {"iOS ids only, on Android", rt::DeviceProfile::android(),
         "max_re_ios=a&max_in_ios=b&max_ban_ios=c&max_rec_ios=d", none},
        {"Android ids only, on iOS", rt::DeviceProfile::ios(), "max_re_and=a", none},
        {"empty values", rt::DeviceProfile::desktop(), "max_re_and=&max_in_and=", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch(true);
        lines.clear();
        host.server.clearRequests();
        // Set before the boot, which sends the request.
        host.onlyIds(c.answer);
        bootOn(c.profile);
        // awaitIds() waits for the fetch to end, not for ids to come: it succeeds here although
        // isCompletedApi() stays false.
        ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
        EXPECT_TRUE(logged(c.warning));
        EXPECT_FALSE(driver()->isCompletedApi());
        // Far beyond the 5 s after which a failed attempt is sent again.
        advanceClock(60);
        settle();
        EXPECT_EQ(idRequests(), 1u) << "no further request";
        // Identifier and consent are given, so the missing ids are the one gate left closed.
        ad()->setup("test-idfa", true);
        EXPECT_TRUE(logged(
            "[AppLovinMax] initSDK() @ スキップ: サーバーから AdUnitId を取得できていない。"));
        EXPECT_FALSE(driver()->isInitializedSDK());
        EXPECT_FALSE(ad()->isReadyFooter());
        EXPECT_FALSE(ad()->isReadyInterstitial());
        // The layer for the ads is not even created without a start.
        EXPECT_EQ(rt::Runtime::get().stage().getChildByName("Max_AdLayer"), nullptr);
    }
}

// Four ways to fail lead to the same wait, and the second attempt must then succeed in the same
// run.
TEST_F(AdsMediationTest, FailedAttemptsAreSentAgainFiveSecondsLater) {
    struct Case {
        Fault fault;
        const char* failure;  // the line that marks the failed attempt
    };
    const Case cases[] = {
        // An error page is an error, even one whose body reads as pairs.
        {Fault::SERVER_ERROR,
         "[AppLovinMax] <WARNING> apiSuccessHandler() @ HTTP ステータス 500 "
         "のためリトライします。"},
        {Fault::MALFORMED,
         "[AppLovinMax] <ERROR> apiSuccessHandler() @ 受信データが不正。リトライします。"},
        {Fault::NO_ANSWER, "[AppLovinMax_API] <ERROR> error() @ IOError"},
        {Fault::SLOW, "[AppLovinMax_API] <ERROR> error() @ Timeout."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        relaunch(true);
        lines.clear();
        times.clear();
        host.server.clearRequests();
        host.server.clearFaults();
        host.server.setFault(FakeServer::GET_MAX, c.fault);
        boot();
        // Read right after the boot, before the clock is moved, so it stands for the time of the
        // first request.
        const double sent = rt::Clock::nowMs();
        if (c.fault == Fault::SLOW) {
            advanceClock(10);  // the answer cannot come in no real time: the time-out fires
            EXPECT_DOUBLE_EQ(timeOf(c.failure), sent + 10000) << "10 s time-out";
        } else {
            // The other faults come to an end without the clock being moved, so this runs until
            // the line appears.
            ASSERT_TRUE(runUntil([&] { return timeOf(c.failure) >= 0; }));
        }
        const double failedAt = timeOf(c.failure);
        // timeOf() gives a negative number for a line that was not logged.
        ASSERT_GE(failedAt, 0);
        // Lifted before the retry goes out, or the second attempt would fail too.
        host.server.clearFaults();
        // 4.9 s is just short of the wait, and 0.1 s more completes it.
        advanceClock(4.9);
        settle();
        EXPECT_EQ(idRequests(), 1u);
        EXPECT_FALSE(driver()->isCompletedApi()) << "the fetch goes on";
        advanceClock(0.1);
        // Counted from the failure, not from the request: after a time-out the retry comes 10 + 5
        // = 15 s after the first attempt.
        EXPECT_DOUBLE_EQ(timeOf("[AppLovinMax_API] retryHandler() @ Retrying..."), failedAt + 5000);
        ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
        EXPECT_EQ(idRequests(), 2u);
        EXPECT_TRUE(driver()->isCompletedApi());
        // The desktop run takes the Android ids.
        EXPECT_EQ(driver()->adUnitIdBN(), "ban_and_182");
        // Both attempts asked for this app, each with a fresh cache-buster.
        for (const auto& r : host.server.requestsTo(FakeServer::GET_MAX)) {
            EXPECT_EQ(r.get("app_id"), "182");
            EXPECT_FALSE(r.get("rnd").empty());
        }
    }
}

TEST_F(AdsMediationTest, TheSdkStartsOnceIdsIdentifierAndConsentAreAllIn) {
    boot();
    ad()->setup(std::nullopt, true);  // no identifier yet
    ad()->setup("test-idfa", true);   // no ids yet
    // Ids and consent are both lacking, and the line logged names the ids: they are checked before
    // consent.
    ad()->setup("test-idfa", false);  // ads not allowed; the ids' arrival tries again
    // The arrival tries the start with the last values given, and this time consent is what stops
    // it.
    ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
    EXPECT_FALSE(driver()->isInitializedSDK());
    ad()->setup("test-idfa", true);
    EXPECT_TRUE(driver()->isInitializedSDK()) << "on the desktop the start ends inside the call";
    ad()->setup("test-idfa", false);  // a later answer does not stop it
    EXPECT_TRUE(driver()->isInitializedSDK());
    EXPECT_EQ(ad()->IDFA(), "test-idfa");
    // One line per attempt, in order: start-up, the three setup() calls, the arrival of the ids,
    // the start itself and the late call. The late one is stopped as already initialized and not
    // for its missing consent, so that check comes before the one for consent.
    const std::vector<std::string> want = {
        "[AppLovinMax] initSDK() @ スキップ: IDFA を取得できていない。",  // the opt-in at start-up
        "[AppLovinMax] initSDK() @ スキップ: IDFA を取得できていない。",
        "[AppLovinMax] initSDK() @ スキップ: サーバーから AdUnitId を取得できていない。",
        "[AppLovinMax] initSDK() @ スキップ: サーバーから AdUnitId を取得できていない。",
        "[AppLovinMax] initSDK() @ スキップ: 広告リクエストが許可されていない。",
        "[AppLovinMax] initSDK() @ SDK 初期化開始 IS: is_and_182, RV: rv_and_182, BN: ban_and_182, "
        "MR: rec_and_182",
        "[AppLovinMax] initSDK() @ スキップ: 初期化中または初期化済み isInitializingSDK: false, "
        "isInitializedSDK: true",
    };
    // The whole list is compared, so an extra attempt would fail too.
    EXPECT_EQ(linesFrom("[AppLovinMax] initSDK()"), want);
    // On the desktop every unit is set up inside that one call, banner and rectangle hidden.
    MaxStub* stub = FakeAdHost::stub();
    ASSERT_NE(stub, nullptr);
    EXPECT_TRUE(stub->isInitialized());
    EXPECT_TRUE(ad()->isReadyInterstitial());
    EXPECT_TRUE(ad()->isReadyFooter());
    EXPECT_TRUE(ad()->isReadyRectan());
    EXPECT_FALSE(ad()->isReadyRewardedAd()) << "the dummy reward loads for 150 frames";
    EXPECT_EQ(stub->bannerView()->parent(), nullptr);
    EXPECT_EQ(stub->mrecView()->parent(), nullptr);
    step(150);
    EXPECT_TRUE(ad()->isReadyRewardedAd());
}

TEST_F(AdsMediationTest, OnTheDeviceTheStartCallsTheExtensionInItsOrder) {
    struct Case {
        rt::DeviceProfile profile;
        std::string os;
    };
    for (const Case& c :
         {Case{rt::DeviceProfile::android(), "and"}, Case{rt::DeviceProfile::ios(), "ios"}}) {
        SCOPED_TRACE(c.os);
        relaunch(true);
        // Made before the boot, whose log already carries the extension's version, and made anew
        // for each platform, so its calls start empty.
        MaxExtensionEmulation device;
        bootOn(c.profile);
        EXPECT_TRUE(
            logged("[AppLovinMax] AppLovinMax() @ VERSION: 2.0.0.0, Extension VERSION: 7.4.2"));
        ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
        ad()->setup("test-idfa", true);
        EXPECT_TRUE(driver()->isInitializingSDK()) << "the device answers between frames";
        EXPECT_EQ(device.functions(),
                  (std::vector<std::string>{"SetConsentFlowSettings", "InitializeSdk"}));
        EXPECT_EQ(
            device.calls[0].args,
            (std::vector<rt::ExtensionValue>{
                false, std::string("https://web.example/app_p/privacy.html"), std::string()}));
        EXPECT_EQ(device.calls[1].args, std::vector<rt::ExtensionValue>{false});
        // What follows is then just the calls made in answer to the finished start.
        device.calls.clear();
        deliver();
        EXPECT_TRUE(driver()->isInitializedSDK());
        const std::string is = "is_" + c.os + "_182", rv = "rv_" + c.os + "_182",
                          bn = "ban_" + c.os + "_182", mr = "rec_" + c.os + "_182";
        // The two video units are asked for readiness before loading; banner and rectangle are
        // created and hidden in the same go, so neither shows unasked.
        EXPECT_EQ(device.functions(),
                  (std::vector<std::string>{"InitInterstitialAd", "IsReadyInterstitialAd",
                                            "LoadInterstitialAd", "InitRewardedAd",
                                            "IsReadyRewardedAd", "LoadRewardedAd", "CreateBanner",
                                            "HideBanner", "CreateMRec", "HideMRec"}));
        EXPECT_EQ(device.callsTo("InitInterstitialAd")[0].text(0), is);
        EXPECT_EQ(device.callsTo("InitRewardedAd")[0].text(0), rv);
        EXPECT_EQ(device.callsTo("CreateBanner")[0].args,
                  (std::vector<rt::ExtensionValue>{bn, std::string("bottom_center")}));
        EXPECT_EQ(device.callsTo("CreateMRec")[0].text(0), mr);
        deliver();  // the loads answer
        EXPECT_TRUE(ad()->isReadyFooter());
        EXPECT_TRUE(ad()->isReadyRectan());
        EXPECT_TRUE(ad()->isReadyInterstitial());
        EXPECT_TRUE(ad()->isReadyRewardedAd());
        EXPECT_TRUE(device.callsTo("ShowBanner").empty()) << "the footer was not asked for";
    }
}

TEST_F(AdsMediationTest, ABannerLoadedWhileTheFooterIsWantedShowsAtOnce) {
    MaxExtensionEmulation device;
    bootOn(rt::DeviceProfile::android());
    // The wish is kept although the driver can only warn, and it takes effect when the banner has
    // loaded.
    ad()->showFooter();
    EXPECT_TRUE(ad()->isShownFooter()) << "the flag stands before the SDK";
    EXPECT_TRUE(logged("[AppLovinMax] <WARNING> showBanner() @ 利用不可"));
    FakeAdHost::startSdk(*ad());
    // The first delivery ends the start, the second answers the loads, and the banner is shown on
    // its load.
    deliver();
    deliver();
    EXPECT_EQ(device.callsTo("ShowBanner").size(), 1u);
    EXPECT_TRUE(device.bannerShown);
    ad()->closeFooter();
    EXPECT_FALSE(device.bannerShown);
}

TEST_F(AdsMediationTest, AStartTheDeviceCannotMakeIsLoggedAndTriedAgainLater) {
    bootOn(rt::DeviceProfile::android());  // no extension installed
    FakeAdHost::startSdk(*ad());
    EXPECT_TRUE(
        logged("[AppLovinMax] <ERROR> initSDK() @ SDK 初期化失敗: ネイティブ拡張 korvell.Max "
               "のコンテキストを作成できません。"));
    // Were the flag left standing, the next setup() would be skipped as a start under way.
    EXPECT_FALSE(driver()->isInitializingSDK());
    MaxExtensionEmulation device;
    Max::service()->dispose();  // the failed facade chose the device side: start from scratch
    // No new fetch is needed; the ids from the first attempt are still held.
    ad()->setup("test-idfa", true);
    deliver();
    EXPECT_TRUE(driver()->isInitializedSDK());
}

TEST_F(AdsMediationTest, ShowMRecPlacesTheRectangleInScreenPixels) {
    MaxExtensionEmulation device;
    struct Case {
        const char* what;
        rt::DeviceProfile profile;
        double screenScale, screenW, screenH, stageW, stageH, originalW, originalH;
        // Unit id, share of the game's width, then the centre in screen pixels.
        std::vector<rt::ExtensionValue> want;
    };
    // The share is 600 / 640 = 0.9375. The centre x is 320 times the screen scale: 320 * 1.6875 =
    // 540 and 320 * 1.828125 = 585. The centre y is more than the plain product, 700 * 1.6875 =
    // 1181.25 against 1436, so it carries an offset down the screen.
    const Case cases[] = {
        {"Android",
         rt::DeviceProfile::android(),
         1.6875,
         1080,
         2400,
         1080,
         2400,
         640,
         1185,
         {std::string("rec_and_182"), 0.9375, 540, 1436}},
        {"iOS",
         rt::DeviceProfile::ios(),
         1.828125,
         1179,
         2556,
         1179,
         2556,
         640,
         1385,
         {std::string("rec_ios_182"), 0.9375, 585, 1521}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch(true);
        device.calls.clear();
        bootOn(c.profile);
        FakeAdHost::startSdk(*ad());
        deliver();
        // Written after the boot, because the game takes its stage size from the test's own window
        // when it starts.
        root->displayWidth = 640;
        MainShori::screenScale = c.screenScale;
        MainShori::screenResolutionX = c.screenW;
        MainShori::screenResolutionY = c.screenH;
        MainShori::STAGE_WIDTH = c.stageW;
        MainShori::STAGE_HEIGHT = c.stageH;
        MainShori::originalDisplayWidth = c.originalW;
        MainShori::originalDisplayHeight = c.originalH;
        // Drops the calls of the start, so the list below is exactly what the placement sent.
        device.calls.clear();
        // Width, centre x and centre y in the game's units.
        driver()->showMRec(600, 320, 700);
        // Position first, so the rectangle does not appear at its old place.
        ASSERT_EQ(device.functions(), (std::vector<std::string>{"UpdateMRecPosition", "ShowMRec"}));
        EXPECT_EQ(device.calls[0].args, c.want);
        EXPECT_DOUBLE_EQ(driver()->pctMrecWidth(), 0.9375);
        // std::get throws if the value is held as another type, so the pixels in the table must be
        // written as whole ints.
        EXPECT_EQ(driver()->mrecCenterX(), std::get<int>(c.want[2]));
        EXPECT_EQ(driver()->mrecCenterY(), std::get<int>(c.want[3]));
    }
}

TEST_F(AdsMediationTest, OnTheDesktopTheRectangleLandsWhereThePageAskedWhateverTheWindow) {
    // The window backend's stage had 480 x 840 pixels when the game started.
    rt::Runtime::get().stage().setWindowSize(480, 840);
    boot();
    // The page below is 600 units wide on a stage of 480 pixels, so units and pixels differ and a
    // missing conversion would show.
    ASSERT_EQ(MainShori::STAGE_WIDTH, 480);
    ASSERT_TRUE(FakeAdHost::startSdk(*ad()));
    auto page = rt::make<rt::Shape>();
    page->graphics.beginFill(0);
    page->graphics.drawRect(0, 0, 600, 500);
    page->graphics.endFill();
    // Its centre is 20 + 300 = 320 and 450 + 250 = 700, the same point as in the device test
    // above.
    page->setXY(20, 450);
    root->addChild(page);
    ad()->showRectan(page.get());
    MaxStubAdView* view = FakeAdHost::stub()->mrecView();
    ASSERT_EQ(view->parent(), FakeAdHost::stub()->adLayer());
    rt::Rect r = view->getBounds(&rt::Runtime::get().stage());
    // The position goes through a scale, so a small rounding error is allowed.
    EXPECT_NEAR(r.x, 20, 0.01);
    EXPECT_NEAR(r.y, 450, 0.01);
    EXPECT_NEAR(r.width, 600, 0.01);
    EXPECT_NEAR(r.height, 500, 0.01);
}

TEST_F(AdsMediationTest, UnitsWithoutIdOnlyWarn) {
    MaxExtensionEmulation device;
    // A single unit is enough for the start; the others stay without an id.
    host.onlyIds("max_re_and=rv1");
    bootOn(rt::DeviceProfile::android());
    FakeAdHost::startSdk(*ad());
    deliver();
    // Calls and log are emptied after the start, so they show just what the five requests below
    // cause.
    device.calls.clear();
    lines.clear();
    ad()->showFooter();
    ad()->closeFooter();
    driver()->showMRec(600, 320, 700);
    driver()->hideMRec();
    EXPECT_FALSE(ad()->isReadyInterstitial());
    EXPECT_EQ(
        linesFrom("[AppLovinMax] <WARNING>"),
        (std::vector<std::string>{"[AppLovinMax] <WARNING> showBanner() @ 利用不可",
                                  "[AppLovinMax] <WARNING> hideBanner() @ 利用不可",
                                  "[AppLovinMax] <WARNING> showMRec() @ 利用不可",
                                  "[AppLovinMax] <WARNING> hideMRec() @ 利用不可",
                                  "[AppLovinMax] <WARNING> isReadyInterstitial() @ 利用不可"}));
    EXPECT_TRUE(device.calls.empty());
    // A placed rectangle would have left 600 / 640 here; the refusal comes before anything is
    // stored.
    EXPECT_DOUBLE_EQ(driver()->pctMrecWidth(), 1) << "the stored placement is unchanged";
    EXPECT_TRUE(ad()->isReadyRewardedAd()) << "the one unit named is set up";
}

// The eleven codes, each as the device sends it, and what the driver makes of it.
class AdsEventTest : public AdsAppFixture {
  protected:
    // Leaves the SDK started, the four units loaded and the log empty, so that a test begins with
    // its own first event. The emulation has to be in place before the boot, and two deliveries
    // are needed, one for the start and one for the loads.
    void SetUp() override {
        AdsAppFixture::SetUp();
        device = std::make_unique<MaxExtensionEmulation>();
        bootOn(rt::DeviceProfile::android());
        ASSERT_TRUE(FakeAdHost::awaitIds(*ad()));
        ad()->setup("test-idfa", true);
        deliver();
        deliver();
        ASSERT_TRUE(driver()->isInitializedSDK());
        lines.clear();
    }
    // The game goes down first, while the extension it may still call exists.
    void TearDown() override {
        AdsAppFixture::TearDown();
        device.reset();
    }
    // Builds the event's text for the unit with any extra fields and delivers it, so the driver
    // has dealt with it on return.
    void send(const std::string& code, const std::string& unit, const std::string& more = "") {
        device->send(code, MaxExtensionEmulation::level(unit, more));
        deliver();
    }
    std::unique_ptr<MaxExtensionEmulation> device;
    std::vector<std::string> results;
    // Results are gathered, not overwritten, so a second callback for one video shows up as a
    // second entry.
    AdManager::VideoFinishedCallback record() {
        return [this](const std::string& r) { results.push_back(r); };
    }
};

TEST_F(AdsEventTest, LoadsOfEachUnitSetItsReadiness) {
    struct Case {
        std::string code, unit;
        std::function<bool()> ready;
        bool want;
    };
    auto footer = [this] { return ad()->isReadyFooter(); };
    auto rectan = [this] { return ad()->isReadyRectan(); };
    // Both units are ready after SetUp, so the failure comes before the load: each event then
    // changes what is read, down to false and back to true.
    const Case cases[] = {
        {MaxEvent::DID_FAIL_TO_LOAD, "ban_and_182", footer, false},
        {MaxEvent::DID_LOAD, "ban_and_182", footer, true},
        {MaxEvent::DID_FAIL_TO_LOAD, "rec_and_182", rectan, false},
        {MaxEvent::DID_LOAD, "rec_and_182", rectan, true},
        {MaxEvent::DID_FAIL_TO_LOAD, "someone_else", rectan, true},  // no unit of ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " " + c.unit);
        // The space before the comma is dropped in reading, as the logged 204 and No Fill show.
        send(c.code, c.unit, "ErrorCode:204 , ErrorMessage:No Fill");
        EXPECT_EQ(c.ready(), c.want);
    }
    EXPECT_TRUE(
        logged("[AppLovinMax] <ERROR> onAdLoadFailed() @ 読み込み失敗 AdUnitID: ban_and_182, "
               "Network: Emulated Network, ErrorCode: 204, ErrorMessage: No Fill"));
    // Three failures were sent, but the unknown unit's is not logged as an error.
    EXPECT_EQ(linesFrom("[AppLovinMax] <ERROR> onAdLoadFailed()").size(), 2u);
}

TEST_F(AdsEventTest, AFailedVideoLoadWaitsLongerEachTimeAndParksWhileTheAppIsAway) {
    // Loads now stay unanswered, so the outcome is left to the events sent by hand.
    device->loadsAtOnce = false;
    device->interstitialLoaded = false;
    std::vector<double> waits;
    for (int i = 0; i < 5; ++i) {
        send(MaxEvent::DID_FAIL_TO_LOAD, "is_and_182");
        waits.push_back(driver()->loadRetryDelayMs(false));
        // Exactly the wait, turned from milliseconds into seconds, so the retry fires before the
        // next failure.
        advanceClock(driver()->loadRetryDelayMs(false) / 1000);
    }
    // The wait doubles from 2 s and stops growing at 16 s.
    EXPECT_EQ(waits, (std::vector<double>{2000, 4000, 8000, 16000, 16000}));
    EXPECT_EQ(device->callsTo("LoadInterstitialAd").size(), 6u) << "the first and five retries";
    send(MaxEvent::DID_LOAD, "is_and_182");
    EXPECT_EQ(driver()->loadRetryAttempt(false), 0);
    send(MaxEvent::DID_FAIL_TO_LOAD, "is_and_182");
    EXPECT_EQ(driver()->loadRetryDelayMs(false), 2000) << "a success starts the count again";
    // Lets the pending retry go out, or it would be counted among the loads while away.
    advanceClock(2);

    // Away, a failure waits for the return and then loads at once.
    const size_t loads = device->callsTo("LoadInterstitialAd").size();
    platformEvent(rt::Event::DEACTIVATE);
    send(MaxEvent::DID_FAIL_TO_LOAD, "is_and_182");
    EXPECT_EQ(driver()->loadRetryDelayMs(false), 0) << "no timer";
    EXPECT_EQ(driver()->loadRetryAttempt(false), 1) << "not counted";
    // Longer than the longest wait of 16 s, so a timer set after all would have fired.
    advanceClock(60);
    EXPECT_EQ(device->callsTo("LoadInterstitialAd").size(), loads);
    platformEvent(rt::Event::ACTIVATE);
    // The return alone brings the load, with no clock time in between.
    EXPECT_EQ(device->callsTo("LoadInterstitialAd").size(), loads + 1);
}

TEST_F(AdsEventTest, EachVideoEndsWithOneResultByTheRewardRule) {
    struct Step {
        double afterSec;   // clock forward before the event
        std::string code;  // sent for the playing unit; "" sends nothing
    };
    struct Case {
        const char* what;
        bool reward;
        std::vector<Step> steps;
        std::string result;
        double resultAfterSec;  // after the last step
    };
    // Closing an interstitial gives FINISHED whatever the time. A reward video needs 15 s, an
    // earned reward or a click: a close at 14 s gives CANCELED, at 15 s FINISHED. Its result waits
    // 1 s after the close, so a late reward still counts: earned 0.5 s after the close, it is
    // reported 0.5 s later. A failure reports at once, and at 20 s it still gives FINISHED.
    const Case cases[] = {
        {"interstitial closed", false, {{3, MaxEvent::DID_HIDE}}, VideoAdResult::FINISHED, 0},
        {"interstitial clicked, closed",
         false,
         {{1, MaxEvent::DID_CLICK}, {1, MaxEvent::DID_HIDE}},
         VideoAdResult::FINISHED,
         0},
        {"interstitial failed",
         false,
         {{1, MaxEvent::DID_FAIL_TO_DISPLAY}},
         VideoAdResult::FAILED,
         0},
        {"reward closed at 14 s", true, {{14, MaxEvent::DID_HIDE}}, VideoAdResult::CANCELED, 1},
        {"reward closed at 15 s", true, {{15, MaxEvent::DID_HIDE}}, VideoAdResult::FINISHED, 1},
        {"reward earned half a second after the close",
         true,
         {{3, MaxEvent::DID_HIDE}, {0.5, MaxEvent::DID_REWARD_USER}},
         VideoAdResult::FINISHED,
         0.5},
        {"reward clicked, closed",
         true,
         {{2, MaxEvent::DID_CLICK}, {0, MaxEvent::DID_HIDE}},
         VideoAdResult::FINISHED,
         1},
        {"reward failed at 5 s",
         true,
         {{5, MaxEvent::DID_FAIL_TO_DISPLAY}},
         VideoAdResult::FAILED,
         0},
        {"reward failed at 20 s",
         true,
         {{20, MaxEvent::DID_FAIL_TO_DISPLAY}},
         VideoAdResult::FINISHED,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        const std::string unit = c.reward ? "rv_and_182" : "is_and_182";
        // The cases share one game, so from the second on this also shows that the next ad was
        // loaded after the last video.
        ASSERT_TRUE(c.reward ? ad()->isReadyRewardedAd() : ad()->isReadyInterstitial());
        if (c.reward)
            ad()->playRewardedAd("KonaKaifuku", record());
        else
            ad()->playInterstitial("newTenpura", record(), InterAdType::SCENE_CHANGE);
        ASSERT_TRUE(ad()->isPlayingVideoAd());
        EXPECT_EQ(root->chudanFlg, 1) << "suspended while it plays";
        for (const Step& s : c.steps) {
            advanceClock(s.afterSec);
            send(s.code, unit);
        }
        if (c.resultAfterSec > 0) {
            // Checked 10 ms before the time and again at it, which pins the wait from both sides.
            advanceClock(c.resultAfterSec - 0.01);
            EXPECT_TRUE(results.empty()) << "not yet";
            EXPECT_TRUE(ad()->isPlayingVideoAd());
            advanceClock(0.01);
        }
        EXPECT_EQ(results, std::vector<std::string>{c.result});
        EXPECT_FALSE(ad()->isPlayingVideoAd());
        EXPECT_EQ(root->chudanFlg, 0);
        // Time enough for a leftover timer to report a second time.
        advanceClock(5);
        EXPECT_EQ(results.size(), 1u) << "one result";
        deliver();  // the next load answers
    }
    // The log is not cleared between cases, so one look after the loop finds the taps.
    EXPECT_TRUE(logged("[AdManager] -------------------- VIDEO AD TAP --------------------"));
}

TEST_F(AdsEventTest, DisplayExpandAndCollapseOnlyReportAndUnknownUnitsChangeNothing) {
    send(MaxEvent::DID_DISPLAY, "is_and_182");
    EXPECT_TRUE(logged("[AppLovinMax] onAdDisplayed() @ 表示 AdUnitID: is_and_182"));
    const bool footer = ad()->isReadyFooter(), rectan = ad()->isReadyRectan();
    for (const std::string* code : MaxEvent::TYPES) {
        // Two codes are left out: the one that reports the SDK's start, and paid revenue, which is
        // passed on whatever the unit.
        if (*code == MaxEvent::DID_INITIALIZE_SDK || *code == MaxEvent::DID_PAY_REVENUE) continue;
        send(*code, "nobody_182");
    }
    send(MaxEvent::DID_AD_EXPANDED, "ban_and_182");
    send(MaxEvent::DID_AD_COLLAPSED, "rec_and_182");
    EXPECT_EQ(ad()->isReadyFooter(), footer);
    EXPECT_EQ(ad()->isReadyRectan(), rectan);
    EXPECT_FALSE(ad()->isPlayingVideoAd());
    EXPECT_EQ(root->chudanFlg, 0);
    // Even the failures sent for the unknown unit log no error.
    EXPECT_TRUE(linesFrom("[AppLovinMax] <ERROR>").empty());
}

TEST_F(AdsEventTest, PaidRevenueReachesTheAnalyticsServiceOnceItHasStarted) {
    AnalyticsRecorder analytics;
    // The uneven spaces around the commas must not reach the values read from it.
    const std::string revenue =
        "AdFormat:BANNER , Revenue:0.00125 ,Placement:footer, DspName:dsp1, CreativeId:cr9";
    // Dropped and not kept for later: the count below is 2, not 3.
    send(MaxEvent::DID_PAY_REVENUE, "ban_and_182", revenue);
    EXPECT_TRUE(analytics.events.empty()) << "not started: the opt-in found no service";
    MainShori::instance()->firebase->initialize();
    send(MaxEvent::DID_PAY_REVENUE, "ban_and_182", revenue);
    // A revenue that is no number is still reported, with NaN as its value.
    send(MaxEvent::DID_PAY_REVENUE, "nobody_182", "AdFormat:REWARDED,Revenue:oops");
    // Stops here on a wrong count, since the entries are read by index below.
    ASSERT_EQ(analytics.events.size(), 2u);
    const auto& e = analytics.events[0];
    EXPECT_EQ(e.name, "ad_impression");
    EXPECT_EQ(e.text("ad_platform"), "AppLovin");
    EXPECT_EQ(e.text("ad_source"), "Emulated Network");
    EXPECT_EQ(e.text("ad_format"), "BANNER");
    EXPECT_EQ(e.text("ad_unit_name"), "ban_and_182");
    EXPECT_DOUBLE_EQ(e.number("value"), 0.00125);
    EXPECT_EQ(e.text("currency"), "USD");
    EXPECT_EQ(analytics.events[1].text("ad_unit_name"), "nobody_182") << "whatever the unit";
    // NaN does not equal itself, so it cannot be compared with an expected value.
    EXPECT_TRUE(std::isnan(analytics.events[1].number("value")));
}

}  // namespace
