// The video half of the ad facade: one pending request, the system suspension around every
// video, the view counters and the usage event of each counted video.
#include "ads/AdManager.h"
#include "ads/AppLovinMax.h"
#include "ads/BaseVideoLoading.h"
#include "ads/VideoAdResult.h"
#include "runtime/display/Event.h"
#include "runtime/display/Shape.h"
#include "ui/GameServices.h"
#include "ui/IFLifecycle.h"

namespace {
const std::string kInterCount = "System.ISCount";
const std::string kRewardCount = "System.RVCount";

bool counted(const std::string& result, bool reward) {
    return result == VideoAdResult::FINISHED || (!reward && result == VideoAdResult::CANCELED);
}
}  // namespace

void AdManager::playRewardedAd(const std::string& eventName,
                               VideoFinishedCallback videoFinishedCallback) {
    logInfo("playRewardedAd() @ リワード再生開始。Event:" + eventName);
    // A newer request replaces the pending one, which is never answered; so does its wait,
    // whose time-out must not answer the new one.
    eventName_ = eventName;
    videoFinishedCallback_ = std::move(videoFinishedCallback);
    stopLoadingWait();
    if (isVideoAdSkipMode_) {
        finishedRewardedAdCallback(VideoAdResult::FINISHED);
        return;
    }
    if (isAdFailureMode_) {
        finishedRewardedAdCallback(VideoAdResult::FAILED);
        return;
    }
    if (!maxAd_->isReadyRewardedAd()) {
        // The question has started a load: wait for it behind the loading popup, frame by
        // frame, up to the time-out.
        startLoadingWait();
        return;
    }
    if (!maxAd_->playRewardedAd()) answerUnstarted("playRewardedAd()");
}

void AdManager::startLoadingWait() {
    if (!loadingTimeoutTimer_) {
        loadingTimeoutTimer_ = std::make_unique<rt::Timer>(REWARD_LOADING_TIMEOUT_MS, 1);
        loadingTimeoutTimer_->addEventListener(rt::TimerEvent::TIMER,
                                               [this](rt::Event&) { onLoadingTimeout(); });
        loadingLoopSprite_ = rt::make<rt::Shape>();
    }
    // On top of everything: its background keeps every touch away from the asking popup.
    if (videoLoadingPop) videoLoadingPop->show();
    loadingTimeoutTimer_->reset();
    loadingTimeoutTimer_->start();
    if (!loadingPoll_)
        loadingPoll_ = loadingLoopSprite_->addEventListener(
            rt::Event::ENTER_FRAME, [this](rt::Event&) { onCheckLoadedVideo(); });
}

void AdManager::stopLoadingWait() {
    if (loadingTimeoutTimer_) loadingTimeoutTimer_->reset();
    if (videoLoadingPop && videoLoadingPop->isShown()) videoLoadingPop->close();
    if (loadingPoll_) loadingLoopSprite_->removeEventListener(rt::Event::ENTER_FRAME, loadingPoll_);
    loadingPoll_ = 0;
}

void AdManager::onCheckLoadedVideo() {
    // A cancel wins over a load completed in the same frame.
    if (videoLoadingPop && videoLoadingPop->isCancel()) {
        logDebug("onCheckLoadedVideo() @ ユーザーによってキャンセルされた。");
        stopLoadingWait();
        answer(VideoAdResult::CANCELED);
        return;
    }
    // A unit that cannot load is not asked every frame: its answer stays no.
    if (!maxAd_->checkReady(maxAd_->adUnitIdRV()) || !maxAd_->isReadyRewardedAd()) return;
    stopLoadingWait();
    if (!maxAd_->playRewardedAd()) answerUnstarted("playRewardedAd()");
}

void AdManager::onLoadingTimeout() {
    if (!loadingPoll_) return;
    stopLoadingWait();
    // Nothing was suspended or counted: the asker alone hears it.
    answer(VideoAdResult::TIMEOUT);
}

void AdManager::playInterstitial(const std::string& eventName,
                                 VideoFinishedCallback videoFinishedCallback,
                                 const std::string& interAdType) {
    logInfo("playInterstitial() @ インステ再生開始。Event:" + eventName);
    eventName_ = eventName;
    videoFinishedCallback_ = std::move(videoFinishedCallback);
    if (isVideoAdSkipMode_) {
        finishedInterstitialCallback(VideoAdResult::FINISHED);
        return;
    }
    if (!maxAd_->isReadyInterstitial() || isAdFailureMode_) {
        finishedInterstitialCallback(VideoAdResult::FAILED);
        return;
    }
    callInterAdStartCallback(true, interAdType);
    if (!maxAd_->playInterstitial()) answerUnstarted("playInterstitial()");
}

bool AdManager::isReadyRewardedAd() {
    return maxAd_->isReadyRewardedAd();
}

bool AdManager::isReadyInterstitial() {
    return maxAd_->isReadyInterstitial();
}

bool AdManager::shouldLoadInterstitial() {
    return !isNoAdMode() && !isSinsaMode_;
}

const std::string& AdManager::pendingRewardEvent() const {
    static const std::string none;
    return eventName_ ? *eventName_ : none;
}

bool AdManager::isPlayingVideoAd() const {
    return maxAd_->isPlayingVideoAd();
}

long long AdManager::getLastInterVideoSec() const {
    return static_cast<long long>((nowMs() - lastInterVideoAdTime_) / 1000);
}

long long AdManager::getLastRewardVideoSec() const {
    return static_cast<long long>((nowMs() - lastRewardedVideoAdTime_) / 1000);
}

int AdManager::getInterstitialViewsCount() {
    return getFromDB(kInterCount, 0).toInt();
}

int AdManager::getRewardedAdViewsCount() {
    return getFromDB(kRewardCount, 0).toInt();
}

void AdManager::resetInterstitialViewsCount() {
    setForDB(kInterCount, 0);
}

void AdManager::resetRewardedAdViewsCount() {
    setForDB(kRewardCount, 0);
}

void AdManager::setInterstitialLoadCallback(LoadedCallback callback) {
    maxAd_->interstitialLoadedCallback(std::move(callback));
}

void AdManager::setRewardedAdLoadCallback(LoadedCallback callback) {
    maxAd_->rewardedAdLoadedCallback(std::move(callback));
}

void AdManager::setVideoLoading(std::shared_ptr<BaseVideoLoading> videoLoading) {
    if (videoLoadingPop && main && videoLoadingPop->parent() == main->topLayer)
        main->topLayer->removeChild(videoLoadingPop.get());
    videoLoadingPop = std::move(videoLoading);
    if (videoLoadingPop && main) main->topLayer->addChild(videoLoadingPop);
}

void AdManager::willPlayInterstitialCallback() {
    beforeVideo();
}

void AdManager::willPlayRewardedAdCallback() {
    beforeVideo();
}

void AdManager::beforeVideo() {
    logInfo("-------------------- VIDEO AD START --------------------");
    closeJishaZengamen();
    closeJishaWall();
    closeInterAdMC();
    // A system suspension: the platform's own resume is ignored until the video has ended.
    if (IFLifecycle* lifecycle = IFLifecycle::running()) lifecycle->deactivate(true);
}

void AdManager::afterVideo() {
    logInfo("-------------------- VIDEO AD END --------------------");
    // Nothing was suspended for a request that failed at once: this then does nothing.
    if (IFLifecycle* lifecycle = IFLifecycle::running()) lifecycle->activate(true);
}

void AdManager::finishedInterstitialCallback(const std::string& result) {
    logInfo("finishedInterstitialCallback() @ インステ終了。Result: " + result);
    if (counted(result, false)) {
        lastInterVideoAdTime_ = nowMs();
        countView(kInterCount);
    }
    afterVideo();
    if (eventName_ && counted(result, false)) sendVideoEvent("IS-");
    eventName_.reset();
    answer(result);
}

void AdManager::finishedRewardedAdCallback(const std::string& result) {
    // A result ends the request, whether it came while the video was awaited or played.
    stopLoadingWait();
    logInfo("finishedRewardedAdCallback() @ リワード終了。Result: " + result);
    if (counted(result, true)) {
        lastRewardedVideoAdTime_ = nowMs();
        countView(kRewardCount);
    }
    // The scene has resumed before the asking popup hears the result.
    afterVideo();
    if (eventName_ && counted(result, true)) sendVideoEvent("RV-");
    eventName_.reset();
    answer(result);
}

void AdManager::tapVideoAdCallback() {
    logInfo("-------------------- VIDEO AD TAP --------------------");
}

void AdManager::answer(const std::string& result) {
    VideoFinishedCallback callback = std::move(videoFinishedCallback_);
    videoFinishedCallback_ = nullptr;
    if (callback) callback(result);
}

void AdManager::answerUnstarted(const std::string& op) {
    // The driver said why; nothing was suspended, so nothing resumes and nothing counts. The
    // asker still hears once, so its control is not left disabled.
    logInfo(op + " @ 再生を開始できなかったため failed を返します。");
    eventName_.reset();
    answer(VideoAdResult::FAILED);
}

void AdManager::countView(const std::string& key) {
    // Not flushed: the next flush of any component writes it.
    setForDB(key, getFromDB(key, 0).toInt() + 1);
}

void AdManager::sendVideoEvent(const std::string& prefix) {
    if (IFEventUpload* upload = IFLifecycle::partOfRunning(&IFLifecycle::eventUpload))
        upload->sendEvent(prefix + *eventName_);
}
