// The wire to the mediation extension: the level text, the native functions with their
// arguments, the choice between the extension and the desktop stub, the extension's version.
#include <cmath>
#include <fstream>
#include <functional>

#include "ads/korvell/max/MaxEvent.h"
#include "ads/korvell/max/stub/MaxStub.h"
#include "support/AdsRuntimeFixture.h"
#include "support/MaxExtensionEmulation.h"

namespace {

// Pins both directions of the ad bridge: level texts parsed into MaxEvent fields, and Max calls
// turned into native function names with argument lists. The device tests pick a profile, create
// the extension emulation, then take Max::service() and call setup, because setup chooses between
// extension and stub and the queries tried before it reach no device. The emulation records
// outgoing calls in its calls list and sends status events back, which listeners get in a later
// frame. The remaining tests cover the stub behind the facade, the version read from the
// extension's descriptor, and the platforms accepted.
TEST(AdsProtocolLevelTest, TheLevelTextGivesItsNineValues) {
    struct Case {
        const char* what;
        std::string level;
        std::vector<std::string> want;  // unit, network, placement, creative, dsp, format,
                                        // revenue, error code, error message
    };
    // The rows pin a plain rule: the text is cut at commas, blanks next to a comma go, and a label
    // is taken out wherever it stands in its item, the rest becoming the value. So " AdUnitID: u1"
    // keeps the blank before the label and the one after it, giving two blanks and u1. In
    // "AdUnitID:a AdFormat:b" each label is removed in turn from the whole item, so both fields
    // keep the other's label. A value cannot hold a comma: " try later" becomes an item without a
    // label and is lost.
    const Case cases[] = {
        {"blanks around commas, a doubled and a trailing comma",
         "AdUnitID:u1 \t,\n AdNetworkName:Net A ,, Revenue:0.25,",
         {"u1", "Net A", "", "", "", "", "0.25", "", ""}},
        {"a blank after a colon and before the first key stay",
         " AdUnitID: u1,Placement: home",
         {"  u1", "", " home", "", "", "", "", "", ""}},
        {"an error message is cut at its comma",
         "AdUnitID:u1,ErrorMessage:no fill, try later",
         {"u1", "", "", "", "", "", "", "", "no fill"}},
        {"the stub's event without a unit",
         "AdUnitID:null",
         {"null", "", "", "", "", "", "", "", ""}},
        {"keys in any order, every one",
         ",ErrorCode:-5,DspName:d,AdFormat:BANNER,CreativeId:c,"
         "Placement:p,AdNetworkName:n,AdUnitID:u,Revenue:1e-3,ErrorMessage:m,",
         {"u", "n", "p", "c", "d", "BANNER", "1e-3", "-5", "m"}},
        {"a later item wins",
         "AdUnitID:first,AdUnitID:second",
         {"second", "", "", "", "", "", "", "", ""}},
        {"an item with two labels sets both",
         "AdUnitID:a AdFormat:b",
         {"a AdFormat:b", "", "", "", "", "AdUnitID:a b", "", "", ""}},
        {"an item with no label is ignored",
         "hello,AdUnitID:u,,,world",
         {"u", "", "", "", "", "", "", "", ""}},
        {"keys are case-sensitive", "adunitid:u,ADFORMAT:x", {"", "", "", "", "", "", "", "", ""}},
        {"an empty level", "", {"", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaxEvent e = MaxEvent::fromLevel(MaxEvent::DID_LOAD, c.level);
        EXPECT_EQ(e.type, "didLoad");
        // The getters must stay in the order of the want column, since the two lists are compared
        // by position.
        std::vector<std::string> got = {e.adUnitID(),   e.adNetworkName(), e.placement(),
                                        e.creativeId(), e.dspName(),       e.adFormat(),
                                        e.revenue(),    e.errorCode(),     e.errorMessage()};
        EXPECT_EQ(got, c.want);
        EXPECT_FALSE(e.bubbles);
        EXPECT_FALSE(e.cancelable);
    }
}

// An empty revenue counts as 0, while a text that is present must be a decimal number as a whole,
// apart from outer blanks.
TEST(AdsProtocolLevelTest, RevenueReadsAsANumber) {
    const std::pair<std::string, double> cases[] = {
        {"", 0}, {"0.0123", 0.0123}, {" 2 ", 2}, {"1e-3", 0.001}, {"-4.5", -4.5}, {".5", 0.5}};
    for (const auto& [text, want] : cases) {
        MaxEvent e("didPayRevenue", "u", "", "", "", "", "", text);
        EXPECT_DOUBLE_EQ(e.revenueValue(), want) << "'" << text << "'";
    }
    // Bad text gives NaN rather than 0 or a partial value: "12usd" does not become 12, and "0x10"
    // and "inf", which strtod would accept, are refused as well. Code that adds revenues up has to
    // test for NaN first, or one bad event spoils the sum.
    for (const char* text : {"abc", "1.2.3", "12usd", "0x10", "inf", "--1"}) {
        MaxEvent e("didPayRevenue", "u", "", "", "", "", "", text);
        EXPECT_TRUE(std::isnan(e.revenueValue())) << text;
    }
}

class AdsProtocolTest : public AdsRuntimeFixture {};

// Setup runs once before the table, and the rows then share one Max and one emulation. A new
// operation needs a row here and a higher count below.
TEST_F(AdsProtocolTest, EveryOperationIsOneNativeCallWithItsArguments) {
    useProfile(rt::DeviceProfile::android());
    MaxExtensionEmulation device;
    std::shared_ptr<Max> max = Max::service();
    ASSERT_TRUE(max->setup(rt::Runtime::get().stagePtr()));
    EXPECT_FALSE(max->isUseStub());
    using V = std::vector<rt::ExtensionValue>;
    struct Case {
        std::function<void(Max&)> call;
        const char* function;
        V args;
    };
    // Arguments left out by the caller still go over the wire: initializeSdk() sends false, and
    // setConsentFlowSettings with one address sends an empty string as its third value. A banner
    // position travels as its text, "bottom_center", not as a number.
    const Case cases[] = {
        {[](Max& m) { m.initializeSdk(); }, "InitializeSdk", V{false}},
        {[](Max& m) { m.isInitializedSdk(); }, "IsInitializedSdk", V{}},
        {[](Max& m) { m.setHasUserConsent(true); }, "SetHasUserConsent", V{true}},
        {[](Max& m) { m.setIsAgeRestrictedUser(false); }, "SetIsAgeRestrictedUser", V{false}},
        {[](Max& m) { m.setDoNotSell(true); }, "SetDoNotSell", V{true}},
        {[](Max& m) { m.setConsentFlowSettings(false, "https://w/p.html"); },
         "SetConsentFlowSettings", V{false, std::string("https://w/p.html"), std::string()}},
        {[](Max& m) { m.setDebugUserGeographyGDPR(); }, "SetDebugUserGeographyGDPR", V{}},
        {[](Max& m) { m.isMuted(); }, "IsMuted", V{}},
        {[](Max& m) { m.setMute(true); }, "SetMute", V{true}},
        {[](Max& m) { m.showMediationDebugger(); }, "ShowMediationDebugger", V{}},
        {[](Max& m) { m.setCreativeDebuggerEnabled(true); }, "SetCreativeDebuggerEnabled", V{true}},
        {[](Max& m) { m.initInterstitialAd("is1"); }, "InitInterstitialAd", V{std::string("is1")}},
        {[](Max& m) { m.isReadyInterstitialAd(); }, "IsReadyInterstitialAd", V{}},
        {[](Max& m) { m.loadInterstitialAd(); }, "LoadInterstitialAd", V{}},
        {[](Max& m) { m.showInterstitialAd(); }, "ShowInterstitialAd", V{}},
        {[](Max& m) { m.initRewardedAd("rv1"); }, "InitRewardedAd", V{std::string("rv1")}},
        {[](Max& m) { m.isReadyRewardedAd(); }, "IsReadyRewardedAd", V{}},
        {[](Max& m) { m.loadRewardedAd(); }, "LoadRewardedAd", V{}},
        {[](Max& m) { m.showRewardedAd(); }, "ShowRewardedAd", V{}},
        {[](Max& m) { m.createBanner("bn1", MaxAdViewPosition::BOTTOM_CENTER); }, "CreateBanner",
         V{std::string("bn1"), std::string("bottom_center")}},
        {[](Max& m) { m.showBanner("bn1"); }, "ShowBanner", V{std::string("bn1")}},
        {[](Max& m) { m.hideBanner("bn1"); }, "HideBanner", V{std::string("bn1")}},
        {[](Max& m) { m.destroyBanner("bn1"); }, "DestroyBanner", V{std::string("bn1")}},
        {[](Max& m) { m.createMRec("mr1"); }, "CreateMRec", V{std::string("mr1")}},
        {[](Max& m) { m.updateMRecPosition("mr1", 0.9375, 540, 1436); }, "UpdateMRecPosition",
         V{std::string("mr1"), 0.9375, 540, 1436}},
        {[](Max& m) { m.showMRec("mr1"); }, "ShowMRec", V{std::string("mr1")}},
        {[](Max& m) { m.hideMRec("mr1"); }, "HideMRec", V{std::string("mr1")}},
        {[](Max& m) { m.destroyMRec("mr1"); }, "DestroyMRec", V{std::string("mr1")}},
    };
    ASSERT_EQ(std::size(cases), 28u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // Removes what earlier rows recorded, so that the count below belongs to this call alone.
        device.calls.clear();
        c.call(*max);
        // Exactly one call also means that a show or load makes no readiness query of its own. It
        // is an ASSERT because the next lines index the first entry.
        ASSERT_EQ(device.calls.size(), 1u);
        EXPECT_EQ(device.calls[0].function, c.function);
        EXPECT_EQ(device.calls[0].args, c.args);
    }
}

// The flags are changed on the emulation after setup, so a true answer must come from the device
// at the time of the query. The interstitial flag is left alone, which shows that the two kinds do
// not share one readiness.
TEST_F(AdsProtocolTest, QueriesAnswerWhatTheDeviceSaysAndFalseWithoutIt) {
    useProfile(rt::DeviceProfile::android());
    MaxExtensionEmulation device;
    std::shared_ptr<Max> max = Max::service();
    EXPECT_FALSE(max->isReadyRewardedAd()) << "before setup";
    EXPECT_FALSE(max->showRewardedAd());
    EXPECT_TRUE(device.calls.empty()) << "no call before setup";
    ASSERT_TRUE(max->setup(rt::Runtime::get().stagePtr()));
    device.rewardedLoaded = true;
    device.muted = true;
    EXPECT_TRUE(max->isReadyRewardedAd());
    EXPECT_TRUE(max->isMuted());
    EXPECT_FALSE(max->isReadyInterstitialAd());
    // The first show uses up the loaded video, so the second one returns false without any change
    // to the flags by the test.
    EXPECT_TRUE(max->showRewardedAd());
    EXPECT_FALSE(max->showRewardedAd()) << "nothing left to show";
}

TEST_F(AdsProtocolTest, StatusEventsArriveBetweenFramesAsMaxEventsAndOnesWithoutCodeDrop) {
    useProfile(rt::DeviceProfile::android());
    MaxExtensionEmulation device;
    device.answersInitialize = false;
    std::shared_ptr<Max> max = Max::service();
    ASSERT_TRUE(max->setup(rt::Runtime::get().stagePtr()));
    std::vector<std::string> got;
    // A listener is registered for the empty type too. If an event without a code were passed on,
    // it would be recorded as "|u3|", so its absence shows that it was dropped and not merely
    // unheard.
    for (std::string type : {"didLoad", "didSomethingElse", ""})
        max->addEventListener(type, [&got](rt::Event& e) {
            // The cast holds because Max turns the extension's status event into a MaxEvent, with
            // the code as its type, before dispatching it.
            auto& m = static_cast<MaxEvent&>(e);
            got.push_back(m.type + "|" + m.adUnitID() + "|" + m.adNetworkName());
        });
    max->initializeSdk();  // gives the emulation its context
    device.send("didLoad", MaxExtensionEmulation::level("u1"));
    // A code that Max does not know is still passed on under its own name. This level has no
    // network item, so the last field of the recorded text is empty.
    device.send("didSomethingElse", "AdUnitID:u2");
    device.send("", "AdUnitID:u3");
    EXPECT_TRUE(got.empty()) << "never inside the call";
    frame();
    EXPECT_EQ(got,
              (std::vector<std::string>{"didLoad|u1|Emulated Network", "didSomethingElse|u2|"}));
}

// On a phone without the extension, setup fails and stays failed: there is no fallback to the
// stub, so isUseStub is false and stub() is null there.
TEST_F(AdsProtocolTest, TheStubIsChosenOffThePhonesAndTheExtensionOnThem) {
    struct Case {
        rt::DeviceProfile profile;
        bool installed;
        bool setupOk;
        bool stub;
    };
    const Case cases[] = {
        {rt::DeviceProfile::desktop(), false, true, true},
        {rt::DeviceProfile::android(), true, true, false},
        {rt::DeviceProfile::ios(), true, true, false},
        {rt::DeviceProfile::android(), false, false, false},  // no extension: no context
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.name + (c.installed ? " with the extension" : ""));
        useProfile(c.profile);
        // Declared before max, so it is destroyed after it, and the extension outlives the Max
        // that talks to it.
        std::unique_ptr<MaxExtensionEmulation> device;
        if (c.installed) device = std::make_unique<MaxExtensionEmulation>();
        std::shared_ptr<Max> max = Max::service();
        EXPECT_EQ(max->setup(rt::Runtime::get().stagePtr()), c.setupOk);
        EXPECT_EQ(max->isUseStub(), c.stub);
        EXPECT_EQ(max->stub() != nullptr, c.stub);
        // Reads as "if the first setup succeeded, so must the second". The failing row is called
        // too, but its second result is not judged.
        EXPECT_TRUE(max->setup(rt::Runtime::get().stagePtr()) || !c.setupOk)
            << "a second setup keeps the first choice";
        // Without dispose the next row would get this same Max, with its choice already made. The
        // local pointer keeps the old object alive, so the comparison below cannot be fooled by a
        // reused address.
        max->dispose();
        EXPECT_NE(Max::service(), max) << "the next service is a new one";
    }
}

TEST_F(AdsProtocolTest, TheStubTakesOnlyItsOwnOperationsAndTheQueriesOfOthersAreFalse) {
    std::shared_ptr<Max> max = Max::service();
    ASSERT_TRUE(max->setup(rt::Runtime::get().stagePtr()));
    std::vector<std::string> codes;
    max->addEventListener("didInitializeSdk", [&](rt::Event& e) { codes.push_back(e.type); });
    // The stub has no use for these three calls and takes them silently. The mute is not even
    // remembered, as isMuted stays false after setMute(true).
    max->setHasUserConsent(true);
    max->setMute(true);
    max->showMediationDebugger();
    EXPECT_FALSE(max->isMuted());
    EXPECT_FALSE(max->isInitializedSdk());
    max->initializeSdk(true);
    EXPECT_TRUE(max->isInitializedSdk());
    // No frame is run before this check: the stub answers synchronously, while events from the
    // extension wait for a frame. A listener must therefore be added before initializeSdk.
    EXPECT_EQ(codes, std::vector<std::string>{"didInitializeSdk"}) << "inside the call";
    // No rewarded unit has been set up, so MaxStub itself would return false here. Behind the
    // facade, true does not prove that a video is on screen; the display events do.
    EXPECT_TRUE(max->showRewardedAd()) << "the facade answers true for the stub";
}

TEST_F(AdsProtocolTest, TheExtensionVersionComesFromItsDescriptor) {
    EXPECT_EQ(Max::extensionVersion(), "ERROR");
    EXPECT_TRUE(lines.empty()) << "none is expected where the stub answers";
    useProfile(rt::DeviceProfile::android());
    EXPECT_EQ(Max::extensionVersion(), "ERROR");
    EXPECT_TRUE(
        logged("[Max] <ERROR> getExtensionVersion() @ Error: the extension korvell.Max "
               "is not installed"));
    {
        MaxExtensionEmulation device("7.4.2");
        EXPECT_EQ(Max::extensionVersion(), "7.4.2");
        // The temporary stream closes at the end of the statement, so the new text is on disk
        // before the next read. The changed answer shows that the descriptor is read again at each
        // call and not cached.
        std::ofstream(device.directory() + "/META-INF/ANE/extension.xml") << "<extension/>";
        lines.clear();
        EXPECT_EQ(Max::extensionVersion(), "ERROR");
        EXPECT_TRUE(
            logged("[Max] <ERROR> getExtensionVersion() @ Error: no versionNumber element"));
    }
}

TEST_F(AdsProtocolTest, OnlyPhonesAndTheDesktopAreSupported) {
    rt::DeviceProfile other = {"other", "Linux 6.1", "Linux PC", "pc", 640, 1120};
    for (const auto& [profile, supported] :
         {std::pair{rt::DeviceProfile::desktop(), true}, std::pair{rt::DeviceProfile::ios(), true},
          std::pair{rt::DeviceProfile::android(), true}, std::pair{other, false}}) {
        SCOPED_TRACE(profile.name);
        useProfile(profile);
        // The warning is written when a service is created, so the current one must go first.
        // Taking it may itself create one and log, hence the clearing of lines after dispose and
        // not before.
        Max::service()->dispose();
        lines.clear();
        Max::service();
        EXPECT_EQ(Max::isSupported(), supported);
        // Compares two truth values, so it fails both when the warning is missing on an
        // unsupported platform and when it appears on a supported one.
        EXPECT_EQ(logged("[Max] Unsupported platform. All calls will be ignored."), !supported);
    }
}

}  // namespace
