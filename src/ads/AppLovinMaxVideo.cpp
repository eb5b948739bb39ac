// The video half of the mediation driver: loads with their back-off, plays and results.
#include <algorithm>
#include <cmath>
#include <exception>

#include "ads/AdManager.h"
#include "ads/AdType.h"
#include "ads/AppLovinMax.h"
#include "ads/VideoAdResult.h"
#include "ads/korvell/max/Max.h"
#include "runtime/loop/Clock.h"
#include "ui/GameServices.h"

namespace {
// The longest back-off: 2^4 s.
constexpr int kMaxBackOffPower = 4;

// The names go into the log lines only. They are function-local statics, so the returned reference
// stays valid after the call.
const std::string& kindName(bool reward) {
    static const std::string interstitial = "Interstitial", rewarded = "RewardedAd";
    return reward ? rewarded : interstitial;
}
}  // namespace

const std::optional<std::string>& AppLovinMax::videoId(Unit kind) const {
    return kind == REWARD ? adUnitIdRV_ : adUnitIdIS_;
}

// The manager decides for each kind whether stock is wanted; loadVideo() asks this before anything
// else, so an unwanted kind never reaches the SDK.
bool AppLovinMax::shouldLoad(Unit kind) const {
    return kind == REWARD ? adManager_->shouldLoadRewardedAd()
                          : adManager_->shouldLoadInterstitial();
}

// Needs a live extension_: its callers here run checkReady() or test the pointer first.
bool AppLovinMax::sdkHoldsVideo(Unit kind) {
    return kind == REWARD ? extension_->isReadyRewardedAd() : extension_->isReadyInterstitialAd();
}

// Gives the whole wait the timer was set to, not what is left of it, and 0 when no retry is
// counting down.
double AppLovinMax::loadRetryDelayMs(bool reward) const {
    const auto& timer = video(reward ? REWARD : INTERSTITIAL).retryTimer;
    return timer && timer->running() ? timer->delay() : 0;
}

void AppLovinMax::interstitialLoadedCallback(LoadedCallback callback) {
    interstitial_.loadedCallback = std::move(callback);
}

void AppLovinMax::rewardedAdLoadedCallback(LoadedCallback callback) {
    reward_.loadedCallback = std::move(callback);
}

bool AppLovinMax::isReadyInterstitial() {
    return isReadyVideo(INTERSTITIAL);
}

bool AppLovinMax::isReadyRewardedAd() {
    return isReadyVideo(REWARD);
}

// A "no" for want of stock also asks for a load, so asking again and again keeps the stock filled.
// The guards in loadVideo() keep repeated calls from piling up requests.
bool AppLovinMax::isReadyVideo(Unit kind) {
    if (!checkReady(videoId(kind))) {
        logWarning("isReady" + kindName(kind == REWARD) + "() @ 利用不可");
        return false;
    }
    if (sdkHoldsVideo(kind)) return true;
    loadVideo(kind);
    return false;
}

void AppLovinMax::loadVideo(Unit kind) {
    const bool reward = kind == REWARD;
    if (!shouldLoad(kind)) return;
    if (!checkReady(videoId(kind))) {
        logWarning(std::string(reward ? "loadRewardedAd" : "loadInterstitial") + "() @ 利用不可");
        return;
    }
    VideoUnit& v = video(kind);
    // A running retry timer blocks the load, so a caller that keeps asking cannot cut the back-off
    // short.
    if (sdkHoldsVideo(kind) || v.isLoading || (v.retryTimer && v.retryTimer->running())) return;
    // No load of a kind during its own play.
    const std::string& type = reward ? AdType::REWORDED_VIDEO : AdType::INTERSTITIAL_VIDEO;
    if (playingVideoAdType_ == type) return;
    // Raised before the SDK call, so that an answer arriving inside the call can lower it again
    // without being overwritten.
    v.isLoading = true;
    if (reward)
        extension_->loadRewardedAd();
    else
        extension_->loadInterstitialAd();
}

// Both outcomes of a load end here. The flag, the attempt count and the timer are settled before
// the callback runs, so a callback that asks for readiness or another load meets the new state. A
// std::exception from it is logged and goes no further.
void AppLovinMax::videoLoadEnded(Unit kind, bool success) {
    VideoUnit& v = video(kind);
    v.isLoading = false;
    if (success) {
        v.retryAttempt = 0;
        if (v.retryTimer) v.retryTimer->stop();
    } else {
        retryStep(kind);
    }
    if (!v.loadedCallback) return;
    try {
        v.loadedCallback(success);
    } catch (const std::exception& e) {
        logError("on" + kindName(kind == REWARD) + "Loaded() @ コールバック実行時に例外発生 " +
                 e.what());
    }
}

void AppLovinMax::retryStep(Unit kind) {
    VideoUnit& v = video(kind);
    // Without a timer a failed load is not repeated from here; the next request has to come from a
    // caller.
    if (!v.retryTimer) return;
    // While the app is away the retry waits for its return.
    if (main && main->chudanFlg == 1) {
        v.isSuspended = true;
        return;
    }
    ++v.retryAttempt;
    // The first failure waits 2000 ms, the next ones 4000, 8000 and 16000; from the fifth on the
    // power stays at 4 and the wait at 16000 ms. A success sets the count back to 0.
    const double delayMs = 1000 * std::pow(2, std::min(kMaxBackOffPower, v.retryAttempt));
    logInfo("retry" + kindName(kind == REWARD) +
            "Load() @ リトライ回数: " + std::to_string(v.retryAttempt) +
            ", 待機: " + std::to_string(static_cast<int>(delayMs)) + "ms");
    v.retryTimer->setDelay(delayMs);
    v.retryTimer->reset();
    v.retryTimer->start();
}

void AppLovinMax::onRetryTimer(Unit kind) {
    VideoUnit& v = video(kind);
    // loadVideo() turns back while the timer runs, so the timer is reset before the load is asked
    // for.
    v.retryTimer->reset();
    if (!extension_ || sdkHoldsVideo(kind)) return;
    if (main && main->chudanFlg == 1) {
        v.isSuspended = true;
        return;
    }
    loadVideo(kind);
}

bool AppLovinMax::playInterstitial() {
    return playVideo(INTERSTITIAL);
}

bool AppLovinMax::playRewardedAd() {
    return playVideo(REWARD);
}

// True means that the show was asked for, not that the video played to its end; the outcome comes
// later through reportResult(). An empty stock only refuses here and, unlike isReadyVideo(),
// starts no load.
bool AppLovinMax::playVideo(Unit kind) {
    const bool reward = kind == REWARD;
    const std::string op = reward ? "playRewardedAd() @ " : "playInterstitial() @ ";
    if (isPlayingVideoAd_) {
        logWarning(op + "既に再生中のため再生不可");
        return false;
    }
    if (!checkReady(videoId(kind))) {
        logWarning(op + "利用不可");
        return false;
    }
    if (!sdkHoldsVideo(kind)) {
        logWarning(op + (reward ? "リワード在庫なし" : "インステ在庫なし"));
        return false;
    }
    // The kind, the flags and the owner's suspension come first: on the desktop the show
    // answers before it returns.
    if (reward) {
        playingVideoAdType_ = AdType::REWORDED_VIDEO;
        adManager_->willPlayRewardedAdCallback();
        isGiveReward_ = false;
        isPlayingVideoAd_ = true;
        isFinishedVideoAd_ = false;
        rewardStartTime_ = rt::Clock::nowMs();
        extension_->showRewardedAd();
    } else {
        playingVideoAdType_ = AdType::INTERSTITIAL_VIDEO;
        adManager_->willPlayInterstitialCallback();
        isGiveReward_ = false;
        isFinishedVideoAd_ = false;
        isPlayingVideoAd_ = true;
        extension_->showInterstitialAd();
    }
    return true;
}

// Grants the reward by elapsed time: the start is in milliseconds, so the limit in seconds is
// multiplied by 1000. A shorter play leaves isGiveReward_ as it was. The start goes back to -1,
// meaning no play to measure, so one play is tested once.
void AppLovinMax::forceRewardTest() {
    if (rewardStartTime_ != -1 &&
        rt::Clock::nowMs() - rewardStartTime_ >= FORCE_REWARDED_SEC * 1000.0) {
        isGiveReward_ = true;
        logInfo("forceRewardTest() @ 再生開始から " + std::to_string(FORCE_REWARDED_SEC) +
                " 秒以上経過したためリワードを付与します。");
    }
    rewardStartTime_ = -1;
}

void AppLovinMax::reportResult(const std::string& result) {
    isFinishedVideoAd_ = true;
    isPlayingVideoAd_ = false;
    if (playingVideoAdType_ == AdType::INTERSTITIAL_VIDEO) {
        // The kind is cleared before the callback and the reload, because loadVideo() refuses the
        // kind that is playing. With it empty, a second report for the same play reaches neither
        // callback.
        playingVideoAdType_.reset();
        adManager_->finishedInterstitialCallback(result);
        loadVideo(INTERSTITIAL);
    } else if (playingVideoAdType_ == AdType::REWORDED_VIDEO) {
        playingVideoAdType_.reset();
        adManager_->finishedRewardedAdCallback(result);
        loadVideo(REWARD);
    }
}
