#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/InterAdType.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Geometry.h"
#include "runtime/loop/Timer.h"
#include "services/SystemBaseClass.h"
#include "ui/IFPlatformServices.h"

class ApiHelper;
class AppLovinMax;
class Appjisha;
class BaseVideoLoading;
class InterAdMC;
class Zengamen;
namespace rt {
class DisplayObject;
}

// The one object through which the game shows, hides and closes its ads. It owns the
// mediation driver and keeps, apart from what the driver shows, what the game wants on
// screen: the footer banner, the page rectangle and the static interstitial's rectangle, each
// a flag. Hiding changes only what is shown; closing clears the flag and hides; re-showing
// shows what is flagged. Review mode (an iOS version under store review), no-ads mode (a
// saved switch) and ad-failure mode keep the banner and rectangles away.
//
// It also holds the game's static interstitial (shown on idle, on resume and in place of a
// video interstitial that is not ready or fails), the loading popup that stands over the
// game while a reward video is still loading (up to 30 s, then "timeout"; its cancel answers
// "canceled"), and the maker's own full-screen ad and app wall, each built on first use and
// dropped when closed, hiding the banner and rectangle while one of them is up.
class AdManager : public SystemBaseClass, public IFAdViewCounts {
  public:
    using InterAdCallback = std::function<void(bool isVideoAd, const std::string& interAdType)>;
    // Receives one VideoAdResult text, once.
    using VideoFinishedCallback = std::function<void(const std::string& result)>;
    using LoadedCallback = std::function<void(bool success)>;

    explicit AdManager(std::string lang = "ja", bool enableDebugLog = false,
                       IFLogger* logger = nullptr);
    ~AdManager() override;

    // Construction and lifecycle.
    void setup(std::optional<std::string> idfa, bool canRequestAds);
    void onActivate() override;
    void onDeactivate() override;
    void reset();
    const std::optional<std::string>& IDFA() const { return idfa_; }
    const std::string& lang() const { return lang_; }

    // Modes.
    bool isSinsaMode() const { return isSinsaMode_; }
    // Whether the page rectangle and the store-review prompt may show: not in review mode.
    bool sinsaCheck() const { return !isSinsaMode_; }
    bool isNoAdMode();
    void enableNoAdsMode();
    void disableNoAdsMode();
    bool isAdFailureMode() const { return isAdFailureMode_; }
    void enableAdFailureMode(bool on = true);
    bool isVideoAdSkipMode() const { return isVideoAdSkipMode_; }
    void enableVideoAdSkipMode(bool on = true);

    // Banner, rectangle and views.
    bool shouldLoadFooter();
    bool shouldLoadRectan();
    bool isReadyFooter();
    bool isReadyRectan();
    bool isReadyInterAdRectan() { return isReadyRectan(); }
    bool isShownFooter() const { return isShownFooter_; }
    bool isShownRectan() const { return isShownMRec_; }
    void showFooter();
    void closeFooter();
    // The place comes from the placeholder (its centre and width in stage units); without
    // one the last place of that user is used again.
    void showRectan(const rt::DisplayObject* placeholder = nullptr);
    void closeRectan();
    void showInterAdRectan(const rt::DisplayObject* placeholder = nullptr);
    void closeInterAdRectan();
    void hideAllAds();
    void unHideAllAds();
    void closeAllAdsAndJisha();

    // Interstitial condition.
    long long getLastInterSec() const;
    int getLastInterChangeCnt() const { return sceneChangeCount_; }
    void addSceneChangeCnt() { ++sceneChangeCount_; }
    void resetInterAdCondition();

    // The maker's own full-screen ad and app wall.
    void useJishaZengamen(double haikeiAlpha = 0.6);
    bool isShownJishaZengamen() const;
    void showJishaZengamen();
    void closeJishaZengamen();
    void useJishaWall(rt::BitmapDataPtr haikei, rt::BitmapDataPtr closeButton,
                      rt::BitmapDataPtr title);
    bool isShownJishaWall() const;
    void showJishaWall();
    void closeJishaWall();
    bool _is_disp_jishaZengamen() const { return isShownJishaZengamen(); }
    void _start_jishaZengamen() { showJishaZengamen(); }
    void _stop_jishaZengamen() { closeJishaZengamen(); }
    bool _is_disp_jishaWall() const { return isShownJishaWall(); }
    void _start_jishaWall() { showJishaWall(); }
    void _stop_jishaWall() { closeJishaWall(); }
    // The ads while the facade holds them; null otherwise.
    Zengamen* jishaZengamen() const { return jishaZengamen_.get(); }
    Appjisha* jishaWall() const { return jishaWall_.get(); }

    // The static interstitial.
    void useInterAdMC(InterAdCallback interAdStartCallback = nullptr,
                      InterAdCallback interAdEndCallback = nullptr);
    void enableInterAdMC() { isEnableInterAd_ = true; }
    void disableInterAdMC() { isEnableInterAd_ = false; }
    bool isShownInterAdMC() const;
    bool showInterAdMC(const std::string& interAdType = InterAdType::ANY);
    void closeInterAdMC();
    void interAdClosedCallback() {}
    void keepTopInterAdMC();
    void setHouchiOn(bool on, int sec = -1);
    bool getHouchiOn() const;
    void setHouchiDispSec(int) {}
    void setChudanFukkiOn(bool on);
    bool getChudanFukkiOn() const;
    void callInterAdStartCallback(bool isVideoAd, const std::string& interAdType);
    void callInterAdEndCallback();
    bool _is_disp_interAdMC() const { return isShownInterAdMC(); }
    bool _start_interAdMC(const std::string& interAdType = InterAdType::ANY) {
        return showInterAdMC(interAdType);
    }
    void _stop_interAdMC() { closeInterAdMC(); }
    // The overlay, once made by useInterAdMC.
    InterAdMC* interAdMC() const { return interAdMC_.get(); }

    // Videos.
    // How long a reward request waits for a video to load.
    static constexpr double REWARD_LOADING_TIMEOUT_MS = 30000;
    void playRewardedAd(const std::string& eventName, VideoFinishedCallback videoFinishedCallback);
    void playInterstitial(const std::string& eventName, VideoFinishedCallback videoFinishedCallback,
                          const std::string& interAdType = InterAdType::ANY);
    bool isReadyRewardedAd();
    bool isReadyInterstitial();
    bool shouldLoadRewardedAd() const { return true; }
    bool shouldLoadInterstitial();
    bool isPlayingInterstitial() const { return isPlayingVideoAd(); }
    bool isPlayingRewardedAd() const { return isPlayingVideoAd(); }
    bool isPlayingVideoAd() const;
    // The pending request's placement or event name ("" when none).
    const std::string& pendingRewardEvent() const;
    long long getLastInterVideoSec() const;
    long long getLastRewardVideoSec() const;
    int getInterstitialViewsCount() override;
    int getRewardedAdViewsCount() override;
    void resetInterstitialViewsCount() override;
    void resetRewardedAdViewsCount() override;
    void setInterstitialLoadCallback(LoadedCallback callback);
    void setRewardedAdLoadCallback(LoadedCallback callback);
    // Installs the loading popup on the application root (the one before leaves it).
    void setVideoLoading(std::shared_ptr<BaseVideoLoading> videoLoading);
    // The loading popup, on the root and hidden between requests.
    std::shared_ptr<BaseVideoLoading> videoLoadingPop;
    // The driver's calls back.
    void willPlayInterstitialCallback();
    void finishedInterstitialCallback(const std::string& result);
    void willPlayRewardedAdCallback();
    void finishedRewardedAdCallback(const std::string& result);
    void tapVideoAdCallback();

    // Debugging.
    void showVideoAdDebugger();
    void enableDebugMode(bool on = true);

    // Older entry points, each with a warning.
    void _adStopAll();
    void _adActiveAll();
    void _adChudanAll();
    void _adReloadAll();

    AppLovinMax* maxAd() const { return maxAd_.get(); }
    // How often the own full-screen ad was shown since start or the last reset.
    int zengamenCnt = 0;

  private:
    // Where a rectangle goes, in stage units.
    struct Place {
        rt::Point center{0, 0};
        double width = 0;
    };
    static Place placeOf(const rt::DisplayObject& placeholder);

    std::shared_ptr<Zengamen> makeJishaZengamen();
    void jishaZengamenClosedCallback(int flg);
    void jishaWallClosedCallback(int flg);
    void checkSinsaMode();
    void sinsaApiSuccessHandler(const std::string& data, int httpStatusCode);
    void releaseSinsaApi();
    bool adsBlocked();
    void showMRecAt(const Place& place);
    void startLoadingWait();
    void stopLoadingWait();
    void onCheckLoadedVideo();
    void onLoadingTimeout();
    void beforeVideo();
    void afterVideo();
    void answer(const std::string& result);
    // A play the driver refused to start: "failed" to the asker, with nothing suspended.
    void answerUnstarted(const std::string& op);
    void sendVideoEvent(const std::string& prefix);
    void countView(const std::string& key);
    static double nowMs();

    bool isSinsaMode_ = false;
    bool isVideoAdSkipMode_ = false;
    bool isAdFailureMode_ = false;
    std::string lang_;
    std::unique_ptr<ApiHelper> sinsaApi_;
    std::optional<std::string> eventName_;
    std::optional<std::string> idfa_;
    std::shared_ptr<Zengamen> jishaZengamen_;
    std::shared_ptr<Appjisha> jishaWall_;
    bool isUseJishaZengamen_ = false;
    double jishaZengamenHaikeiAlpha_ = 0;
    bool isUseJishaWall_ = false;
    rt::BitmapDataPtr jishaWallHaikei_, jishaWallCloseButton_, jishaWallTitle_;
    long long lastCMTime_ = 0;
    int sceneChangeCount_ = 0;
    std::shared_ptr<InterAdMC> interAdMC_;
    bool isShownInterAdMRec_ = false;
    bool isEnableInterAd_ = true;
    std::string interAdType_;
    bool interAdIsVideo_ = false;
    InterAdCallback interAdStartCallback_, interAdEndCallback_;
    Place interAdMRec_;
    bool isShownFooter_ = false;
    bool isShownMRec_ = false;
    Place mrec_;
    std::unique_ptr<AppLovinMax> maxAd_;
    double lastInterVideoAdTime_ = 0;
    double lastRewardedVideoAdTime_ = 0;
    VideoFinishedCallback videoFinishedCallback_;
    // The wait for a reward video to load: a per-frame poll and its time-out.
    std::shared_ptr<rt::DisplayObject> loadingLoopSprite_;
    rt::ListenerId loadingPoll_ = 0;
    std::unique_ptr<rt::Timer> loadingTimeoutTimer_;
};
