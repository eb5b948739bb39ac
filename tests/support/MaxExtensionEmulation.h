#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/korvell/max/MaxEvent.h"
#include "support/ExtensionEmulation.h"

// The device side of the "korvell.Max" extension, emulated for tests on a phone profile. It
// records every native call with its arguments, answers the queries from its own state, loads
// what it is asked to at once (unless told not to), and sends any status code with any level
// text, the way a device does: between frames, in order.
class MaxExtensionEmulation : public ExtensionEmulation {
  public:
    static inline const std::string EXTENSION_ID = "korvell.Max";

    explicit MaxExtensionEmulation(std::string version = "7.4.2")
        : ExtensionEmulation(EXTENSION_ID, version) {}

    // What the device does by itself.
    bool answersInitialize = true;  // "didInitializeSdk" after InitializeSdk
    bool loadsAtOnce = true;        // "didLoad" after each load and create call
    // What the queries answer.
    bool initialized = false;
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    bool muted = false;
    // The unit ids as the app set them up.
    std::string interstitialId, rewardedId, bannerId, mrecId;
    bool bannerShown = false, mrecShown = false;

    // The level text of a unit's event, spaced awkwardly as device texts may be: blanks
    // around the commas, a doubled comma and a trailing one.
    static std::string level(const std::string& adUnitId, const std::string& more = "");
    // A full-screen ad the user closed, and one that could not be shown.
    void hide(const std::string& adUnitId);
    void failToDisplay(const std::string& adUnitId, const std::string& message = "display error");

  protected:
    rt::ExtensionValue answer(const Call& call) override;

  private:
    void loaded(const std::string& adUnitId);
};

inline std::string MaxExtensionEmulation::level(const std::string& adUnitId,
                                                const std::string& more) {
    return "AdUnitID:" + adUnitId + " ,\t" + (more.empty() ? "" : more + " ,, ") +
           "AdNetworkName:Emulated Network ,\n";
}

inline void MaxExtensionEmulation::hide(const std::string& adUnitId) {
    send(MaxEvent::DID_HIDE, level(adUnitId));
}

inline void MaxExtensionEmulation::failToDisplay(const std::string& adUnitId,
                                                 const std::string& message) {
    send(MaxEvent::DID_FAIL_TO_DISPLAY, level(adUnitId, "ErrorCode:-23 , ErrorMessage:" + message));
}

inline void MaxExtensionEmulation::loaded(const std::string& adUnitId) {
    if (loadsAtOnce) send(MaxEvent::DID_LOAD, level(adUnitId));
}

inline rt::ExtensionValue MaxExtensionEmulation::answer(const Call& call) {
    const std::string& function = call.function;
    if (function == "InitializeSdk") {
        if (answersInitialize) {
            initialized = true;
            send(MaxEvent::DID_INITIALIZE_SDK, "");
        }
    } else if (function == "IsInitializedSdk") {
        return initialized;
    } else if (function == "IsMuted") {
        return muted;
    } else if (function == "InitInterstitialAd") {
        interstitialId = call.text(0);
    } else if (function == "InitRewardedAd") {
        rewardedId = call.text(0);
    } else if (function == "IsReadyInterstitialAd") {
        return interstitialLoaded;
    } else if (function == "IsReadyRewardedAd") {
        return rewardedLoaded;
    } else if (function == "LoadInterstitialAd") {
        if (loadsAtOnce) interstitialLoaded = true;
        loaded(interstitialId);
    } else if (function == "LoadRewardedAd") {
        if (loadsAtOnce) rewardedLoaded = true;
        loaded(rewardedId);
    } else if (function == "ShowInterstitialAd" || function == "ShowRewardedAd") {
        bool& held = function == "ShowInterstitialAd" ? interstitialLoaded : rewardedLoaded;
        if (!held) return false;
        held = false;
        send(MaxEvent::DID_DISPLAY,
             level(function == "ShowInterstitialAd" ? interstitialId : rewardedId));
        return true;
    } else if (function == "CreateBanner") {
        bannerId = call.text(0);
        loaded(bannerId);
    } else if (function == "CreateMRec") {
        mrecId = call.text(0);
        loaded(mrecId);
    } else if (function == "ShowBanner" || function == "HideBanner") {
        bannerShown = function == "ShowBanner";
    } else if (function == "ShowMRec" || function == "HideMRec") {
        mrecShown = function == "ShowMRec";
    }
    return {};
}
