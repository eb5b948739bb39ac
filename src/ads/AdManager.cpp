#include "ads/AdManager.h"

#include "ads/VideoAdResult.h"
#include "app/MainShori.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Scheduler.h"

AdManager::AdManager(std::string /*lang*/) : SystemBaseClass("AdManager") {
    lastInterSec_ = nowSec();
    lastRewardVideoSec_ = nowSec();
}

long long AdManager::nowSec() const {
    return static_cast<long long>(rt::Clock::wallMs() / 1000);
}

void AdManager::useJishaZengamen(double /*haikeiAlpha*/) {}

void AdManager::useJishaWall(rt::BitmapDataPtr haikei, rt::BitmapDataPtr closeButton,
                             rt::BitmapDataPtr title) {
    wallHaikei_ = std::move(haikei);
    wallCloseButton_ = std::move(closeButton);
    wallTitle_ = std::move(title);
}

void AdManager::useInterAdMC(InterAdCallback interAdStartCallback,
                             InterAdCallback interAdEndCallback) {
    interAdStartCallback_ = std::move(interAdStartCallback);
    interAdEndCallback_ = std::move(interAdEndCallback);
    interAdMCCreated_ = true;
}

void AdManager::setHouchiOn(bool on, int /*sec*/) {
    houchiOn = on && !isSinsaMode() && !isNoAdMode();
}

void AdManager::setChudanFukkiOn(bool on) {
    chudanFukkiOn_ = on;
}

void AdManager::setup(std::optional<std::string> idfa, bool canRequestAds) {
    idfa_ = std::move(idfa);
    canRequestAds_ = canRequestAds;
}

void AdManager::onActivate() {
    SystemBaseClass::onActivate();
}

void AdManager::showFooter() {
    footerShown = true;
}

void AdManager::closeFooter() {
    footerShown = false;
}

void AdManager::hideAllAds() {
    adsHidden = true;
}

void AdManager::unHideAllAds() {
    adsHidden = false;
}

void AdManager::closeAllAdsAndJisha() {
    shownInterAdMC_ = false;
    footerShown = false;
    closeRectan();
}

void AdManager::showJishaZengamen() {
    ++zengamenCnt;
}

void AdManager::showJishaWall() {
    if (!wallHaikei_ && !wallCloseButton_ && !wallTitle_) return;
    ++jishaWallCnt;
}

void AdManager::reset() {
    zengamenCnt = 0;
    resetInterAdCondition();
}

void AdManager::resetInterAdCondition() {
    sceneChangeCnt_ = 0;
    lastInterSec_ = nowSec();
    logInfo("resetInterAdCondition() @ インステ条件をリセットしました。");
}

long long AdManager::getLastInterSec() const {
    return nowSec() - lastInterSec_;
}

long long AdManager::getLastRewardVideoSec() const {
    return nowSec() - lastRewardVideoSec_;
}

bool AdManager::isNoAdMode() {
    return getFromDB("System.NoAds", 0).toInt() == 1;
}

bool AdManager::showInterAdMC(const std::string& interAdType) {
    if (!interAdMCCreated_ || isSinsaMode() || isNoAdMode()) return false;
    shownInterAdMC_ = true;
    lastIsVideo_ = false;
    lastKubun_ = interAdType;
    if (interAdStartCallback_) interAdStartCallback_(false, interAdType);
    return true;
}

void AdManager::closeInterAdMC() {
    if (!shownInterAdMC_) return;
    shownInterAdMC_ = false;
    callInterAdEndCallback();
    resetInterAdCondition();
}

void AdManager::playInterstitial(const std::string& eventName,
                                 VideoFinishedCallback videoFinishedCallback,
                                 const std::string& interAdType) {
    if (!isReadyInterstitial()) {
        if (videoFinishedCallback) videoFinishedCallback(VideoAdResult::FAILED);
        return;
    }
    playingInterstitial_ = true;
    playingEvent_ = eventName;
    videoFinished_ = std::move(videoFinishedCallback);
    lastIsVideo_ = true;
    lastKubun_ = interAdType;
    if (interAdStartCallback_) interAdStartCallback_(true, interAdType);
    // A full-screen video takes the app out of play as a system suspension.
    if (MainShori* shori = MainShori::instance()) shori->deactivate();
}

void AdManager::endInterstitial(const std::string& result) {
    if (!playingInterstitial_) return;
    playingInterstitial_ = false;
    readyInterstitial = false;
    if (MainShori* shori = MainShori::instance()) shori->activate();
    if (result == VideoAdResult::FINISHED || result == VideoAdResult::CANCELED)
        setForDB("System.ISCount", getFromDB("System.ISCount", 0).toInt() + 1);
    auto cb = std::move(videoFinished_);
    videoFinished_ = nullptr;
    if (cb) cb(result);
}

void AdManager::callInterAdEndCallback() {
    if (interAdEndCallback_) interAdEndCallback_(lastIsVideo_, lastKubun_);
    lastKubun_.clear();
}

void AdManager::playRewardedAd(const std::string& eventName,
                               VideoFinishedCallback videoFinishedCallback) {
    logInfo("playRewardedAd() @ リワード再生開始。Event:" + eventName);
    // A new request replaces the pending one, which is never answered.
    rt::cancelCall(rewardTimeout_);
    rewardTimeout_ = 0;
    rewardEvent_ = eventName;
    rewardFinished_ = std::move(videoFinishedCallback);
    if (!isReadyRewardedAd()) {
        rewardTimeout_ = rt::callLater(
            REWARD_LOADING_TIMEOUT_MS,
            [this] { finishedRewardedAdCallback(VideoAdResult::TIMEOUT); }, life_);
        return;
    }
    // The video takes the app out of play as a system suspension until it ends.
    playingRewardedAd_ = true;
    logInfo("-------------------- VIDEO AD START --------------------");
    if (MainShori* shori = MainShori::instance()) shori->deactivate();
}

void AdManager::finishedRewardedAdCallback(const std::string& result) {
    rt::cancelCall(rewardTimeout_);
    rewardTimeout_ = 0;
    logInfo("finishedRewardedAdCallback() @ リワード終了。Result: " + result);
    if (result == VideoAdResult::FINISHED) {
        lastRewardVideoSec_ = nowSec();
        setForDB("System.RVCount", getFromDB("System.RVCount", 0).toInt() + 1);
    }
    if (playingRewardedAd_) {
        playingRewardedAd_ = false;
        readyRewardedAd = false;
        logInfo("-------------------- VIDEO AD END --------------------");
        if (MainShori* shori = MainShori::instance()) shori->activate();
    }
    rewardEvent_.clear();
    auto cb = std::move(rewardFinished_);
    rewardFinished_ = nullptr;
    if (cb) cb(result);
}

void AdManager::showRectan(rt::DisplayObject* /*placeholder*/) {
    if (isSinsaMode() || isNoAdMode()) return;
    rectanShown_ = true;
}

void AdManager::closeRectan() {
    rectanShown_ = false;
}
