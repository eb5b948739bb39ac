#pragma once

#include <memory>
#include <string>

#include "runtime/display/EventDispatcher.h"
#include "runtime/platform/ExtensionContext.h"

class ConsentInformation;
class UMPStub;

// The one door to the consent platform, through the native extension "korvell.UMP": each
// operation is one native call, each asynchronous answer a "status" event that comes back as
// a ConsentInformationEvent, ConsentFormLoadEvent or ConsentFormEvent dispatched here. Off iOS
// and Android the in-program stub answers instead, inside the calls. Without an extension on
// a phone every operation takes a safe default: no ads allowed, status "unknown", no form.
class UMP : public rt::EventDispatcher {
  public:
    static inline const std::string EXTENSION_ID = "korvell.UMP";
    static inline const std::string CLASS_NAME = "UMP";

    // The facade, made and set up on first use.
    static std::shared_ptr<UMP> service();
    // The facade if one exists (null otherwise); makes none.
    static std::shared_ptr<UMP> current();
    // Disposes the facade if one exists, so that the next use starts afresh.
    static void release();
    // The installed extension's version; "ERROR" when it cannot be read.
    static std::string version();
    static bool isSupported();

    UMP();
    ~UMP() override;

    // Chooses the stub or the native context, once.
    void setup();
    void dispose();
    bool isUseStub() const { return isUseStub_; }
    UMPStub* stub() const { return stub_.get(); }
    ConsentInformation& getConsentInformation();

    std::string getDebugGeography();
    bool isTestDevice();
    void _show();
    bool _canRequestAds();
    std::string _getConsentStatus();
    std::string _getPrivacyOptionsRequirementStatus();
    bool _isConsentFormAvailable();
    void _requestConsentInfoUpdate(const std::string& requestJson);
    void _reset();
    void loadAndShowConsentFormIfRequired();
    void loadConsentForm();
    void showPrivacyOptionsForm();

  private:
    rt::ExtensionValue call(const std::string& name, std::vector<rt::ExtensionValue> args = {});
    void onStatus(rt::Event& e);
    void dismissedWithError(const std::string& message);

    std::shared_ptr<rt::ExtensionContext> context_;
    std::unique_ptr<UMPStub> stub_;
    bool isUseStub_ = false;
    std::unique_ptr<ConsentInformation> consentInformation_;
    rt::Lifetime life_;
};
