#pragma once

#include <string>

#include "runtime/platform/ExtensionFacade.h"

// The consent platform inside the program, where no native extension is: consent is not
// required, ads are allowed and a form is always available. Every event it sends is a status
// event with an empty level that reaches its listeners before the call that caused it returns.
class UMPStub : public rt::ExtensionStub {
  public:
    std::string getDebugGeography() const { return "disabled"; }
    bool isTestDevice() const { return false; }
    bool canRequestAds() const { return true; }
    std::string getConsentStatus() const { return "not_required"; }
    std::string getPrivacyOptionsRequirementStatus() const { return "not_required"; }
    bool isConsentFormAvailable() const { return true; }

    void requestConsentInfoUpdate(const std::string& requestJson);
    void loadConsentForm();
    void show();
    void loadAndShowConsentFormIfRequired();
    void showPrivacyOptionsForm();
    void reset() {}

  private:
    void send(const std::string& code);
};
