/*
 * Sends each ad operation down one of two roads: to the in-program stub when there is one,
 * otherwise to a native call by name. The choice is made in setup and read back through stub() on
 * every operation, so setup has to run before the others. Answers do not come back as return
 * values except for the yes/no questions; they arrive as status events, which onStatus turns into
 * a MaxEvent for the listeners. After dispose the next service() call builds a fresh object that
 * needs its own setup.
 */
#include "ads/korvell/max/Max.h"

#include "ads/korvell/max/MaxEvent.h"
#include "ads/korvell/max/stub/MaxStub.h"
#include "runtime/display/Event.h"
#include "util/Device.h"
#include "util/Log.h"

namespace {
const std::string kLogName = "Max";

// Returned by reference because service fills the pointer and dispose empties it. As a local
// static it exists from the first call on, whatever order the program's other statics are built
// in.
std::shared_ptr<Max>& instance() {
    static std::shared_ptr<Max> one;
    return one;
}
}  // namespace

std::shared_ptr<Max> Max::service() {
    if (!instance()) {
        instance() = std::make_shared<Max>();
        // An unsupported platform is only logged, once per object built; callers still get a
        // usable pointer, not null.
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
    // Where the stub answers, no extension is expected.
    return versionOf(
        EXTENSION_ID, Device::isIos() || Device::isAndroid(),
        [](const std::string& e) { Log::logError(kLogName, "getExtensionVersion() @ " + e); });
}

Max::Max() : rt::ExtensionFacade(EXTENSION_ID, EXTENSION_ID + ".") {}

Max::~Max() = default;

// The cast holds because setup is the one place here that opens a stub, and it makes a MaxStub. A
// null base pointer stays null, which is what every test of stub() relies on.
MaxStub* Max::stub() const {
    return static_cast<MaxStub*>(stubBase());
}

bool Max::setup(const std::shared_ptr<rt::Stage>& stage, double rewardedAdLoadDelaySec,
                double adScale) {
    // The arguments of a repeated call are dropped: the first stage, delay and scale stay in
    // force.
    if (opened()) return true;
    if (!Device::isIos() && !Device::isAndroid()) {
        // The stage, the delay and the scale matter to the stub alone; the native road ignores all
        // three.
        openStub(std::make_unique<MaxStub>(stage, rewardedAdLoadDelaySec, adScale));
        return true;
    }
    return openContext();
}

// The reset may drop the last owner and destroy this very object, so it must stay the last step.
// The comparison is there because the constructor is public: disposing of an object built outside
// service() leaves the shared one in place.
void Max::dispose() {
    close();
    if (instance().get() == this) instance().reset();
}

// The code becomes the event's type, so a status without one is dropped. Codes are not checked
// against MaxEvent::TYPES; an unknown one is dispatched too. Example: code "didLoad" with level
// "AdUnitID:abc" reaches listeners as a didLoad event whose adUnitID() is "abc".
void Max::onStatus(rt::Event& e) {
    auto& status = static_cast<rt::StatusEvent&>(e);
    if (status.code.empty()) return;
    MaxEvent event = MaxEvent::fromLevel(status.code, status.level);
    dispatchEvent(event);
}

bool Max::query(const std::string& name) {
    return rt::extensionFlag(call(name));
}

// The stub sends its didInitializeSdk from inside this call, so listeners have to be added
// beforehand. It takes no notice of verboseLogging.
void Max::initializeSdk(bool verboseLogging) {
    if (stub())
        stub()->initialize();
    else
        call("InitializeSdk", {verboseLogging});
}

bool Max::isInitializedSdk() {
    return stub() ? stub()->isInitialized() : query("IsInitializedSdk");
}

// Like the other consent, privacy and debug settings below, this reaches the native side only; the
// stub keeps none of them.
void Max::setHasUserConsent(bool hasUserConsent) {
    if (!stub()) call("SetHasUserConsent", {hasUserConsent});
}

void Max::setIsAgeRestrictedUser(bool isAgeRestrictedUser) {
    if (!stub()) call("SetIsAgeRestrictedUser", {isAgeRestrictedUser});
}

void Max::setDoNotSell(bool doNotSell) {
    if (!stub()) call("SetDoNotSell", {doNotSell});
}

void Max::setConsentFlowSettings(bool isEnabled, const std::string& privacyPolicyUrl,
                                 const std::string& termsOfServiceUrl) {
    if (!stub()) call("SetConsentFlowSettings", {isEnabled, privacyPolicyUrl, termsOfServiceUrl});
}

void Max::setDebugUserGeographyGDPR() {
    if (!stub()) call("SetDebugUserGeographyGDPR");
}

// The stub has no mute state: it answers false even after setMute(true).
bool Max::isMuted() {
    return stub() ? false : query("IsMuted");
}

void Max::setMute(bool muted) {
    if (!stub()) call("SetMute", {muted});
}

void Max::showMediationDebugger() {
    if (!stub()) call("ShowMediationDebugger");
}

void Max::setCreativeDebuggerEnabled(bool enabled) {
    if (!stub()) call("SetCreativeDebuggerEnabled", {enabled});
}

void Max::initInterstitialAd(const std::string& adUnitId) {
    if (stub())
        stub()->initInterstitialAd(adUnitId);
    else
        call("InitInterstitialAd", {adUnitId});
}

bool Max::isReadyInterstitialAd() {
    return stub() ? stub()->isReadyInterstitialAd() : query("IsReadyInterstitialAd");
}

void Max::loadInterstitialAd() {
    if (stub())
        stub()->loadInterstitialAd();
    else
        call("LoadInterstitialAd");
}

bool Max::showInterstitialAd() {
    if (!stub()) return query("ShowInterstitialAd");
    stub()->showInterstitialAd();
    return true;
}

void Max::initRewardedAd(const std::string& adUnitId) {
    if (stub())
        stub()->initRewardedAd(adUnitId);
    else
        call("InitRewardedAd", {adUnitId});
}

bool Max::isReadyRewardedAd() {
    return stub() ? stub()->isReadyRewardedAd() : query("IsReadyRewardedAd");
}

// The stub answers this one later, after its delay counted in frames, whereas its interstitial
// load sends didLoad before returning.
void Max::loadRewardedAd() {
    if (stub())
        stub()->loadRewarded();
    else
        call("LoadRewardedAd");
}

bool Max::showRewardedAd() {
    if (!stub()) return query("ShowRewardedAd");
    stub()->showRewardedAd();
    return true;
}

// The native side gets the position as its text, such as "bottom_center". The stub places only the
// three centre-column positions; for another one it logs an error and sends no didLoad.
void Max::createBanner(const std::string& adUnitId, const MaxAdViewPosition& position) {
    if (stub())
        stub()->createBanner(adUnitId, position);
    else
        call("CreateBanner", {adUnitId, position.getPosition()});
}

// The id picks the banner on the native side only. The stub holds a single banner and a single
// MRec and ignores the id in the show, hide and destroy calls.
void Max::showBanner(const std::string& adUnitId) {
    if (stub())
        stub()->showBanner(adUnitId);
    else
        call("ShowBanner", {adUnitId});
}

void Max::hideBanner(const std::string& adUnitId) {
    if (stub())
        stub()->hideBanner(adUnitId);
    else
        call("HideBanner", {adUnitId});
}

void Max::destroyBanner(const std::string& adUnitId) {
    if (stub())
        stub()->destroyBanner(adUnitId);
    else
        call("DestroyBanner", {adUnitId});
}

void Max::createMRec(const std::string& adUnitId) {
    if (stub())
        stub()->createMRec(adUnitId);
    else
        call("CreateMRec", {adUnitId});
}

void Max::updateMRecPosition(const std::string& adUnitId, double widthFraction, int x, int y) {
    if (stub())
        stub()->updateMRecPosition(adUnitId, widthFraction, x, y);
    else
        call("UpdateMRecPosition", {adUnitId, widthFraction, x, y});
}

void Max::showMRec(const std::string& adUnitId) {
    if (stub())
        stub()->showMRec(adUnitId);
    else
        call("ShowMRec", {adUnitId});
}

void Max::hideMRec(const std::string& adUnitId) {
    if (stub())
        stub()->hideMRec(adUnitId);
    else
        call("HideMRec", {adUnitId});
}

void Max::destroyMRec(const std::string& adUnitId) {
    if (stub())
        stub()->destroyMRec(adUnitId);
    else
        call("DestroyMRec", {adUnitId});
}
