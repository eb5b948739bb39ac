#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/EventDispatcher.h"
#include "runtime/loop/Timer.h"
#include "services/SystemBaseClass.h"

class AdManager;
class ApiHelper;
class Max;
class MaxEvent;

// The driver of the ad-mediation SDK, owned by the ad facade. It fetches the four ad unit ids
// from the app API host, starts the SDK once the ids, the advertising identifier and an
// answer that allows ad requests are all in, sets the units up when the SDK is ready and
// routes its events: loads with a growing retry delay, plays with one result per video, the
// banner and the rectangle (placed in screen pixels), and paid impressions to the analytics
// service. Runs on iOS, Android and the desktop; elsewhere it stays inert.
//
// On the desktop the SDK's answers arrive inside the calls that cause them, so every flag is
// set before its call.
class AppLovinMax : public SystemBaseClass {
  public:
    static inline const std::string VERSION = "2.0.0.0";
    // Seconds of a reward video after which it counts as watched.
    static constexpr int FORCE_REWARDED_SEC = 15;
    using LoadedCallback = std::function<void(bool success)>;

    explicit AppLovinMax(AdManager* adManager, bool enableDebugLog = false,
                         IFLogger* logger = nullptr);
    ~AppLovinMax() override;

    // Keeps both and tries the SDK start; may be called more than once.
    void setup(std::optional<std::string> idfa, bool canRequestAds);
    void setIDFA(std::optional<std::string> idfa);
    void setCanRequestAds(bool canRequestAds);
    void onActivate() override;
    void onDeactivate() override;

    bool isReadyBanner();
    void showBanner();
    void hideBanner();
    bool isReadyMRec();
    // Width in stage units, centre in stage coordinates (cut to whole numbers by the caller's
    // conversion); placed in screen pixels.
    void showMRec(double width, int centerX, int centerY);
    void hideMRec();
    void showDebugger();
    void setCreativeDebuggerEnabled(bool enabled);
    bool isMuted();
    void setMute(bool muted);
    // The facade is held, the SDK is ready and the unit has an id.
    bool checkReady(const std::optional<std::string>& adUnitId) const;
    void dispose() override;

    // Videos: ready tests start a load when none is loaded. A play answers whether it started;
    // one refused (a video already playing, the unit not usable, nothing loaded) reports no
    // result.
    bool isReadyInterstitial();
    bool playInterstitial();
    bool isReadyRewardedAd();
    bool playRewardedAd();
    bool isPlayingVideoAd() const { return isPlayingVideoAd_; }
    bool isFinishedVideoAd() const { return isFinishedVideoAd_; }
    void interstitialLoadedCallback(LoadedCallback callback);
    void rewardedAdLoadedCallback(LoadedCallback callback);

    // State, for the owner and tests.
    const std::optional<std::string>& adUnitIdIS() const { return adUnitIdIS_; }
    const std::optional<std::string>& adUnitIdRV() const { return adUnitIdRV_; }
    const std::optional<std::string>& adUnitIdBN() const { return adUnitIdBN_; }
    const std::optional<std::string>& adUnitIdMR() const { return adUnitIdMR_; }
    bool isCompletedApi() const { return isCompletedApi_; }
    bool isFetchingIds() const { return apiHelper_ != nullptr; }
    bool isInitializingSDK() const { return isInitializingSDK_; }
    bool isInitializedSDK() const { return isInitializedSDK_; }
    double pctMrecWidth() const { return pctMrecWidth_; }
    int mrecCenterX() const { return mrecCenterX_; }
    int mrecCenterY() const { return mrecCenterY_; }
    const std::optional<std::string>& playingVideoAdType() const { return playingVideoAdType_; }
    int loadRetryAttempt(bool reward) const {
        return video(reward ? REWARD : INTERSTITIAL).retryAttempt;
    }
    // The running wait before the next load of that kind; 0 when none runs.
    double loadRetryDelayMs(bool reward) const;

  private:
    // One of the two video units' load state.
    struct VideoUnit {
        bool isLoading = false;
        int retryAttempt = 0;
        std::unique_ptr<rt::Timer> retryTimer;
        bool isSuspended = false;
        LoadedCallback loadedCallback;
    };
    enum Unit { INTERSTITIAL, REWARD, BANNER, MREC, NONE };

    void fetchIds();
    void apiSuccessHandler(const std::string& data, int httpStatusCode);
    void releaseApi();
    void initSDK();
    bool skip(bool failed, const std::string& reason);
    void failSDK(const std::string& message);
    void onSdkReady();
    void onMaxEvent(rt::Event& e);
    Unit unitOf(const std::string& adUnitId) const;
    void logEvent(const std::string& op, const MaxEvent& e);
    void onPaidRevenue(const MaxEvent& e);
    void bannerLoaded(bool success);
    void mrecLoaded(bool success);

    VideoUnit& video(Unit kind) { return kind == REWARD ? reward_ : interstitial_; }
    const VideoUnit& video(Unit kind) const { return kind == REWARD ? reward_ : interstitial_; }
    const std::optional<std::string>& videoId(Unit kind) const;
    bool shouldLoad(Unit kind) const;
    bool sdkHoldsVideo(Unit kind);
    bool isReadyVideo(Unit kind);
    void loadVideo(Unit kind);
    void videoLoadEnded(Unit kind, bool success);
    void retryStep(Unit kind);
    void onRetryTimer(Unit kind);
    bool playVideo(Unit kind);
    void forceRewardTest();
    void reportResult(const std::string& result);

    AdManager* adManager_;
    std::shared_ptr<Max> extension_;
    std::optional<std::string> idfa_;
    bool canRequestAds_ = false;
    std::optional<std::string> adUnitIdIS_, adUnitIdRV_, adUnitIdBN_, adUnitIdMR_;
    bool isCompletedApi_ = false;
    bool isInitializingSDK_ = false;
    bool isInitializedSDK_ = false;
    bool isLoadedBanner_ = false;
    bool isLoadedMRec_ = false;
    double pctMrecWidth_ = 1;
    int mrecCenterX_ = 0;
    int mrecCenterY_ = 0;
    std::unique_ptr<ApiHelper> apiHelper_;
    std::vector<std::pair<std::string, rt::ListenerId>> listeners_;

    std::optional<std::string> playingVideoAdType_;
    bool isPlayingVideoAd_ = false;
    bool isFinishedVideoAd_ = false;
    bool isGiveReward_ = false;
    double rewardStartTime_ = -1;
    std::unique_ptr<rt::Timer> rewardCallbackDelayTimer_;
    VideoUnit interstitial_;
    VideoUnit reward_;
    rt::Lifetime life_;
};
