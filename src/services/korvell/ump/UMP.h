#pragma once

#include <memory>
#include <string>

#include "runtime/platform/ExtensionFacade.h"

class ConsentInformation;
class UMPStub;

// The one door to the consent platform, through the native extension "korvell.UMP": each
// operation is one native call, each asynchronous answer a "status" event that comes back as
// a ConsentInformationEvent, ConsentFormLoadEvent or ConsentFormEvent dispatched here. Off iOS
// and Android the in-program stub answers instead, inside the calls. Without an extension on
// a phone every operation takes a safe default: no ads allowed, status "unknown", no form.
class UMP : public rt::ExtensionFacade {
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
    UMPStub* stub() const;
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
    void onStatus(rt::Event& e) override;
    void dismissedWithError(const std::string& message);

    std::unique_ptr<ConsentInformation> consentInformation_;
};
