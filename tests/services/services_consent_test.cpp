// The consent service and its extension wrapper: the platform's numbers read per platform, the
// events that come back as typed events with their errors, the request's JSON, the safe
// defaults where the extension is missing, the desktop stub answering inside the call, and
// the consent service's status rules and form steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/DeviceProfile.h"
#include "services/MyUMP.h"
#include "services/korvell/ump/ConsentDebugSettings/ConsentDebugSettings.h"
#include "services/korvell/ump/ConsentForm/ConsentFormEvent.h"
#include "services/korvell/ump/ConsentInformation/ConsentInformation.h"
#include "services/korvell/ump/ConsentInformation/ConsentInformationEvent.h"
#include "services/korvell/ump/ConsentInformation/ConsentStatus.h"
#include "services/korvell/ump/ConsentInformation/PrivacyOptionsRequirementStatus.h"
#include "services/korvell/ump/FormErrorCode.h"
#include "services/korvell/ump/FormStatus.h"
#include "services/korvell/ump/RequestErrorCode.h"
#include "services/korvell/ump/UMP.h"
#include "support/UMPExtensionEmulation.h"
#include "util/Device.h"
#include "util/Log.h"

namespace {

// Runs the consent code on a clock that moves only when a test advances it. The profile, the
// facade and the test device ids are global, so a test picks its device with on() before it makes
// an emulated extension or a MyUMP, and TearDown undoes all three.
class ServicesConsentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::useVirtual(1'700'000'000'000.0);
        rt::Runtime::reset();
        Log::setQuiet(true);
        Log::setTap([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        // The facade is shared and tied to the device it was made on; kept, it would answer for
        // the next test too.
        UMP::release();
        MyUMP::setTestDeviceIds(std::nullopt);
        Log::setTap(nullptr);
        Log::setQuiet(false);
        // Desktop is the profile that tests without an on() call count on.
        on(rt::DeviceProfile::desktop());
    }
    // Device caches what it learns from the profile, so a switch without the reset could leave the
    // earlier platform's answers in place.
    static void on(const rt::DeviceProfile& profile) {
        rt::DeviceProfile::setCurrent(profile);
        Device::resetCache();
    }
    // One virtual millisecond is enough to run the events that the emulated device has queued.
    void deliver() { rt::Runtime::get().advanceTime(1); }
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;
};

// The platforms number the same states differently: 1 is "required" on iOS and "not_required" on
// Android, and 2 is the reverse. A number without a text becomes "unknown" for the consent status,
// but for error codes and the form status it comes back as its digits, as 12 does in "12", so the
// original value is not lost.
TEST_F(ServicesConsentTest, PlatformNumbersReadAsTheirTextsPerPlatform) {
    struct Case {
        rt::DeviceProfile profile;
        std::string (*convert)(long long);
        long long number;
        std::string text;
    };
    const auto ios = rt::DeviceProfile::ios();
    const auto android = rt::DeviceProfile::android();
    for (const Case& c : {
             Case{ios, ConsentStatus::convert, 1, "required"},
             Case{android, ConsentStatus::convert, 1, "not_required"},
             Case{ios, ConsentStatus::convert, 2, "not_required"},
             Case{android, ConsentStatus::convert, 2, "required"},
             Case{ios, ConsentStatus::convert, 0, "unknown"},
             Case{android, ConsentStatus::convert, 3, "obtained"},
             Case{ios, ConsentStatus::convert, 7, "unknown"},
             Case{ios, RequestErrorCode::convert, 3, "network"},
             Case{ios, RequestErrorCode::convert, 2, "invalid_app_id"},
             Case{ios, RequestErrorCode::convert, 12, "12"},
             Case{android, FormErrorCode::convert, 2, "internet_error"},
             Case{ios, FormErrorCode::convert, 7, "unavailable"},
             Case{ios, FormErrorCode::convert, 2, "2"},
             Case{android, FormErrorCode::convert, 5, "5"},
             Case{ios, FormStatus::convert, 1, "available"},
             Case{ios, FormStatus::convert, 9, "9"},
             Case{ios, DebugGeography::convert, 1, "eea"},
             Case{ios, DebugGeography::convert, 2, "not_eea"},
         }) {
        // Has to come before the conversion, which depends on the current profile and takes no
        // platform argument.
        on(c.profile);
        EXPECT_EQ(c.convert(c.number), c.text) << c.profile.name << " " << c.number;
    }
    EXPECT_TRUE(logged("[unknown] <WARNING> ConsentStatus.convert() @ Unsupported value => 7"))
        << "the wrapper's own log has no name before the facade exists";
    // Creating the facade gives the wrapper's log its name, so the same kind of warning now starts
    // with [UMP].
    UMP::service();
    EXPECT_EQ(FormStatus::convert(9), "9");
    EXPECT_TRUE(logged("[UMP] <WARNING> FormStatus.convert() @ Unsupported value => 9"));
}

// The integer 2 and the double 1.0 are both read as numbers, but the text "2" is neither a number
// nor a known name, so it falls to "unknown".
TEST_F(ServicesConsentTest, PrivacyOptionsStatusTakesANumberOrItsNameAndNothingElse) {
    EXPECT_EQ(PrivacyOptionsRequirementStatus::convert(std::string("REQUIRED")), "required");
    EXPECT_EQ(PrivacyOptionsRequirementStatus::convert(2), "required");
    EXPECT_EQ(PrivacyOptionsRequirementStatus::convert(1.0), "not_required");
    EXPECT_EQ(PrivacyOptionsRequirementStatus::convert(std::string("NOT_REQUIRED")),
              "not_required");
    lines.clear();
    EXPECT_EQ(PrivacyOptionsRequirementStatus::convert(std::string("2")), "unknown");
    EXPECT_EQ(lines.size(), 1u) << "with a warning";
}

// Sends eight raw status events and expects five typed ones, in the order sent. An unknown code is
// logged and dropped, and an empty code reaches no listener either.
TEST_F(ServicesConsentTest, StatusEventsBecomeTypedEventsWithTheirErrors) {
    on(rt::DeviceProfile::ios());
    // Made before the facade, so that the facade finds an extension to talk to.
    UMPExtensionEmulation device;
    std::shared_ptr<UMP> ump = UMP::service();
    ASSERT_FALSE(ump->isUseStub());
    std::vector<std::string> seen;
    auto record = [&](rt::Event& e) {
        std::string line = e.type;
        // Both event classes carry an optional error, written here as original number, text code
        // and message, for example 7/unavailable/gone. An event without one leaves just its type.
        if (auto* f = dynamic_cast<ConsentFormEvent*>(&e); f && f->error)
            line += " " + std::to_string(f->error->getOriginalErrorCode()) + "/" +
                    f->error->getErrorCode() + "/" + f->error->getMessage();
        if (auto* i = dynamic_cast<ConsentInformationEvent*>(&e); i && i->error)
            line += " " + std::to_string(i->error->getOriginalErrorCode()) + "/" +
                    i->error->getErrorCode() + "/" + i->error->getMessage();
        seen.push_back(line);
    };
    for (const std::string& type : {ConsentFormEvent::CONSENT_FORM_DISMISSED,
                                    ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS,
                                    ConsentInformationEvent::CONSENT_INFO_UPDATE_FAILURE})
        ump->addEventListener(type, record);
    ump->_isConsentFormAvailable();  // any call makes the device know its context
    device.send("consent_form_dismissed", "");
    device.send("consent_form_dismissed", UMPExtensionEmulation::errorJson(7, "gone"));
    device.send("consent_info_update_failure", UMPExtensionEmulation::errorJson(3, "offline"));
    device.send("consent_info_update_success", "");
    device.send("consent_info_renamed", "");  // an unknown code of a known family
    device.send("something_else", "x");
    // A body that does not parse still delivers the dismissal, so a listener waiting for it is not
    // left hanging: the error has number -1, an empty code and the raw body as its message.
    device.send("consent_form_dismissed", "not json");
    device.send("", "ignored");
    deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "consent_form_dismissed", "consent_form_dismissed 7/unavailable/gone",
                        "consent_info_update_failure 3/network/offline",
                        "consent_info_update_success", "consent_form_dismissed -1//not json"}));
    EXPECT_TRUE(
        logged("[UMP] <WARNING> onStatusEventHandler() @ Received unsupported status "
               "event. EventCode: consent_info_renamed"));
    EXPECT_TRUE(
        logged("[UMP] <WARNING> onStatusEventHandler() @ Received unsupported status "
               "event. EventCode: something_else"));
}

TEST_F(ServicesConsentTest, TheRequestIsWrittenAsJsonWithDebugSettingsOnlyWhenSet) {
    ConsentRequestParametersBuilder plain;
    // Fields left unset are missing from the JSON, not written as null.
    EXPECT_EQ(ConsentInformation::toJson(plain.build()), R"({"tagForUnderAgeOfConsent":false})");
    ConsentDebugSettingsBuilder debug;
    debug.setDebugGeography("not_eea").setDebugGeography("moon").addTestDeviceHashedId("H1");
    EXPECT_EQ(debug.build().debugGeography, 2) << "an unknown geography leaves the value";
    ConsentRequestParametersBuilder full;
    full.setTagForUnderAgeOfConsent(true).setAdMobAppId("ca-app").setConsentDebugSettings(
        debug.build());
    EXPECT_EQ(ConsentInformation::toJson(full.build()),
              R"({"tagForUnderAgeOfConsent":true,"adMobAppId":"ca-app",)"
              R"("consentDebugSettings":{"testDeviceHashedIds":["H1"],"debugGeography":2}})");
    EXPECT_EQ(&full.build(), &full.build()) << "build gives the same object each time";

    // Test devices put every refresh in debug mode, after a reset.
    on(rt::DeviceProfile::android());
    UMPExtensionEmulation device;
    MyUMP::setTestDeviceIds(std::vector<std::string>{"A", "B"});
    MyUMP ump;
    ump.requestConsentInfoUpdate([](bool) {});
    ASSERT_EQ(device.functions(), (std::vector<std::string>{"Reset", "RequestConsentInfoUpdate"}));
    // The reset is calls[0], so the JSON is found in calls[1]. Its geography is 1, which reads as
    // "eea", although only the ids were set.
    EXPECT_EQ(device.calls[1].text(0), R"({"tagForUnderAgeOfConsent":false,"consentDebugSettings":)"
                                       R"({"testDeviceHashedIds":["A","B"],"debugGeography":1}})");
}

// No emulation is made here, so iOS finds no extension, and no stub steps in. The status stays
// "unknown" and ads are not allowed. A form request still calls back, so a caller waiting on it
// can go on; a refresh does not, so nothing may depend on its answer in this state.
TEST_F(ServicesConsentTest, WithoutTheExtensionOnAPhoneEveryAnswerIsTheSafeDefault) {
    on(rt::DeviceProfile::ios());
    MyUMP ump;
    EXPECT_TRUE(logged("[MyUMP] UMP.VERSION: ERROR"));
    EXPECT_TRUE(
        logged("[unknown] <ERROR> VERSION @ Error: the extension korvell.UMP is not "
               "installed"));
    bool refreshed = false;
    ump.requestConsentInfoUpdate([&](bool) { refreshed = true; });
    rt::Runtime::get().advanceTime(60000);
    EXPECT_FALSE(refreshed) << "no refresh goes out, so none is answered";
    EXPECT_EQ(ump.consentStatus(), "unknown");
    EXPECT_FALSE(ump.isConsentRequired());
    EXPECT_FALSE(ump.isConsentObtained());
    EXPECT_FALSE(ump.canRequestAds());
    EXPECT_FALSE(ump.isPrivacyOptionsRequired());
    int formAnswers = 0;
    ump.showConsentForm([&] { ++formAnswers; });
    EXPECT_EQ(formAnswers, 1) << "the load fails at once";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("[MyUMP] <ERROR> showConsentForm()") == 0 &&
               l.find("Context is null.") != std::string::npos;
    }));
}

// There is no deliver() in this test: each result must be there when the call returns.
TEST_F(ServicesConsentTest, OnTheDesktopTheStubAnswersInsideEachCall) {
    MyUMP ump;
    EXPECT_TRUE(logged("[MyUMP] UMP.VERSION: ERROR"));
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("<ERROR>") != std::string::npos; }),
        0)
        << "a missing extension is expected where the stub answers";
    // Optional, so that no answer can be told from an answer of false.
    std::optional<bool> refreshed;
    ump.requestConsentInfoUpdate([&](bool ok) { refreshed = ok; });
    EXPECT_EQ(refreshed, true) << "inside the call";
    EXPECT_EQ(ump.consentStatus(), "not_required");
    EXPECT_FALSE(ump.isConsentRequired());
    EXPECT_TRUE(ump.isConsentObtained());
    EXPECT_TRUE(ump.canRequestAds());
    int dismissed = 0;
    ump.showConsentForm([&] { ++dismissed; });
    EXPECT_EQ(dismissed, 1) << "loaded, shown and dismissed inside the first call";
    // Consent is "not_required" here, yet the callback still has to run, or the caller would wait
    // for good.
    ump.loadAndShowConsentFormIfRequired([&] { ++dismissed; });
    EXPECT_EQ(dismissed, 2);
}

// The two questions are not opposites: "unknown" answers no to both, and "not_required" counts as
// obtained, since nothing is left to ask.
TEST_F(ServicesConsentTest, RequiredAndObtainedFollowTheStatus) {
    struct Case {
        std::string status;
        bool required;
        bool obtained;
        bool warns;
    };
    for (const auto& profile : {rt::DeviceProfile::ios(), rt::DeviceProfile::android()}) {
        on(profile);
        UMPExtensionEmulation device;
        MyUMP ump;
        for (const Case& c :
             {Case{"unknown", false, false, true}, Case{"required", true, false, false},
              Case{"obtained", false, true, false}, Case{"not_required", false, true, false}}) {
            SCOPED_TRACE(profile.name + " " + c.status);
            device.status = c.status;
            lines.clear();
            EXPECT_EQ(ump.consentStatus(), c.status);
            EXPECT_EQ(ump.isConsentRequired(), c.required);
            EXPECT_EQ(ump.isConsentObtained(), c.obtained);
            // The three calls above write two lines between them for "unknown" and none for a
            // known status.
            EXPECT_EQ(lines.size(), c.warns ? 2u : 0u);
        }
        // Dropped between platforms so that the next round makes a facade for its own device.
        UMP::release();
    }
}

// Walks through four endings with one counter: a failed load, a form loaded but not available, one
// shown and dismissed, and a dismissal nobody waits for. The count goes 1, 2, 3 and stays at 3.
TEST_F(ServicesConsentTest, TheFormCallsBackOnceWhateverBecomesOfIt) {
    on(rt::DeviceProfile::android());
    UMPExtensionEmulation device;
    // The form stays open until dismiss() is called, which lets the test look at the state between
    // showing and closing.
    device.dismissesAtOnce = false;
    MyUMP ump;
    int answers = 0;
    auto count = [&] { ++answers; };

    // On Android the form error 4 reads as "timeout", the text looked for in the log below.
    device.formLoadFailure = 4;
    ump.showConsentForm(count);
    deliver();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("code: timeout") != std::string::npos;
    }));

    device.formLoadFailure = 0;
    device.formAvailable = false;
    ump.showConsentForm(count);
    deliver();
    EXPECT_EQ(answers, 2) << "loaded but not available";
    EXPECT_TRUE(device.callsTo("Show").empty());

    device.formAvailable = true;
    ump.showConsentForm(count);
    deliver();
    ASSERT_EQ(device.callsTo("Show").size(), 1u);
    EXPECT_EQ(answers, 2) << "shown: waits for the player";
    device.dismiss();
    deliver();
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(ump.consentStatus(), "obtained");
    // The callback was used up by the dismissal above; were it kept, this event would count a
    // fourth answer.
    device.send("consent_form_dismissed", "");
    deliver();
    EXPECT_EQ(answers, 3) << "a stray dismissal reaches no one";
}

TEST_F(ServicesConsentTest, RetryDelaysDoubleFromOneSecondUpToThirtyTwo) {
    std::vector<double> delays;
    // Attempts are numbered from 1 and the nth waits 1000 * 2^(n - 1) ms, so the sixth waits
    // 32000. The seventh would come to 64000 and is held at 32000.
    for (int n = 1; n <= 8; ++n) delays.push_back(MyUMP::retryDelayMs(n));
    EXPECT_EQ(delays, (std::vector<double>{1000, 2000, 4000, 8000, 16000, 32000, 32000, 32000}));
}

}  // namespace
