#pragma once

#include <string>

class ConsentRequestParameters;

// The consent information of the device: one shared instance without state of its own, each
// operation a call of the wrapper's facade.
class ConsentInformation {
  public:
    static ConsentInformation& getInstance();

    std::string getConsentStatus();
    std::string getPrivacyOptionsRequirementStatus();
    bool canRequestAds();
    bool isConsentFormAvailable();
    // Sends the parameters as JSON; the answer comes as a ConsentInformationEvent.
    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters);
    void reset();

    // The parameters as the request's JSON text.
    static std::string toJson(const ConsentRequestParameters& parameters);
};
