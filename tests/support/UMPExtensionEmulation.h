#pragma once

#include <deque>
#include <string>

#include "support/DeviceJournal.h"
#include "support/ExtensionEmulation.h"
#include "util/Device.h"

// The device side of the "korvell.UMP" extension, emulated for a test on a phone profile:
// the consent status it reports before and after a refresh, the refresh failures it answers
// first (by the platform's error number), the form's availability and what the player's
// dismissal leaves. Numbers are the platform's own: the status texts are written here and
// mapped to the running profile's numbers.
class UMPExtensionEmulation : public ExtensionEmulation {
  public:
    static inline const std::string EXTENSION_ID = "korvell.UMP";

    explicit UMPExtensionEmulation(DeviceJournal* journal = nullptr,
                                   const std::string& version = "2.4.1")
        : ExtensionEmulation(EXTENSION_ID, version), journal_(journal) {}

    std::string status = "unknown";
    std::string statusAfterRefresh = "not_required";
    std::string statusAfterForm = "obtained";
    bool adsAllowed = true;
    bool formAvailable = true;
    bool answersRefresh = true;
    bool dismissesAtOnce = true;
    // Error numbers the next refreshes fail with, one each, before one succeeds.
    std::deque<int> refreshFailures;
    // An error number the form load fails with; 0 for none.
    int formLoadFailure = 0;
    rt::ExtensionValue privacyOptionsStatus = 1;

    // The platform's number of a status text.
    static int number(const std::string& status) {
        const bool android = Device::isAndroid();
        if (status == "required") return android ? 2 : 1;
        if (status == "not_required") return android ? 1 : 2;
        if (status == "obtained") return 3;
        return 0;
    }
    static std::string errorJson(int number, const std::string& message) {
        return "{\"error_code\":" + std::to_string(number) + ",\"message\":\"" + message + "\"}";
    }
    // Answers the refresh held back (answersRefresh false).
    void answerRefresh() {
        if (!refreshOpen_) return;
        refreshOpen_ = false;
        if (!refreshFailures.empty()) {
            const int n = refreshFailures.front();
            refreshFailures.pop_front();
            send("consent_info_update_failure", errorJson(n, "emulated refresh failure"));
            return;
        }
        status = statusAfterRefresh;
        send("consent_info_update_success", "");
    }
    // The player closes the form shown.
    void dismiss() {
        if (!formShown_) return;
        formShown_ = false;
        status = statusAfterForm;
        send("consent_form_dismissed", "");
    }

  protected:
    rt::ExtensionValue answer(const Call& call) override {
        const std::string& f = call.function;
        if (f == "GetConsentStatus") return number(status);
        if (f == "CanRequestAds") return adsAllowed;
        if (f == "GetFormStatus") return formAvailable ? 1 : 2;
        if (f == "IsConsentFormAvailable") return formAvailable;
        if (f == "GetPrivacyOptionsRequirementStatus") return privacyOptionsStatus;
        if (f == "GetDebugGeography") return 0;
        if (f == "IsTestDevice") return false;
        if (f == "RequestConsentInfoUpdate") {
            note("consent refresh");
            refreshOpen_ = true;
            if (answersRefresh) answerRefresh();
        } else if (f == "LoadConsentForm") {
            note("consent form load");
            if (formLoadFailure)
                send("consent_form_load_failure",
                     errorJson(formLoadFailure, "emulated load failure"));
            else
                send("consent_form_load_success", "");
        } else if (f == "Show") {
            note("consent form");
            formShown_ = true;
            if (dismissesAtOnce) dismiss();
        }
        return {};
    }

  private:
    void note(const std::string& what) {
        if (journal_) journal_->note(what);
    }
    DeviceJournal* journal_;
    bool refreshOpen_ = false;
    bool formShown_ = false;
};
