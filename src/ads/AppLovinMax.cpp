/*
 * Loads the ad unit ids, starts the SDK and turns its events into load states, ad display and
 * video results. The constructor's request ends in apiSuccessHandler(), which, like setup() and
 * the two setters, calls initSDK(); that tests every start condition again, so they may come in
 * any order. After the start, control comes back through onMaxEvent(), which finds the unit by its
 * ad unit id. The show and hide calls first pass checkReady(), which rests on extension_,
 * isInitializedSDK_ and the unit's id. Timers and listeners capture this, so dispose() has to stop
 * them before the object goes.
 */
#include "ads/AppLovinMax.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "ads/VideoAdResult.h"
#include "ads/korvell/max/Max.h"
#include "ads/korvell/max/MaxAdViewPosition.h"
#include "ads/korvell/max/MaxEvent.h"
#include "runtime/display/Event.h"
#include "runtime/loop/Runtime.h"
#include "runtime/net/HostSetting.h"
#include "runtime/net/URLVariables.h"
#include "services/ApiHelper.h"
#include "state/MyHTTP.h"
#include "ui/GameServices.h"
#include "ui/IFLifecycle.h"
#include "util/Device.h"

namespace {

constexpr double kIdsTimeoutSec = 10;
constexpr double kIdsRetrySec = 5;

std::string text(bool b) {
    return b ? "true" : "false";
}

std::string idText(const std::optional<std::string>& id) {
    return id ? *id : "null";
}

// Cuts spaces, CR and LF from both ends; tabs stay. For " a=1\r\n", from is 1 and the last kept
// index is 3, so substr(1, 3) gives "a=1". Text made of these characters alone gives an empty
// string.
std::string trimmed(const std::string& s) {
    const char* ws = " \r\n";
    auto from = s.find_first_not_of(ws);
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(ws) - from + 1);
}

// A value of the answer; a missing or empty one gives no id.
std::optional<std::string> idOf(const rt::URLVariables& vars, const std::string& key) {
    std::string v = vars.get(key);
    if (v.empty()) return std::nullopt;
    return v;
}

}  // namespace

// On an unsupported platform this returns before the retry timers and the request exist, so
// retryTimer and apiHelper_ stay null there and later code has to test them.
AppLovinMax::AppLovinMax(AdManager* adManager, bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("AppLovinMax", enableDebugLog, logger), adManager_(adManager) {
    logInfo("AppLovinMax() @ VERSION: " + VERSION +
            ", Extension VERSION: " + Max::extensionVersion());
    if (!Device::isIos() && !Device::isAndroid() && !Device::isWindows()) {
        isSupportedPlatform = false;
        logInfo("この端末はサポートされていません。");
        return;
    }
    for (Unit kind : {INTERSTITIAL, REWARD}) {
        auto& timer = video(kind).retryTimer;
        timer = std::make_unique<rt::Timer>(2000, 1);
        // The kind is captured by value because the loop variable is gone when the timer fires.
        // The timer is only prepared here, not started.
        timer->addEventListener(rt::TimerEvent::TIMER,
                                [this, kind](rt::Event&) { onRetryTimer(kind); });
    }
    fetchIds();
}

AppLovinMax::~AppLovinMax() {
    if (!isDisposed) dispose();
}

// ---- ad unit ids --------------------------------------------------------------------------

void AppLovinMax::fetchIds() {
    const std::string root = MyHTTP::hostRoot(main ? main->domain : "");
    // isCompletedApi_ then stays false, so each later initSDK() call stops at that condition.
    if (root.empty()) {
        // Nothing to retry: without a host setting there is no answer to wait for.
        logWarning(
            "fetchIds() @ アプリ API ホストが設定されていないため AdUnitId を取得しません。");
        return;
    }
    apiHelper_ = std::make_unique<ApiHelper>("AppLovinMax_API", isEnabledDebugLog, logger);
    apiHelper_->successHandler = [this](const std::string& data, int status) {
        apiSuccessHandler(data, status);
    };
    apiHelper_->setUrl(root + "api_v1/get_max.php?app_id=" + std::to_string(main->appID), true,
                       kIdsTimeoutSec, kIdsRetrySec);
    apiHelper_->sendRequest();
}

// Sorts answers into three outcomes. A bad status or undecodable text is retried through the same
// helper; an empty answer, "&chd=0" or one without any id ends the fetch for good; at least one id
// completes it and tries the SDK start.
void AppLovinMax::apiSuccessHandler(const std::string& data, int httpStatusCode) {
    // An error page is no answer: its body says nothing of the ids.
    if (httpStatusCode < 200 || httpStatusCode > 299) {
        logWarning("apiSuccessHandler() @ HTTP ステータス " + std::to_string(httpStatusCode) +
                   " のためリトライします。");
        apiHelper_->retryRequest();
        return;
    }
    const std::string answer = trimmed(data);
    logDebug("apiSuccessHandler() @ " + answer);
    if (answer.empty() || answer == "&chd=0") {
        logWarning("apiSuccessHandler() @ 取得データが空のため終了。");
        releaseApi();
        return;
    }
    std::optional<rt::URLVariables> vars = rt::URLVariables::decode(answer);
    if (!vars) {
        logError("apiSuccessHandler() @ 受信データが不正。リトライします。");
        apiHelper_->retryRequest();
        return;
    }
    // Everything that is not iOS, the desktop included, reads the "_and" keys: the banner id comes
    // from "max_ban_ios" on iOS and from "max_ban_and" elsewhere.
    const std::string os = Device::isIos() ? "_ios" : "_and";
    adUnitIdRV_ = idOf(*vars, "max_re" + os);
    adUnitIdIS_ = idOf(*vars, "max_in" + os);
    adUnitIdBN_ = idOf(*vars, "max_ban" + os);
    adUnitIdMR_ = idOf(*vars, "max_rec" + os);
    // One id is enough. Units without an id are left out by onSdkReady() and refused by
    // checkReady().
    if (!adUnitIdRV_ && !adUnitIdIS_ && !adUnitIdBN_ && !adUnitIdMR_) {
        logWarning("apiSuccessHandler() @ AdUnitId が一つも含まれていないため終了。");
        releaseApi();
        return;
    }
    isCompletedApi_ = true;
    releaseApi();
    initSDK();
}

// Does nothing when no helper is held, so dispose() may call it after the fetch has ended.
// apiHelper_ is null on return, which also makes isFetchingIds() false.
void AppLovinMax::releaseApi() {
    if (!apiHelper_) return;
    apiHelper_->dispose();
    // Released from inside its own answer: the object goes once that dispatch is over.
    std::shared_ptr<ApiHelper> helper(apiHelper_.release());
    // The closure owns the helper and does not capture this, so it stays valid even if the driver
    // is destroyed first.
    rt::callLater(0, [helper] {});
}

// ---- start --------------------------------------------------------------------------------

void AppLovinMax::setup(std::optional<std::string> idfa, bool canRequestAds) {
    // Only a missing value blocks the start; an empty string still counts as an identifier that
    // was obtained.
    idfa_ = std::move(idfa);
    canRequestAds_ = canRequestAds;
    initSDK();
}

void AppLovinMax::setIDFA(std::optional<std::string> idfa) {
    idfa_ = std::move(idfa);
    initSDK();
}

// Withdrawing the permission after the start does not stop the SDK: the value is stored, and
// initSDK() returns at its first test.
void AppLovinMax::setCanRequestAds(bool canRequestAds) {
    canRequestAds_ = canRequestAds;
    initSDK();
}

// Hands the condition back unchanged so that initSDK() can chain the tests with ||. The chain
// stops at the first one that holds, so one call logs one reason at most.
bool AppLovinMax::skip(bool failed, const std::string& reason) {
    if (failed) logInfo("initSDK() @ スキップ: " + reason);
    return failed;
}

void AppLovinMax::initSDK() {
    if (skip(isInitializingSDK_ || isInitializedSDK_,
             "初期化中または初期化済み isInitializingSDK: " + text(isInitializingSDK_) +
                 ", isInitializedSDK: " + text(isInitializedSDK_)) ||
        skip(!isSupportedPlatform, "この端末はサポートされていません。") ||
        skip(!idfa_, "IDFA を取得できていない。") ||
        skip(!isCompletedApi_, "サーバーから AdUnitId を取得できていない。") ||
        skip(!canRequestAds_, "広告リクエストが許可されていない。"))
        return;
    logInfo("initSDK() @ SDK 初期化開始 IS: " + idText(adUnitIdIS_) + ", RV: " +
            idText(adUnitIdRV_) + ", BN: " + idText(adUnitIdBN_) + ", MR: " + idText(adUnitIdMR_));
    // Set first: on the desktop the SDK's answer comes inside the calls below.
    isInitializingSDK_ = true;
    std::shared_ptr<Max> max = Max::service();
    // extension_ is assigned only after this succeeds, so a non-null extension_ means that the
    // context exists.
    if (!max->setup(rt::Runtime::get().stagePtr())) {
        failSDK("ネイティブ拡張 " + Max::EXTENSION_ID + " のコンテキストを作成できません。");
        return;
    }
    extension_ = max;
    // The listeners go on before initializeSdk(), or an answer given inside that call would be
    // missed. Each id is kept with its type because removal needs both.
    for (const std::string* type : MaxEvent::TYPES)
        listeners_.emplace_back(
            *type, extension_->addEventListener(
                       *type, [this](rt::Event& e) { onMaxEvent(e); }, false, life_.token()));
    // The SDK's own consent flow stays off; it only learns where the privacy policy is.
    const std::string webHost = main ? main->webDomain : "";
    extension_->setConsentFlowSettings(
        false, rt::HostSetting::parse(webHost).address("/app_p/privacy.html"));
    if (isEnabledDebugLog) extension_->setCreativeDebuggerEnabled(true);
    // Stays last: where the answer comes inside this call, onSdkReady() has already created the
    // units and begun loading by the time it returns.
    extension_->initializeSdk(isEnabledDebugLog);
}

// Clearing isInitializingSDK_ lets the next setup(), setIDFA() or setCanRequestAds() try the start
// again.
void AppLovinMax::failSDK(const std::string& message) {
    isInitializingSDK_ = false;
    if (extension_) {
        for (auto& [type, id] : listeners_) extension_->removeEventListener(type, id);
        listeners_.clear();
    }
    extension_.reset();
    logError("initSDK() @ SDK 初期化失敗: " + message);
}

void AppLovinMax::onSdkReady() {
    // Both flags change before any unit is touched, because hideBanner() and hideMRec() below pass
    // through checkReady(). With isInitializedSDK_ still false they would only log a warning, and
    // the new views would not be hidden.
    isInitializingSDK_ = false;
    isInitializedSDK_ = true;
    logInfo("onSdkInitialized() @ SDK 初期化完了");
    if (adUnitIdIS_) {
        extension_->initInterstitialAd(*adUnitIdIS_);
        loadVideo(INTERSTITIAL);
    }
    if (adUnitIdRV_) {
        extension_->initRewardedAd(*adUnitIdRV_);
        loadVideo(REWARD);
    }
    // Created hidden: each stays out of sight until the game asks for it.
    if (adUnitIdBN_ && adManager_->shouldLoadFooter()) {
        extension_->createBanner(*adUnitIdBN_, MaxAdViewPosition::BOTTOM_CENTER);
        hideBanner();
    }
    if (adUnitIdMR_ && adManager_->shouldLoadRectan()) {
        extension_->createMRec(*adUnitIdMR_);
        hideMRec();
    }
}

void AppLovinMax::onActivate() {
    SystemBaseClass::onActivate();
    if (apiHelper_) apiHelper_->onActivate();
    for (Unit kind : {INTERSTITIAL, REWARD}) {
        VideoUnit& v = video(kind);
        if (!v.isSuspended) continue;
        // Cleared before the load, so that a mark set during loadVideo() is kept for the next
        // activation.
        v.isSuspended = false;
        loadVideo(kind);
    }
}

void AppLovinMax::onDeactivate() {
    SystemBaseClass::onDeactivate();
    if (apiHelper_) apiHelper_->onDeactivate();
}

// Says that the unit can be addressed, not that an ad is loaded; isReadyBanner() and isReadyMRec()
// add the loaded flag to it.
bool AppLovinMax::checkReady(const std::optional<std::string>& adUnitId) const {
    return extension_ && isInitializedSDK_ && adUnitId && !adUnitId->empty();
}

// ---- events -------------------------------------------------------------------------------

AppLovinMax::Unit AppLovinMax::unitOf(const std::string& adUnitId) const {
    if (adUnitIdIS_ && *adUnitIdIS_ == adUnitId) return INTERSTITIAL;
    if (adUnitIdRV_ && *adUnitIdRV_ == adUnitId) return REWARD;
    if (adUnitIdBN_ && *adUnitIdBN_ == adUnitId) return BANNER;
    if (adUnitIdMR_ && *adUnitIdMR_ == adUnitId) return MREC;
    return NONE;
}

void AppLovinMax::logEvent(const std::string& op, const MaxEvent& e) {
    if (!isEnabledDebugLog) return;
    std::string line = op + "() @ AdUnitID: " + e.adUnitID() + ", Network: " + e.adNetworkName() +
                       ", DSP: " + e.dspName() + ", CreativeId: " + e.creativeId() +
                       ", Placement: " + e.placement();
    if (e.type == MaxEvent::DID_FAIL_TO_LOAD || e.type == MaxEvent::DID_FAIL_TO_DISPLAY)
        line += ", ErrorCode: " + e.errorCode() + ", ErrorMessage: " + e.errorMessage();
    logDebug(line);
}

void AppLovinMax::onMaxEvent(rt::Event& raw) {
    // The cast holds as long as the extension dispatches MaxEvent objects for the types in
    // MaxEvent::TYPES, the ones listened to.
    const MaxEvent& e = static_cast<const MaxEvent&>(raw);
    logEvent(e.type, e);
    const Unit unit = unitOf(e.adUnitID());
    if (e.type == MaxEvent::DID_INITIALIZE_SDK) {
        onSdkReady();
    } else if (e.type == MaxEvent::DID_LOAD || e.type == MaxEvent::DID_FAIL_TO_LOAD) {
        const bool ok = e.type == MaxEvent::DID_LOAD;
        if (!ok && unit != NONE)
            logError("onAdLoadFailed() @ 読み込み失敗 AdUnitID: " + e.adUnitID() +
                     ", Network: " + e.adNetworkName() + ", ErrorCode: " + e.errorCode() +
                     ", ErrorMessage: " + e.errorMessage());
        if (unit == INTERSTITIAL || unit == REWARD) videoLoadEnded(unit, ok);
        if (unit == BANNER) bannerLoaded(ok);
        if (unit == MREC) mrecLoaded(ok);
    } else if (e.type == MaxEvent::DID_DISPLAY) {
        if (unit == INTERSTITIAL || unit == REWARD)
            logInfo("onAdDisplayed() @ 表示 AdUnitID: " + e.adUnitID());
    } else if (e.type == MaxEvent::DID_CLICK) {
        if (unit == INTERSTITIAL || unit == REWARD) {
            // A click on the reward video earns its reward; one on an interstitial earns none.
            isGiveReward_ = unit == REWARD;
            adManager_->tapVideoAdCallback();
        }
    } else if (e.type == MaxEvent::DID_HIDE) {
        forceRewardTest();
        if (unit == INTERSTITIAL) {
            // An interstitial has no reward to wait for, so its close is answered at once.
            reportResult(VideoAdResult::FINISHED);
        } else if (unit == REWARD) {
            // The reward event may come up to a second after the close.
            if (rewardCallbackDelayTimer_) rewardCallbackDelayTimer_->stop();
            rewardCallbackDelayTimer_ = std::make_unique<rt::Timer>(1000, 1);
            rewardCallbackDelayTimer_->addEventListener(rt::TimerEvent::TIMER, [this](rt::Event&) {
                // Dropped once this tick is over; the result may start the next video.
                std::shared_ptr<rt::Timer> done(rewardCallbackDelayTimer_.release());
                rt::callLater(0, [done] {});
                // The flag is read when the timer fires, not at the close. With a close at 0 ms
                // and a reward event at 400 ms, the read at 1000 ms finds true and gives FINISHED;
                // if nothing has set the flag by then, the result is CANCELED.
                reportResult(isGiveReward_ ? VideoAdResult::FINISHED : VideoAdResult::CANCELED);
            });
            rewardCallbackDelayTimer_->start();
        }
    } else if (e.type == MaxEvent::DID_FAIL_TO_DISPLAY) {
        forceRewardTest();
        // No delay here: the flag is read as it stands, so a reward already earned gives FINISHED
        // in spite of the display error.
        if (unit == INTERSTITIAL || unit == REWARD)
            reportResult(isGiveReward_ ? VideoAdResult::FINISHED : VideoAdResult::FAILED);
    } else if (e.type == MaxEvent::DID_REWARD_USER) {
        // Only records the reward. The result goes out from the hide or display failure branch,
        // which keeps this event from producing a second one.
        isGiveReward_ = true;
    } else if (e.type == MaxEvent::DID_PAY_REVENUE) {
        onPaidRevenue(e);
    }
}

// Takes revenue from any ad unit, including ids that unitOf() does not know. Without a running
// analytics part the impression is dropped.
void AppLovinMax::onPaidRevenue(const MaxEvent& e) {
    if (IFAdImpressions* impressions = IFLifecycle::partOfRunning(&IFLifecycle::adImpressions))
        impressions->logAdImpression(e.adUnitID(), e.adFormat(), e.adNetworkName(),
                                     e.revenueValue());
}

// ---- banner and rectangle -----------------------------------------------------------------

bool AppLovinMax::isReadyBanner() {
    return checkReady(adUnitIdBN_) && isLoadedBanner_;
}

// Does not ask for a loaded banner. If the load ends later, bannerLoaded() shows it, provided the
// facade still counts the footer as shown.
void AppLovinMax::showBanner() {
    if (!checkReady(adUnitIdBN_)) {
        logWarning("showBanner() @ 利用不可");
        return;
    }
    extension_->showBanner(*adUnitIdBN_);
}

void AppLovinMax::hideBanner() {
    if (!checkReady(adUnitIdBN_)) {
        logWarning("hideBanner() @ 利用不可");
        return;
    }
    extension_->hideBanner(*adUnitIdBN_);
}

void AppLovinMax::bannerLoaded(bool success) {
    isLoadedBanner_ = success;
    // The id can be dereferenced without a test: unitOf() gives BANNER only when adUnitIdBN_ is
    // set. The same holds for the rectangle in mrecLoaded().
    if (success && adManager_->isShownFooter()) extension_->showBanner(*adUnitIdBN_);
}

bool AppLovinMax::isReadyMRec() {
    return checkReady(adUnitIdMR_) && isLoadedMRec_;
}

void AppLovinMax::showMRec(double width, int centerX, int centerY) {
    if (!checkReady(adUnitIdMR_)) {
        logWarning("showMRec() @ 利用不可");
        return;
    }
    // Each step keeps a whole number, cut toward zero.
    auto cut = [](double v) { return static_cast<int>(v); };
    const double scale = IFLifecycle::screenScale;
    int x = centerX, y = centerY;
    // The width goes to the SDK as a share of the display: 320 of 640 gives 0.5. Without main or a
    // positive display width it is the full width, 1.
    pctMrecWidth_ = main && main->displayWidth > 0 ? width / main->displayWidth : 1;
    if (Device::isIos()) {
        const rt::Stage& stage = rt::Runtime::get().stage();
        // The margin is added in stage units and scaled afterwards. With x 320, an original width
        // of 700, a stage width of 640 and scale 1.5: 320 + 30 = 350, then 525.
        x = cut(x + (IFLifecycle::originalDisplayWidth - stage.stageWidth()) / 2);
        y = cut(y + (IFLifecycle::originalDisplayHeight - stage.stageHeight()) / 2);
        x = cut(x * scale);
        y = cut(y * scale);
    } else {
        const double screenW = IFLifecycle::screenResolutionX,
                     screenH = IFLifecycle::screenResolutionY;
        // On the desktop the stub draws in stage units: its screen is the stage, whatever
        // size the window had when the game started.
        const double stageW = Device::isWindows() ? screenW : IFLifecycle::STAGE_WIDTH;
        const double stageH = Device::isWindows() ? screenH : IFLifecycle::STAGE_HEIGHT;
        // Here scaling comes first and the margin is already in pixels. With x 320, scale 1.5, a
        // screen of 1080 and a game stage of 640: 480, then 480 + (1080 - 960) / 2 = 540. The last
        // step subtracts half the difference between screenW and stageW, which is 0 on the
        // desktop, so 540 stays.
        x = cut(x * scale);
        y = cut(y * scale);
        x = cut(x + (screenW - GameServices::stageWidth * scale) / 2);
        y = cut(y + (screenH - GameServices::stageHeight * scale) / 2);
        x = cut(x - (screenW - stageW) / 2);
        y = cut(y - (screenH - stageH) / 2);
    }
    // Kept for mrecLoaded(), which places a newly loaded rectangle again without repeating the
    // conversion.
    mrecCenterX_ = x;
    mrecCenterY_ = y;
    extension_->updateMRecPosition(*adUnitIdMR_, pctMrecWidth_, x, y);
    extension_->showMRec(*adUnitIdMR_);
}

void AppLovinMax::hideMRec() {
    if (!checkReady(adUnitIdMR_)) {
        logWarning("hideMRec() @ 利用不可");
        return;
    }
    extension_->hideMRec(*adUnitIdMR_);
}

void AppLovinMax::mrecLoaded(bool success) {
    isLoadedMRec_ = success;
    // Only the page rectangle comes back by itself; the static interstitial asks again.
    if (!success || !adManager_->isShownRectan()) return;
    extension_->updateMRecPosition(*adUnitIdMR_, pctMrecWidth_, mrecCenterX_, mrecCenterY_);
    extension_->showMRec(*adUnitIdMR_);
}

void AppLovinMax::showDebugger() {
    if (extension_) extension_->showMediationDebugger();
}

// Has no effect before initSDK() has obtained the extension, and the value is not remembered; the
// same is true of setMute().
void AppLovinMax::setCreativeDebuggerEnabled(bool enabled) {
    if (extension_) extension_->setCreativeDebuggerEnabled(enabled);
}

bool AppLovinMax::isMuted() {
    return extension_ ? extension_->isMuted() : false;
}

void AppLovinMax::setMute(bool muted) {
    if (extension_) extension_->setMute(muted);
}

// ---- release ------------------------------------------------------------------------------

void AppLovinMax::dispose() {
    if (isDisposed) return;
    // With the flags down, checkReady() refuses show and hide calls while the parts below are
    // taken apart.
    isInitializingSDK_ = false;
    isInitializedSDK_ = false;
    for (Unit kind : {INTERSTITIAL, REWARD}) {
        auto& timer = video(kind).retryTimer;
        if (timer) timer->stop();
        timer.reset();
    }
    // A reward video still in its one-second wait gets no result from this timer any more.
    if (rewardCallbackDelayTimer_) rewardCallbackDelayTimer_->stop();
    rewardCallbackDelayTimer_.reset();
    releaseApi();
    if (extension_) {
        extension_->destroyBanner(adUnitIdBN_.value_or(""));
        extension_->destroyMRec(adUnitIdMR_.value_or(""));
        // Listeners come off before the extension is disposed, so events raised by that call do
        // not reach a half-released driver.
        for (auto& [type, id] : listeners_) extension_->removeEventListener(type, id);
        listeners_.clear();
        extension_->dispose();
        extension_.reset();
    }
    SystemBaseClass::dispose();
}
