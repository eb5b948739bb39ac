#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/InterAdType.h"
#include "app/SystemBaseClass.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

// The ad facade that every scene uses. This build holds the facade's state and answers with
// no ad network: nothing is loaded unless a driver (or a test) says so through the fields
// under "ad availability", and an interstitial that is shown stays up until it is ended.
class AdManager : public SystemBaseClass {
  public:
    using InterAdCallback = std::function<void(bool isVideoAd, const std::string& kubun)>;
    using VideoFinishedCallback = std::function<void(const std::string& result)>;

    explicit AdManager(std::string lang = "ja");

    void useJishaZengamen(double haikeiAlpha = 0.6);
    // The app wall's background, close button and title pictures.
    void useJishaWall(rt::BitmapDataPtr haikei, rt::BitmapDataPtr closeButton,
                      rt::BitmapDataPtr title);
    void useInterAdMC(InterAdCallback interAdStartCallback, InterAdCallback interAdEndCallback);
    void setHouchiOn(bool on, int sec = -1);
    void setChudanFukkiOn(bool on);
    bool getChudanFukkiOn() const { return chudanFukkiOn_; }
    void setup(std::optional<std::string> idfa, bool canRequestAds);
    void onActivate() override;

    void showFooter();
    void closeFooter();
    void hideAllAds();
    void unHideAllAds();
    void closeAllAdsAndJisha();
    void showJishaZengamen();
    // Opens the maker's app wall when it was switched on at start-up; this build has no web
    // view, so it only counts the request.
    void showJishaWall();
    int jishaWallCnt = 0;

    void reset();
    void resetInterAdCondition();
    void addSceneChangeCnt() { ++sceneChangeCnt_; }
    int getLastInterChangeCnt() const { return sceneChangeCnt_; }
    long long getLastInterSec() const;
    long long getLastRewardVideoSec() const;

    bool isSinsaMode() const { return sinsaMode; }
    bool isNoAdMode();
    bool isReadyInterstitial() const { return readyInterstitial; }
    bool isPlayingInterstitial() const { return playingInterstitial_; }
    bool isReadyInterAdRectan() const { return readyInterAdRectan; }
    bool isShownInterAdMC() const { return shownInterAdMC_; }
    void keepTopInterAdMC() {}
    bool isShownJishaZengamen() const { return false; }

    bool showInterAdMC(const std::string& interAdType = InterAdType::ANY);
    void playInterstitial(const std::string& eventName, VideoFinishedCallback videoFinishedCallback,
                          const std::string& interAdType = InterAdType::ANY);
    void callInterAdEndCallback();

    // The static interstitial's close button.
    void closeInterAdMC();
    // The end of a playing video interstitial, with its result.
    void endInterstitial(const std::string& result);

    // Reward videos. The result comes once, never inside the request. This build has no
    // video network: a request waits for a video that a driver (or a test) reports loaded,
    // and with none it answers "timeout" after the loading wait.
    static constexpr double REWARD_LOADING_TIMEOUT_MS = 30000;
    void playRewardedAd(const std::string& eventName, VideoFinishedCallback videoFinishedCallback);
    // A reward video ended (the driver's call, or the facade's own for the loading wait).
    void finishedRewardedAdCallback(const std::string& result);
    bool isReadyRewardedAd() const { return readyRewardedAd; }
    bool isPlayingRewardedAd() const { return playingRewardedAd_; }
    // The pending request's placement ("" when none).
    const std::string& pendingRewardEvent() const { return rewardEvent_; }

    // The page rectangle, centred on its placeholder and as wide as it.
    void showRectan(rt::DisplayObject* placeholder = nullptr);
    void closeRectan();
    bool isShownRectan() const { return rectanShown_; }
    // True outside review mode: scenes may show the page rectangle and the review prompt.
    bool sinsaCheck() const { return !isSinsaMode(); }

    int zengamenCnt = 0;
    bool houchiOn = false;
    bool footerShown = false;
    bool adsHidden = false;
    // Ad availability: set by a driver of an ad network (or a test).
    bool readyInterstitial = false;
    bool readyInterAdRectan = false;
    bool readyRewardedAd = false;
    bool sinsaMode = false;

  private:
    long long nowSec() const;

    InterAdCallback interAdStartCallback_;
    InterAdCallback interAdEndCallback_;
    bool interAdMCCreated_ = false;
    bool chudanFukkiOn_ = false;
    bool shownInterAdMC_ = false;
    bool playingInterstitial_ = false;
    bool lastIsVideo_ = false;
    std::string lastKubun_;
    std::string playingEvent_;
    VideoFinishedCallback videoFinished_;
    std::string rewardEvent_;
    VideoFinishedCallback rewardFinished_;
    bool playingRewardedAd_ = false;
    std::uint64_t rewardTimeout_ = 0;
    bool rectanShown_ = false;
    // Deferred calls of the facade end with it.
    std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
    int sceneChangeCnt_ = 0;
    long long lastInterSec_;
    long long lastRewardVideoSec_;
    std::optional<std::string> idfa_;
    rt::BitmapDataPtr wallHaikei_, wallCloseButton_, wallTitle_;
    bool canRequestAds_ = false;
};
