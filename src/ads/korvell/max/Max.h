#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/korvell/max/MaxAdViewPosition.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/ExtensionFacade.h"

class MaxStub;

// The one door to the mediation SDK, through the native extension "korvell.Max": every
// operation is one native call, every answer a "status" event that comes back as a MaxEvent
// dispatched here. Where the manufacturer names neither iOS nor Android the in-program stub
// answers instead, with events of the same form.
class Max : public rt::ExtensionFacade {
  public:
    static inline const std::string EXTENSION_ID = "korvell.Max";

    // The single instance, built on first use.
    static std::shared_ptr<Max> service();
    static bool isSupported();
    // The installed extension's version from its descriptor; "ERROR" when it cannot be read.
    static std::string extensionVersion();

    Max();
    ~Max() override;

    // Chooses the stub or the native context, once; a second call does nothing. False when
    // the native side was chosen but no context could be made (no extension installed).
    bool setup(const std::shared_ptr<rt::Stage>& stage, double rewardedAdLoadDelaySec = 5,
               double adScale = 2);
    // Stops listening, ends the stub and the context, and forgets the single instance.
    void dispose();
    MaxStub* stub() const;

    void initializeSdk(bool verboseLogging = false);
    bool isInitializedSdk();
    void setHasUserConsent(bool hasUserConsent);
    void setIsAgeRestrictedUser(bool isAgeRestrictedUser);
    void setDoNotSell(bool doNotSell);
    void setConsentFlowSettings(bool isEnabled, const std::string& privacyPolicyUrl,
                                const std::string& termsOfServiceUrl = "");
    void setDebugUserGeographyGDPR();
    bool isMuted();
    void setMute(bool muted);
    void showMediationDebugger();
    void setCreativeDebuggerEnabled(bool enabled);

    void initInterstitialAd(const std::string& adUnitId);
    bool isReadyInterstitialAd();
    void loadInterstitialAd();
    bool showInterstitialAd();

    void initRewardedAd(const std::string& adUnitId);
    bool isReadyRewardedAd();
    void loadRewardedAd();
    bool showRewardedAd();

    void createBanner(const std::string& adUnitId, const MaxAdViewPosition& position);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    void destroyBanner(const std::string& adUnitId);

    void createMRec(const std::string& adUnitId);
    void updateMRecPosition(const std::string& adUnitId, double widthFraction, int x, int y);
    void showMRec(const std::string& adUnitId);
    void hideMRec(const std::string& adUnitId);
    void destroyMRec(const std::string& adUnitId);

  private:
    bool query(const std::string& name);
    void onStatus(rt::Event& e) override;
};
