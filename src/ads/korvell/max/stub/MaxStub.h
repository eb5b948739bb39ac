#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/korvell/max/MaxAdViewPosition.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/ExtensionFacade.h"

class MaxStubAdView;
class MaxStubBannerAdView;
class MaxStubVideoAdView;

// Stands in for the mediation SDK where there is no native extension: placeholder ads on a
// layer of their own above the game, and "status" events in the extension's own form, each
// sent before the call that causes it returns (a reward load completes after a number of
// frames instead). The interstitial is ready once initialised; the reward video after its
// load. Its dummy videos suspend the app as a real one does, with the platform's deactivate
// and activate events on the stage.
class MaxStub : public rt::ExtensionStub {
  public:
    static inline const std::string AD_LAYER_NAME = "Max_AdLayer";
    static inline const std::string INTERSTITIAL_TITLE = "ダミー動画インタースティシャル";
    static inline const std::string REWARD_TITLE = "ダミー動画リワード";
    static inline const std::string MREC_TITLE = "ダミーレクタン広告";
    static inline const std::string BANNER_TITLE = "ダミーバナー広告";

    MaxStub(const std::shared_ptr<rt::Stage>& stage, double rewardedAdLoadDelaySec = 5,
            double adScale = 2);
    ~MaxStub() override;

    void initialize();
    bool isInitialized() const { return isInitialized_; }

    void initInterstitialAd(const std::string& adUnitId);
    bool isReadyInterstitialAd() const { return isInitialized_; }
    void loadInterstitialAd();
    bool showInterstitialAd();

    void initRewardedAd(const std::string& adUnitId);
    bool isReadyRewardedAd() const { return isInitialized_ && isLoadedRewardedAd_; }
    void loadRewarded();
    bool showRewardedAd();

    void createMRec(const std::string& adUnitId);
    void updateMRecPosition(const std::string& adUnitId, double widthFraction, int x, int y);
    void showMRec(const std::string& adUnitId);
    void hideMRec(const std::string& adUnitId);
    void destroyMRec(const std::string& adUnitId);

    // False, with an error line and nothing placed or sent, for a position other than the top
    // centre, the centre and the bottom centre.
    bool createBanner(const std::string& adUnitId, const MaxAdViewPosition& position);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    void destroyBanner(const std::string& adUnitId);

    void dispose() override;

    // The layer and the views, for tests and dumps.
    rt::Sprite* adLayer() const { return adLayer_.get(); }
    MaxStubVideoAdView* videoView() const { return videoView_.get(); }
    MaxStubAdView* mrecView() const { return mrecView_.get(); }
    MaxStubBannerAdView* bannerView() const { return bannerView_.get(); }
    int rewardedAdLoadDelayFrame() const { return rewardedAdLoadDelayFrame_; }

  private:
    void send(const std::string& code, const std::optional<std::string>& adUnitId);
    void onFrame();
    void onInterstitialClosed(bool rewarded, bool failed);
    void onRewardedAdClosed(bool rewarded, bool failed);
    bool showVideo(const std::string& title, const std::optional<std::string>& adUnitId,
                   bool reward);
    void ensureVideoView(bool fullHeight);
    void putOnTop(const std::shared_ptr<rt::DisplayObject>& view);
    void takeOff(rt::DisplayObject* view);
    bool onLayer(const rt::DisplayObject* view) const;
    void lifecycleEvent(const std::string& type);

    std::weak_ptr<rt::Stage> stage_;
    std::shared_ptr<rt::Sprite> adLayer_;
    double adScale_;
    std::shared_ptr<rt::Shape> loopSprite_;
    bool isInitialized_ = false;
    std::shared_ptr<MaxStubVideoAdView> videoView_;
    std::shared_ptr<MaxStubAdView> mrecView_;
    std::shared_ptr<MaxStubBannerAdView> bannerView_;
    std::optional<std::string> adUnitIdIS_, adUnitIdRV_, adUnitIdMR_, adUnitIdBN_;
    bool isLoadedRewardedAd_ = false;
    bool needsLoadedRewardedAd_ = false;
    int rewardedAdLoadDelayFrame_ = 0;
    int rewardedAdLoadWaitFrame_ = 0;
    rt::Lifetime life_;
};
