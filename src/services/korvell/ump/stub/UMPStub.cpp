/*
 * Answers each request at once with the success or dismissal code that UMP::onStatus also expects
 * from the native side.
 */
#include "services/korvell/ump/stub/UMPStub.h"

#include "runtime/display/Event.h"

void UMPStub::requestConsentInfoUpdate(const std::string& /*requestJson*/) {
    send("consent_info_update_success");
}

void UMPStub::loadConsentForm() {
    send("consent_form_load_success");
}

void UMPStub::show() {
    send("consent_form_dismissed");
}

void UMPStub::loadAndShowConsentFormIfRequired() {
    send("consent_form_dismissed");
}

void UMPStub::showPrivacyOptionsForm() {
    send("consent_form_dismissed");
}

// The empty level matters for dismissals: onStatus takes it as a form closed without an error.
void UMPStub::send(const std::string& code) {
    rt::StatusEvent e(rt::StatusEvent::STATUS, code, "");
    dispatchEvent(e);
}
