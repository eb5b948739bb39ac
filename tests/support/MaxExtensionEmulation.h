#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "ads/korvell/max/MaxEvent.h"
#include "runtime/platform/ExtensionContext.h"

// The device side of the "korvell.Max" extension, emulated for tests on a phone profile.
// Installed under the extension's id with a descriptor naming its version, it records every
// native call with its arguments, answers the queries from its own state, loads what it is
// asked to at once (unless told not to), and sends any status code with any level text, the
// way a device does: between frames, in order.
class MaxExtensionEmulation {
  public:
    static inline const std::string EXTENSION_ID = "korvell.Max";
    static inline const std::string PREFIX = EXTENSION_ID + ".";

    struct Call {
        std::string function;  // without the "korvell.Max." prefix
        std::vector<rt::ExtensionValue> args;
        std::string text(size_t i) const;
        double number(size_t i) const;
        bool flag(size_t i) const;
    };

    explicit MaxExtensionEmulation(std::string version = "7.4.2");
    ~MaxExtensionEmulation();
    MaxExtensionEmulation(const MaxExtensionEmulation&) = delete;
    MaxExtensionEmulation& operator=(const MaxExtensionEmulation&) = delete;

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

    std::vector<Call> calls;
    std::vector<Call> callsTo(const std::string& function) const;
    std::vector<std::string> functions() const;

    // A status event as the device would send it.
    void send(const std::string& code, const std::string& level);
    // The level text of a unit's event, spaced awkwardly as device texts may be: blanks
    // around the commas, a doubled comma and a trailing one.
    static std::string level(const std::string& adUnitId, const std::string& more = "");
    // A full-screen ad the user closed, and one that could not be shown.
    void hide(const std::string& adUnitId);
    void failToDisplay(const std::string& adUnitId, const std::string& message = "display error");

    bool hasContext() const { return !context_.expired(); }
    const std::string& directory() const { return dir_; }

  private:
    rt::ExtensionValue answer(rt::ExtensionContext& context, const std::string& function,
                              const std::vector<rt::ExtensionValue>& args);
    void loaded(const std::string& adUnitId);

    std::string dir_;
    std::weak_ptr<rt::ExtensionContext> context_;
};

inline std::string MaxExtensionEmulation::Call::text(size_t i) const {
    auto* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return s ? *s : "";
}

inline double MaxExtensionEmulation::Call::number(size_t i) const {
    if (i >= args.size()) return 0;
    if (auto* d = std::get_if<double>(&args[i])) return *d;
    if (auto* n = std::get_if<int>(&args[i])) return *n;
    return 0;
}

inline bool MaxExtensionEmulation::Call::flag(size_t i) const {
    return i < args.size() && rt::extensionFlag(args[i]);
}

inline MaxExtensionEmulation::MaxExtensionEmulation(std::string version) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-ane-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(dir_ + "/META-INF/ANE");
    std::ofstream(dir_ + "/META-INF/ANE/extension.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<extension xmlns=\"http://ns.example.com/air/extension/33.1\">\n"
        << "  <id>" << EXTENSION_ID << "</id>\n"
        << "  <versionNumber>" << version << "</versionNumber>\n"
        << "</extension>\n";
    rt::ExtensionContext::Native native;
    native.directory = dir_;
    native.call = [this](rt::ExtensionContext& context, const std::string& function,
                         const std::vector<rt::ExtensionValue>& args) {
        return answer(context, function, args);
    };
    rt::ExtensionContext::installNative(EXTENSION_ID, std::move(native));
}

inline MaxExtensionEmulation::~MaxExtensionEmulation() {
    // A context the app still holds reaches nothing from now on.
    if (auto context = context_.lock()) context->dispose();
    rt::ExtensionContext::removeNative(EXTENSION_ID);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

inline std::vector<MaxExtensionEmulation::Call> MaxExtensionEmulation::callsTo(
    const std::string& function) const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.function == function) out.push_back(c);
    return out;
}

inline std::vector<std::string> MaxExtensionEmulation::functions() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.function);
    return out;
}

inline void MaxExtensionEmulation::send(const std::string& code, const std::string& text) {
    if (auto context = context_.lock()) context->sendStatus(code, text);
}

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

inline rt::ExtensionValue MaxExtensionEmulation::answer(
    rt::ExtensionContext& context, const std::string& name,
    const std::vector<rt::ExtensionValue>& args) {
    context_ = context.weak_from_this();
    const std::string function = name.rfind(PREFIX, 0) == 0 ? name.substr(PREFIX.size()) : name;
    calls.push_back({function, args});
    const Call& call = calls.back();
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
