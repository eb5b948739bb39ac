/*
 * Turns the game's show and close calls into orders for one ad driver. A show call passes the mode
 * check, sets its flag and reaches the driver; a close call clears the flag, while hideAllAds
 * leaves the flags so that unHideAllAds can rebuild the screen from them. The page and the static
 * interstitial share the driver's single rectangle, so each has its own flag and place. Starting
 * the own full-screen ad or the app wall first closes the other and the static interstitial. The
 * review check is asked for at construction and answered later by callback.
 */
#include "ads/AdManager.h"

#include <sstream>

#include "ads/AppLovinMax.h"
#include "ads/Appjisha.h"
#include "ads/DefaultVideoLoading.h"
#include "ads/InterAdMC.h"
#include "ads/Zengamen.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Scheduler.h"
#include "services/ApiHelper.h"
#include "state/MyHTTP.h"
#include "ui/GameServices.h"
#include "ui/IFLifecycle.h"
#include "util/Device.h"

namespace {
constexpr double kSinsaTimeoutSec = 30;
constexpr double kSinsaRetrySec = 30;
const std::string kSinsaKey = "sinsei_v_no=";

// Cut to whole seconds: 1999 ms counts as 1.
long long nowSec() {
    return static_cast<long long>(rt::Clock::wallMs() / 1000);
}

// Stream formatting drops trailing zeros, so 0.6 is logged as "0.6" where std::to_string would
// give "0.600000".
std::string number(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
}  // namespace

AdManager::AdManager(std::string lang, bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass("AdManager", enableDebugLog, logger), lang_(std::move(lang)) {
    // The clocks start at construction, so the first "seconds since the last ad" counts from
    // launch and not from time zero.
    lastCMTime_ = nowSec();
    lastInterVideoAdTime_ = nowMs();
    lastRewardedVideoAdTime_ = nowMs();
    // The driver starts fetching its ad unit ids at once.
    maxAd_ = std::make_unique<AppLovinMax>(this, enableDebugLog, logger);
    checkSinsaMode();
    // Uses the member, as the parameter lang was moved from in the initialiser list.
    setVideoLoading(rt::make<DefaultVideoLoading>(lang_));
}

// The review request's handler holds a raw this, so the request is disposed of before the members
// go. The body also has to stand in this file, where the types behind the unique_ptr members are
// complete.
AdManager::~AdManager() {
    releaseSinsaApi();
}

double AdManager::nowMs() {
    return rt::Clock::wallMs();
}

// ---- set-up and lifecycle -------------------------------------------------------------------

void AdManager::setup(std::optional<std::string> idfa, bool canRequestAds) {
    logDebug("setup() @ IDFA: " + idfa.value_or("null") +
             ", CanRequestAds: " + (canRequestAds ? "true" : "false"));
    // Copied before the next line moves the argument away; swapped, idfa_ would be left with a
    // moved-from value.
    idfa_ = idfa;
    maxAd_->setup(std::move(idfa), canRequestAds);
}

void AdManager::onActivate() {
    SystemBaseClass::onActivate();
    maxAd_->onActivate();
}

void AdManager::onDeactivate() {
    SystemBaseClass::onDeactivate();
}

// Leaves the modes and the shown flags alone; only the counter and the interstitial condition
// start over.
void AdManager::reset() {
    zengamenCnt = 0;
    resetInterAdCondition();
}

// ---- review mode ------------------------------------------------------------------------------

void AdManager::checkSinsaMode() {
    // The review check applies to iOS alone; elsewhere the mode is settled here and no request is
    // made.
    if (!Device::isIos()) {
        isSinsaMode_ = false;
        logInfo("CheckSinsaMode() @ iOS ではないので審査モード OFF にします。");
        return;
    }
    const std::string root = MyHTTP::hostRoot(main ? main->domain : "");
    if (root.empty()) {
        logWarning(
            "CheckSinsaMode() @ アプリ API ホストが設定されていないため審査モードは OFF "
            "のままです。");
        return;
    }
    sinsaApi_ = std::make_unique<ApiHelper>("SinsaCheckApi", true, logger);
    sinsaApi_->successHandler = [this](const std::string& data, int status) {
        sinsaApiSuccessHandler(data, status);
    };
    sinsaApi_->setUrl(root + "api_v1/get_shinsei.php?app_id=" + std::to_string(main->appID), true,
                      kSinsaTimeoutSec, kSinsaRetrySec);
    // Until an answer arrives isSinsaMode_ keeps its initial false, so ads are not held back in
    // the meantime.
    sinsaApi_->sendRequest();
}

void AdManager::sinsaApiSuccessHandler(const std::string& data, int httpStatusCode) {
    // An error page is no answer: judged as one it would switch the ads off for the run.
    if (httpStatusCode < 200 || httpStatusCode > 299) {
        logWarning("sinsaApiSuccessHandler() @ HTTP ステータス " + std::to_string(httpStatusCode) +
                   " のためリトライします。");
        // Returning without releaseSinsaApi keeps the same helper alive for the next try;
        // isSinsaMode_ is left as it was.
        sinsaApi_->retryRequest();
        return;
    }
    const size_t at = data.find(kSinsaKey);
    if (at == std::string::npos) {
        logWarning("sinsaApiSuccessHandler() @ 受信データが不正です。");
        // A 2xx answer without the key is final: it is not retried and counts as review mode.
        isSinsaMode_ = true;
    } else {
        // Cuts out the first occurrence of the key and joins what stood around it:
        // "sinsei_v_no=1.2.3" becomes "1.2.3". The match with vNo is exact, so any other text in
        // the answer, even a line break, makes it unequal and the mode OFF.
        const std::string version = data.substr(0, at) + data.substr(at + kSinsaKey.size());
        isSinsaMode_ = version == IFLifecycle::vNo;
    }
    logInfo(std::string("sinsaApiSuccessHandler() @ 審査モードは ") +
            (isSinsaMode_ ? "ON" : "OFF") + " です。");
    if (isSinsaMode_ || isNoAdMode()) setHouchiOn(false);
    releaseSinsaApi();
}

// The null test lets both the answer handler and the destructor call this; after the first call
// sinsaApi_ is empty.
void AdManager::releaseSinsaApi() {
    if (!sinsaApi_) return;
    sinsaApi_->dispose();
    // Released from inside its own answer: the object goes once that dispatch is over.
    std::shared_ptr<ApiHelper> helper(sinsaApi_.release());
    // The lambda does nothing itself. Its captured reference is the last one, so the helper is
    // destroyed when the scheduler drops the lambda; a shared_ptr keeps the lambda copyable, which
    // a unique_ptr capture would not.
    rt::callLater(0, [helper] {});
}

// ---- modes ------------------------------------------------------------------------------------

bool AdManager::isNoAdMode() {
    // Asked of the save on each call, with ads on when nothing was stored. Both a boolean and a
    // number are understood; of the numbers only 1 means on.
    const Value v = getFromDB("System.NoAds", false);
    return v.isBoolean() ? v.as<bool>() : v.toInt() == 1;
}

void AdManager::enableNoAdsMode() {
    logInfo("enableNoAdsMode() @ 広告非表示モード ON");
    // Saved first, so that from here on the show methods refuse and nothing can set a flag again
    // during the closes below.
    setForDB("System.NoAds", true, true);
    closeFooter();
    // May for a moment hand the unit to the static interstitial's rectangle if that is flagged;
    // the next close then finds both flags clear and hides it.
    closeRectan();
    closeInterAdRectan();
}

void AdManager::disableNoAdsMode() {
    logInfo("disableNoAdsMode() @ 広告非表示モード OFF");
    setForDB("System.NoAds", false, true);
    // Shows only what is still flagged. enableNoAdsMode cleared the flags and blocked show calls
    // leave them clear, so after it the ads return only with the game's next show call.
    unHideAllAds();
}

void AdManager::enableAdFailureMode(bool on) {
    isAdFailureMode_ = on;
    // Switched on, the flagged banner and page rectangle go with their flags; switched off,
    // nothing is flagged any more.
    if (isShownFooter_) {
        closeFooter();
        showFooter();
    }
    if (isShownMRec_) {
        closeRectan();
        showRectan();
    }
}

void AdManager::enableVideoAdSkipMode(bool on) {
    isVideoAdSkipMode_ = on;
}

// The gate of the show methods for banner and rectangles. Failure mode counts here but not in the
// shouldLoad methods, so in that mode loading is still wanted while nothing is displayed.
bool AdManager::adsBlocked() {
    return isSinsaMode_ || isNoAdMode() || isAdFailureMode_;
}

// ---- banner and rectangles ----------------------------------------------------------------------

bool AdManager::shouldLoadFooter() {
    return !isNoAdMode() && !isSinsaMode_;
}

bool AdManager::shouldLoadRectan() {
    return !isNoAdMode() && !isSinsaMode_;
}

// Failure mode reports "not ready" even when the driver has a banner, so callers see the same as
// with a real loading failure.
bool AdManager::isReadyFooter() {
    return maxAd_->isReadyBanner() && !isAdFailureMode_;
}

bool AdManager::isReadyRectan() {
    return maxAd_->isReadyMRec() && !isAdFailureMode_;
}

void AdManager::showFooter() {
    // A refused call does not set the flag, so the banner does not appear by itself once the mode
    // ends.
    if (adsBlocked()) return;
    isShownFooter_ = true;
    if (isShownInterAdMC()) {
        // The flag brings the banner back when the overlay closes.
        logDebug("showFooter() @ 静止インステ表示中なので表示スキップ。");
        return;
    }
    maxAd_->showBanner();
}

void AdManager::closeFooter() {
    isShownFooter_ = false;
    maxAd_->hideBanner();
}

// A snapshot: a placeholder at stage point (100, 400) of size 300 x 250 gives centre (250, 525)
// and width 300. Later moves of the placeholder are not followed; a new show call is needed.
AdManager::Place AdManager::placeOf(const rt::DisplayObject& placeholder) {
    const rt::Point origin = placeholder.localToGlobal({0, 0});
    const double w = placeholder.width(), h = placeholder.height();
    return {{origin.x + w / 2, origin.y + h / 2}, w};
}

// Makes no mode check, so callers must have passed adsBlocked or go by a flag. The casts cut the
// centre towards zero: 250.5 becomes 250.
void AdManager::showMRecAt(const Place& place) {
    maxAd_->showMRec(place.width, static_cast<int>(place.center.x),
                     static_cast<int>(place.center.y));
}

void AdManager::showRectan(const rt::DisplayObject* placeholder) {
    if (adsBlocked()) return;
    // With null the stored place is kept. Before any placeholder was given that is the default
    // Place, centre (0, 0) and width 0.
    if (placeholder) mrec_ = placeOf(*placeholder);
    isShownMRec_ = true;
    showMRecAt(mrec_);
}

void AdManager::closeRectan() {
    isShownMRec_ = false;
    // The one unit goes back to the static interstitial when it holds it.
    if (isShownInterAdMRec_)
        showMRecAt(interAdMRec_);
    else
        maxAd_->hideMRec();
}

void AdManager::showInterAdRectan(const rt::DisplayObject* placeholder) {
    if (adsBlocked()) return;
    if (placeholder) interAdMRec_ = placeOf(*placeholder);
    // The page's flag is left as it is, so both may be set while the unit stands at the latest
    // place; closeInterAdRectan relies on this to give it back.
    isShownInterAdMRec_ = true;
    showMRecAt(interAdMRec_);
}

void AdManager::closeInterAdRectan() {
    isShownInterAdMRec_ = false;
    if (isShownMRec_)
        showMRecAt(mrec_);
    else
        maxAd_->hideMRec();
}

void AdManager::hideAllAds() {
    maxAd_->hideBanner();
    maxAd_->hideMRec();
}

void AdManager::unHideAllAds() {
    // The static interstitial comes first: while it holds the rectangle, the banner and the page
    // rectangle stay away, though their flags are kept for a later call.
    if (isShownInterAdMRec_) {
        showMRecAt(interAdMRec_);
        return;
    }
    if (isShownFooter_) maxAd_->showBanner();
    if (isShownMRec_) showMRecAt(mrec_);
}

// Closing the wall can bring flagged ads back through its stop callback, so the banner and page
// rectangle are closed last and end up hidden with their flags clear.
void AdManager::closeAllAdsAndJisha() {
    closeJishaZengamen();
    closeJishaWall();
    closeInterAdMC();
    closeFooter();
    closeRectan();
}

// ---- interstitial condition ---------------------------------------------------------------------

long long AdManager::getLastInterSec() const {
    return nowSec() - lastCMTime_;
}

// Restarts scene count, elapsed time and the overlay's idle time together, so that no one of them
// is left over to trigger an ad early.
void AdManager::resetInterAdCondition() {
    logInfo("resetInterAdCondition() @ インステ条件をリセットしました。");
    sceneChangeCount_ = 0;
    lastCMTime_ = nowSec();
    if (interAdMC_) interAdMC_->resetHouchiTime();
}

// ---- the maker's own ads ------------------------------------------------------------------------

std::shared_ptr<Zengamen> AdManager::makeJishaZengamen() {
    // Handed over as a weak reference, which does not keep the layer alive; it stays empty when
    // there is no main.
    std::weak_ptr<rt::Container> root;
    if (main) root = main->topLayer->self<rt::Container>();
    auto ad = rt::make<Zengamen>(root, main ? main->domain : "", main ? main->appID : 0,
                                 IFLifecycle::vNo, lang_);
    ad->set_alpha(jishaZengamenHaikeiAlpha_);
    return ad;
}

void AdManager::useJishaZengamen(double haikeiAlpha) {
    logDebug("useJishaZengamen() @ 背景透明度: " + number(haikeiAlpha));
    isUseJishaZengamen_ = true;
    // Remembered because closing drops the ad: makeJishaZengamen reads this value for each new
    // one.
    jishaZengamenHaikeiAlpha_ = haikeiAlpha;
    if (jishaZengamen_)
        jishaZengamen_->set_alpha(haikeiAlpha);
    else
        jishaZengamen_ = makeJishaZengamen();
}

bool AdManager::isShownJishaZengamen() const {
    return jishaZengamen_ && jishaZengamen_->isStart();
}

void AdManager::showJishaZengamen() {
    if (!isUseJishaZengamen_) {
        logDebug("showJishaZengamen() @ 自社全画面は有効化されていません。");
        return;
    }
    if (!jishaZengamen_) {
        jishaZengamen_ = makeJishaZengamen();
        jishaZengamen_->setStopCallback([this](int flg) { jishaZengamenClosedCallback(flg); });
    }
    closeInterAdMC();
    closeJishaWall();
    // Has to follow the closes: closing the wall may run unHideAllAds, and with the order reversed
    // the banner would stand beside the full-screen ad.
    hideAllAds();
    ++zengamenCnt;
    jishaZengamen_->_start();
}

void AdManager::closeJishaZengamen() {
    if (!jishaZengamen_) {
        logDebug("closeJishaZengamen() @ 自社全画面は作成されていません。");
        return;
    }
    // Held until it is done: its stop callback runs inside the stop.
    std::shared_ptr<Zengamen> ad = std::move(jishaZengamen_);
    if (ad->isStart()) ad->call_zengamen_stop(0);
    // Parent is tested after the stop, which may already have taken the ad off the display list.
    if (ad->parent()) ad->parent()->removeChild(ad.get());
}

void AdManager::jishaZengamenClosedCallback(int flg) {
    logDebug("jishaZengamenClosedCallback() @ flg: " + std::to_string(flg));
    unHideAllAds();
}

// Only stores the images. The wall is built at the next showJishaWall without one, so a wall that
// already exists keeps the images it was made with.
void AdManager::useJishaWall(rt::BitmapDataPtr haikei, rt::BitmapDataPtr closeButton,
                             rt::BitmapDataPtr title) {
    isUseJishaWall_ = true;
    jishaWallHaikei_ = std::move(haikei);
    jishaWallCloseButton_ = std::move(closeButton);
    jishaWallTitle_ = std::move(title);
}

bool AdManager::isShownJishaWall() const {
    return jishaWall_ && jishaWall_->isStart();
}

void AdManager::showJishaWall() {
    if (!isUseJishaWall_) {
        logDebug("showJishaWall() @ 自社ウォールは作成されていません。");
        return;
    }
    if (!jishaWall_) {
        std::weak_ptr<rt::Container> root;
        if (main) root = main->topLayer->self<rt::Container>();
        jishaWall_ = rt::make<Appjisha>(root, main ? main->domain : "", main ? main->appID : 0,
                                        IFLifecycle::vNo, 1, jishaWallHaikei_,
                                        jishaWallCloseButton_, jishaWallTitle_, lang_);
        jishaWall_->setStopCallback([this](int flg) { jishaWallClosedCallback(flg); });
    }
    closeInterAdMC();
    closeJishaZengamen();
    // Comes after the closes for the same reason as in showJishaZengamen: nothing they bring back
    // may stay up with the wall.
    hideAllAds();
    jishaWall_->_start();
}

void AdManager::closeJishaWall() {
    if (!jishaWall_) {
        logDebug("closeJishaWall() @ 自社ウォールは作成されていません。");
        return;
    }
    // Emptied before stopping, as with the full-screen ad; the local reference keeps the wall
    // alive while its callback runs.
    std::shared_ptr<Appjisha> wall = std::move(jishaWall_);
    if (wall->isStart()) wall->call_stop(0);
    if (wall->parent()) wall->parent()->removeChild(wall.get());
}

void AdManager::jishaWallClosedCallback(int flg) {
    logDebug("jishaWallClosedCallback() @ flg: " + std::to_string(flg));
    unHideAllAds();
}

// ---- the static interstitial ----------------------------------------------------------------

void AdManager::useInterAdMC(InterAdCallback interAdStartCallback,
                             InterAdCallback interAdEndCallback) {
    logDebug("useInterAdMC()");
    // Replaced on each call, also by null, which removes a callback; the overlay itself is made
    // only once.
    interAdStartCallback_ = std::move(interAdStartCallback);
    interAdEndCallback_ = std::move(interAdEndCallback);
    if (interAdMC_) return;
    interAdMC_ = InterAdMC::create(this);
}

bool AdManager::isShownInterAdMC() const {
    return interAdMC_ && interAdMC_->isShown();
}

bool AdManager::showInterAdMC(const std::string& interAdType) {
    logDebug("showInterAdMC() @ interAdType: " + interAdType);
    // Failure mode is not among the refusals, unlike for the banner and rectangles. The result
    // says whether the overlay was asked to show.
    if (!isEnableInterAd_ || !interAdMC_ || isSinsaMode_ || isNoAdMode()) return false;
    interAdMC_->show(interAdType);
    return true;
}

void AdManager::closeInterAdMC() {
    // Does nothing when the overlay is missing or not up, so other methods can call it without
    // asking first.
    if (isShownInterAdMC()) interAdMC_->close();
}

void AdManager::keepTopInterAdMC() {
    if (interAdMC_) interAdMC_->keepTop();
}

// Before useInterAdMC has made the overlay the setting is dropped, not kept for later; the same
// holds for setChudanFukkiOn.
void AdManager::setHouchiOn(bool on, int sec) {
    if (interAdMC_) interAdMC_->setHouchi(on, sec);
}

bool AdManager::getHouchiOn() const {
    return interAdMC_ && interAdMC_->isEnabledHouchi();
}

void AdManager::setChudanFukkiOn(bool on) {
    if (interAdMC_) interAdMC_->setChudanFukki(on);
}

bool AdManager::getChudanFukkiOn() const {
    return interAdMC_ && interAdMC_->isEnabledChudanFukki();
}

void AdManager::callInterAdStartCallback(bool isVideoAd, const std::string& interAdType) {
    logDebug(std::string("callInterAdStartCallback() @ isVideo: ") +
             (isVideoAd ? "true" : "false") + ", interAdType: " + interAdType);
    // Kept because the end call takes no arguments: callInterAdEndCallback reports this same pair.
    interAdIsVideo_ = isVideoAd;
    interAdType_ = interAdType;
    if (interAdStartCallback_) interAdStartCallback_(isVideoAd, interAdType);
}

void AdManager::callInterAdEndCallback() {
    logDebug(std::string("callInterAdEndCallback() @ isVideo: ") +
             (interAdIsVideo_ ? "true" : "false") + ", interAdType: " + interAdType_);
    if (interAdEndCallback_) interAdEndCallback_(interAdIsVideo_, interAdType_);
    // Cleared only after the callback, which is given the member itself as its argument.
    interAdType_.clear();
}

// ---- debugging and older entry points -----------------------------------------------------------

void AdManager::showVideoAdDebugger() {
    maxAd_->showDebugger();
}

void AdManager::enableDebugMode(bool on) {
    maxAd_->setCreativeDebuggerEnabled(on);
}

// Clears the banner and page rectangle flags, so _adActiveAll cannot bring those back afterwards.
// _adChudanAll only hides, and that _adActiveAll does undo.
void AdManager::_adStopAll() {
    logWarning("_adStopAll() @ 古い広告ストップオールが呼ばれた。");
    closeAllAdsAndJisha();
}

void AdManager::_adActiveAll() {
    logWarning("_adActiveAll() @ 古い広告復帰オールが呼ばれた。");
    unHideAllAds();
}

void AdManager::_adChudanAll() {
    logWarning("_adChudanAll() @ 古い広告中断オールが呼ばれた。");
    hideAllAds();
}

// Kept callable for older code, but only logs; no ad is reloaded.
void AdManager::_adReloadAll() {
    logWarning("_adReloadAll() @ 古い広告リロードオールが呼ばれた。");
}
