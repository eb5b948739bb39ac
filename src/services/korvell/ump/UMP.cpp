/*
 * Keeps the one shared facade and carries each operation either to the in-program stub or to the
 * native extension, as setup has chosen. Operations with a direct answer turn the native value
 * into a text or flag, with a default when it cannot be read. The others are answered later
 * through onStatus, which sorts status events by their code and dispatches typed events to the
 * facade's listeners. Failures carry their error as JSON in the event's level, which errorOf
 * decodes.
 */
#include "services/korvell/ump/UMP.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "runtime/display/Event.h"
#include "services/korvell/ump/ConsentDebugSettings/ConsentDebugSettings.h"
#include "services/korvell/ump/ConsentForm/ConsentFormEvent.h"
#include "services/korvell/ump/ConsentForm/ConsentFormLoadEvent.h"
#include "services/korvell/ump/ConsentInformation/ConsentInformation.h"
#include "services/korvell/ump/ConsentInformation/ConsentInformationEvent.h"
#include "services/korvell/ump/ConsentInformation/ConsentStatus.h"
#include "services/korvell/ump/ConsentInformation/PrivacyOptionsRequirementStatus.h"
#include "services/korvell/ump/FormErrorCode.h"
#include "services/korvell/ump/FormStatus.h"
#include "services/korvell/ump/RequestErrorCode.h"
#include "services/korvell/ump/UMPLog.h"
#include "services/korvell/ump/stub/UMPStub.h"
#include "util/Device.h"

namespace {
const std::string kContextNull = "Context is null.";

// A static inside the function is created on first use, so the order in which files are
// initialised does not matter. The reference lets service fill the pointer and dispose empty it.
std::shared_ptr<UMP>& instance() {
    static std::shared_ptr<UMP> one;
    return one;
}

// Narrower than isSupported: Windows counts as supported there, yet has no native context and is
// answered by the stub.
bool onPhone() {
    return Device::isIos() || Device::isAndroid();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The error a failure or an erroneous dismissal carries in its level text: {"error_code": n,
// "message": "..."}. A level that is not such an object still reports an error, with the text.
FormError errorOf(const std::string& level, bool refresh) {
    // With exceptions switched off, broken JSON yields a discarded value. That is no object, so it
    // takes the same way out as a wrong shape, and a bad payload cannot throw into the event
    // dispatch.
    nlohmann::json json = nlohmann::json::parse(level, nullptr, false);
    if (!json.is_object() || !json.contains("error_code") || !json["error_code"].is_number()) {
        UMPLog::warning("onStatusEventHandler() @ Unreadable error payload: " + level);
        return FormError(level);
    }
    // Read as a double, so 3 and 3.0 both give 3. The range test must come before the cast,
    // because casting a double that does not fit a long long is undefined; 1e19 becomes -1
    // instead.
    const double raw = json["error_code"].get<double>();
    const long long number =
        std::isfinite(raw) && std::fabs(raw) < 9.0e18 ? static_cast<long long>(raw) : -1;
    const std::string message = json.contains("message") && json["message"].is_string()
                                    ? json["message"].get<std::string>()
                                    : "";
    // A refresh on iOS has its own numbering: 2 is "invalid_app_id" there, but "internet_error"
    // for a refresh on Android.
    const std::string code = refresh && Device::isIos() ? RequestErrorCode::convert(number)
                                                        : FormErrorCode::convert(number);
    return FormError(number, code, message);
}
}  // namespace

std::shared_ptr<UMP> UMP::service() {
    if (!instance()) {
        UMPLog::setName(CLASS_NAME);
        // Only logged: the facade is still made, and setup gives it the stub.
        if (!isSupported()) UMPLog::error("UMP() @ Unsupported platform.");
        // Stored before setup runs, so a call of service from inside setup finds this object
        // instead of making a second one.
        instance() = std::make_shared<UMP>();
        instance()->setup();
    }
    return instance();
}

std::shared_ptr<UMP> UMP::current() {
    return instance();
}

void UMP::release() {
    if (instance()) instance()->dispose();
}

std::string UMP::version() {
    // Where the stub answers, no extension is expected.
    return versionOf(EXTENSION_ID, onPhone(),
                     [](const std::string& e) { UMPLog::error("VERSION @ " + e); });
}

bool UMP::isSupported() {
    return Device::isIos() || Device::isAndroid() || Device::isWindows();
}

UMP::UMP() : rt::ExtensionFacade(EXTENSION_ID, EXTENSION_ID + ".") {}

UMP::~UMP() = default;

// Null when the native context was chosen. The cast holds because setup opens no other kind of
// stub.
UMPStub* UMP::stub() const {
    return static_cast<UMPStub*>(stubBase());
}

void UMP::setup() {
    // A second call changes nothing; the choice stands until the facade is closed.
    if (opened()) return;
    if (!onPhone())
        openStub(std::make_unique<UMPStub>());
    else
        openContext();
}

void UMP::dispose() {
    close();
    // References handed out by getConsentInformation end here and must not be kept past dispose.
    consentInformation_.reset();
    // An instance made directly, not by service, leaves the shared pointer and the log name alone.
    // The reset comes last because it may drop the final owner and destroy this object; no member
    // may be touched after it.
    if (instance().get() == this) {
        UMPLog::setName("unknown");
        instance().reset();
    }
}

ConsentInformation& UMP::getConsentInformation() {
    if (!consentInformation_) consentInformation_ = std::make_unique<ConsentInformation>();
    return *consentInformation_;
}

void UMP::onStatus(rt::Event& e) {
    auto& status = static_cast<rt::StatusEvent&>(e);
    const std::string& code = status.code;
    if (code.empty()) return;
    // Codes come from the native side: one this wrapper does not know is dropped, never fatal.
    if (contains(code, "consent_info_")) {
        // The partial match above only picks the group; the full code decides. A code like
        // "consent_info_other" matches neither case and falls through to the warning at the end.
        if (code == ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS) {
            ConsentInformationEvent typed(code);
            dispatchEvent(typed);
            return;
        }
        if (code == ConsentInformationEvent::CONSENT_INFO_UPDATE_FAILURE) {
            ConsentInformationEvent typed(code, errorOf(status.level, true));
            dispatchEvent(typed);
            return;
        }
    } else if (contains(code, "consent_form_load_")) {
        if (code == ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS) {
            ConsentFormLoadEvent typed(code, std::make_shared<ConsentForm>());
            dispatchEvent(typed);
            return;
        }
        if (code == ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE) {
            ConsentFormLoadEvent typed(code, nullptr, errorOf(status.level, false));
            dispatchEvent(typed);
            return;
        }
    } else if (contains(code, ConsentFormEvent::CONSENT_FORM_DISMISSED)) {
        // Here the partial match is enough: a longer code containing the dismissal name is
        // accepted too, and listeners get the plain name.
        ConsentFormEvent typed(ConsentFormEvent::CONSENT_FORM_DISMISSED);
        // An empty level means the form closed without an error, so the field stays unset; errorOf
        // would make an error even of empty text.
        if (!status.level.empty()) typed.error = errorOf(status.level, false);
        dispatchEvent(typed);
        return;
    }
    UMPLog::warning("onStatusEventHandler() @ Received unsupported status event. EventCode: " +
                    code);
}

void UMP::dismissedWithError(const std::string& message) {
    ConsentFormEvent typed = ConsentFormEvent::createErrorEvent(message);
    dispatchEvent(typed);
}

std::string UMP::getDebugGeography() {
    if (stub()) return stub()->getDebugGeography();
    if (!hasNativeContext()) return DebugGeography::DISABLED;
    auto n = rt::extensionNumber(call("GetDebugGeography"));
    // An answer that is not a number counts as disabled.
    return n ? DebugGeography::convert(*n) : DebugGeography::DISABLED;
}

bool UMP::isTestDevice() {
    if (stub()) return stub()->isTestDevice();
    return rt::extensionFlag(call("IsTestDevice"));
}

void UMP::_show() {
    if (stub())
        stub()->show();
    else
        call("Show");
}

bool UMP::_canRequestAds() {
    if (stub()) return stub()->canRequestAds();
    return rt::extensionFlag(call("CanRequestAds"));
}

std::string UMP::_getConsentStatus() {
    if (stub()) return stub()->getConsentStatus();
    if (!hasNativeContext()) return ConsentStatus::UNKNOWN;
    auto n = rt::extensionNumber(call("GetConsentStatus"));
    return n ? ConsentStatus::convert(*n) : ConsentStatus::UNKNOWN;
}

std::string UMP::_getPrivacyOptionsRequirementStatus() {
    if (stub()) return stub()->getPrivacyOptionsRequirementStatus();
    if (!hasNativeContext()) return PrivacyOptionsRequirementStatus::UNKNOWN;
    return PrivacyOptionsRequirementStatus::convert(call("GetPrivacyOptionsRequirementStatus"));
}

bool UMP::_isConsentFormAvailable() {
    if (stub()) return stub()->isConsentFormAvailable();
    if (!hasNativeContext()) return false;
    // Android answers directly with a flag. iOS gives a form status, of which only 1, "available",
    // counts as yes; 0, 2 and unlisted numbers give false.
    if (Device::isAndroid()) return rt::extensionFlag(call("IsConsentFormAvailable"));
    auto n = rt::extensionNumber(call("GetFormStatus"));
    return n && FormStatus::convert(*n) == FormStatus::AVAILABLE;
}

void UMP::_requestConsentInfoUpdate(const std::string& requestJson) {
    if (stub())
        stub()->requestConsentInfoUpdate(requestJson);
    else
        call("RequestConsentInfoUpdate", {requestJson});
}

void UMP::_reset() {
    if (stub())
        stub()->reset();
    else
        call("Reset");
}

// Without a native context nothing would ever answer, so a dismissal with an error is dispatched
// here and a caller waiting for the form to close can go on.
void UMP::loadAndShowConsentFormIfRequired() {
    if (stub())
        stub()->loadAndShowConsentFormIfRequired();
    else if (!hasNativeContext())
        dismissedWithError(kContextNull);
    else
        call("LoadAndShowConsentFormIfRequired");
}

void UMP::loadConsentForm() {
    if (stub()) {
        stub()->loadConsentForm();
    } else if (!hasNativeContext()) {
        // The missing context is reported as a failed load rather than a dismissal, since that is
        // the event a caller of this method waits for.
        ConsentFormLoadEvent typed = ConsentFormLoadEvent::createErrorEvent(kContextNull);
        dispatchEvent(typed);
    } else {
        call("LoadConsentForm");
    }
}

void UMP::showPrivacyOptionsForm() {
    if (stub())
        stub()->showPrivacyOptionsForm();
    else if (!hasNativeContext())
        dismissedWithError(kContextNull);
    else
        call("ShowPrivacyOptionsForm");
}
