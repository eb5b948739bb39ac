#pragma once

#include <optional>
#include <string>

#include "services/korvell/ump/ConsentDebugSettings/ConsentDebugSettings.h"

// What a consent refresh asks with.
class ConsentRequestParameters {
  public:
    bool tagForUnderAgeOfConsent = false;
    std::optional<std::string> adMobAppId;
    std::optional<ConsentDebugSettings> consentDebugSettings;
};

// Builds the parameters; every setter returns the builder, and build the object under
// construction, the same one each time.
class ConsentRequestParametersBuilder {
  public:
    ConsentRequestParametersBuilder& setAdMobAppId(const std::string& id) {
        parameters_.adMobAppId = id;
        return *this;
    }
    ConsentRequestParametersBuilder& setConsentDebugSettings(const ConsentDebugSettings& settings) {
        parameters_.consentDebugSettings = settings;
        return *this;
    }
    ConsentRequestParametersBuilder& setTagForUnderAgeOfConsent(bool tag) {
        parameters_.tagForUnderAgeOfConsent = tag;
        return *this;
    }
    ConsentRequestParameters& build() { return parameters_; }

  private:
    ConsentRequestParameters parameters_;
};
