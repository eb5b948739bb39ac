#include "ads/korvell/max/Max.h"

#include "ads/korvell/max/MaxEvent.h"
#include "ads/korvell/max/stub/MaxStub.h"
#include "app/Device.h"
#include "runtime/display/Event.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "Max";

std::shared_ptr<Max>& instance() {
    static std::shared_ptr<Max> one;
    return one;
}
}  // namespace

std::shared_ptr<Max> Max::service() {
    if (!instance()) {
        instance() = std::make_shared<Max>();
        if (!isSupported())
            Log::logInfo(kLogName, "Unsupported platform. All calls will be ignored.");
    }
    return instance();
}

bool Max::isSupported() {
    // The desktop's manufacturer text names no system; its platform test does.
    return Device::isIos() || Device::isAndroid() || Device::isWindows();
}

std::string Max::extensionVersion() {
    // Where the stub answers, no extension is expected: its absence is no error.
    if (!Device::isIos() && !Device::isAndroid() &&
        rt::ExtensionContext::getExtensionDirectory(EXTENSION_ID).empty())
        return "ERROR";
    std::string error;
    if (auto version = rt::ExtensionContext::descriptorVersion(EXTENSION_ID, &error))
        return *version;
    Log::logError(kLogName, "getExtensionVersion() @ " + error);
    return "ERROR";
}

Max::Max() = default;

Max::~Max() {
    if (stub_) stub_->dispose();
    if (context_) context_->dispose();
}

bool Max::setup(const std::shared_ptr<rt::Stage>& stage, double rewardedAdLoadDelaySec,
                double adScale) {
    if (context_ || stub_) return true;
    if (!Device::isIos() && !Device::isAndroid()) {
        isUseStub_ = true;
        stub_ = std::make_unique<MaxStub>(stage, rewardedAdLoadDelaySec, adScale);
        stub_->addEventListener(
            rt::StatusEvent::STATUS, [this](rt::Event& e) { onStatus(e); }, false, life_.token());
        return true;
    }
    context_ = rt::ExtensionContext::createExtensionContext(EXTENSION_ID);
    if (!context_) return false;
    context_->addEventListener(
        rt::StatusEvent::STATUS, [this](rt::Event& e) { onStatus(e); }, false, life_.token());
    return true;
}

void Max::dispose() {
    if (stub_) {
        stub_->removeAllEventListeners(rt::StatusEvent::STATUS);
        stub_->dispose();
        stub_.reset();
    }
    if (context_) {
        context_->removeAllEventListeners(rt::StatusEvent::STATUS);
        context_->dispose();
        context_.reset();
    }
    if (instance().get() == this) instance().reset();
}

void Max::onStatus(rt::Event& e) {
    auto& status = static_cast<rt::StatusEvent&>(e);
    if (status.code.empty()) return;
    MaxEvent event = MaxEvent::fromLevel(status.code, status.level);
    dispatchEvent(event);
}

rt::ExtensionValue Max::call(const std::string& name, std::vector<rt::ExtensionValue> args) {
    if (!context_) return {};
    return context_->call(EXTENSION_ID + "." + name, args);
}

bool Max::query(const std::string& name) {
    return rt::extensionFlag(call(name));
}

void Max::initializeSdk(bool verboseLogging) {
    if (stub_)
        stub_->initialize();
    else
        call("InitializeSdk", {verboseLogging});
}

bool Max::isInitializedSdk() {
    return stub_ ? stub_->isInitialized() : query("IsInitializedSdk");
}

void Max::setHasUserConsent(bool hasUserConsent) {
    if (!stub_) call("SetHasUserConsent", {hasUserConsent});
}

void Max::setIsAgeRestrictedUser(bool isAgeRestrictedUser) {
    if (!stub_) call("SetIsAgeRestrictedUser", {isAgeRestrictedUser});
}

void Max::setDoNotSell(bool doNotSell) {
    if (!stub_) call("SetDoNotSell", {doNotSell});
}

void Max::setConsentFlowSettings(bool isEnabled, const std::string& privacyPolicyUrl,
                                 const std::string& termsOfServiceUrl) {
    if (!stub_) call("SetConsentFlowSettings", {isEnabled, privacyPolicyUrl, termsOfServiceUrl});
}

void Max::setDebugUserGeographyGDPR() {
    if (!stub_) call("SetDebugUserGeographyGDPR");
}

bool Max::isMuted() {
    return stub_ ? false : query("IsMuted");
}

void Max::setMute(bool muted) {
    if (!stub_) call("SetMute", {muted});
}

void Max::showMediationDebugger() {
    if (!stub_) call("ShowMediationDebugger");
}

void Max::setCreativeDebuggerEnabled(bool enabled) {
    if (!stub_) call("SetCreativeDebuggerEnabled", {enabled});
}

void Max::initInterstitialAd(const std::string& adUnitId) {
    if (stub_)
        stub_->initInterstitialAd(adUnitId);
    else
        call("InitInterstitialAd", {adUnitId});
}

bool Max::isReadyInterstitialAd() {
    return stub_ ? stub_->isReadyInterstitialAd() : query("IsReadyInterstitialAd");
}

void Max::loadInterstitialAd() {
    if (stub_)
        stub_->loadInterstitialAd();
    else
        call("LoadInterstitialAd");
}

bool Max::showInterstitialAd() {
    if (!stub_) return query("ShowInterstitialAd");
    stub_->showInterstitialAd();
    return true;
}

void Max::initRewardedAd(const std::string& adUnitId) {
    if (stub_)
        stub_->initRewardedAd(adUnitId);
    else
        call("InitRewardedAd", {adUnitId});
}

bool Max::isReadyRewardedAd() {
    return stub_ ? stub_->isReadyRewardedAd() : query("IsReadyRewardedAd");
}

void Max::loadRewardedAd() {
    if (stub_)
        stub_->loadRewarded();
    else
        call("LoadRewardedAd");
}

bool Max::showRewardedAd() {
    if (!stub_) return query("ShowRewardedAd");
    stub_->showRewardedAd();
    return true;
}

void Max::createBanner(const std::string& adUnitId, const MaxAdViewPosition& position) {
    if (stub_)
        stub_->createBanner(adUnitId, position);
    else
        call("CreateBanner", {adUnitId, position.getPosition()});
}

void Max::showBanner(const std::string& adUnitId) {
    if (stub_)
        stub_->showBanner(adUnitId);
    else
        call("ShowBanner", {adUnitId});
}

void Max::hideBanner(const std::string& adUnitId) {
    if (stub_)
        stub_->hideBanner(adUnitId);
    else
        call("HideBanner", {adUnitId});
}

void Max::destroyBanner(const std::string& adUnitId) {
    if (stub_)
        stub_->destroyBanner(adUnitId);
    else
        call("DestroyBanner", {adUnitId});
}

void Max::createMRec(const std::string& adUnitId) {
    if (stub_)
        stub_->createMRec(adUnitId);
    else
        call("CreateMRec", {adUnitId});
}

void Max::updateMRecPosition(const std::string& adUnitId, double widthFraction, int x, int y) {
    if (stub_)
        stub_->updateMRecPosition(adUnitId, widthFraction, x, y);
    else
        call("UpdateMRecPosition", {adUnitId, widthFraction, x, y});
}

void Max::showMRec(const std::string& adUnitId) {
    if (stub_)
        stub_->showMRec(adUnitId);
    else
        call("ShowMRec", {adUnitId});
}

void Max::hideMRec(const std::string& adUnitId) {
    if (stub_)
        stub_->hideMRec(adUnitId);
    else
        call("HideMRec", {adUnitId});
}

void Max::destroyMRec(const std::string& adUnitId) {
    if (stub_)
        stub_->destroyMRec(adUnitId);
    else
        call("DestroyMRec", {adUnitId});
}
