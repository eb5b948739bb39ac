#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/InterAdType.h"
#include "app/SystemBaseClass.h"
#include "runtime/display/BitmapData.h"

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

    int zengamenCnt = 0;
    bool houchiOn = false;
    bool footerShown = false;
    bool adsHidden = false;
    // Ad availability: set by a driver of an ad network (or a test).
    bool readyInterstitial = false;
    bool readyInterAdRectan = false;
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
    int sceneChangeCnt_ = 0;
    long long lastInterSec_;
    long long lastRewardVideoSec_;
    std::optional<std::string> idfa_;
    rt::BitmapDataPtr wallHaikei_, wallCloseButton_, wallTitle_;
    bool canRequestAds_ = false;
};
