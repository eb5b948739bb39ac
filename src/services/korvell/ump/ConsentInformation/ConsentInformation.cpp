#include "services/korvell/ump/ConsentInformation/ConsentInformation.h"

#include <nlohmann/json.hpp>

#include "services/korvell/ump/ConsentRequestParameters/ConsentRequestParameters.h"
#include "services/korvell/ump/UMP.h"

ConsentInformation& ConsentInformation::getInstance() {
    return UMP::service()->getConsentInformation();
}

std::string ConsentInformation::getConsentStatus() {
    return UMP::service()->_getConsentStatus();
}

std::string ConsentInformation::getPrivacyOptionsRequirementStatus() {
    return UMP::service()->_getPrivacyOptionsRequirementStatus();
}

bool ConsentInformation::canRequestAds() {
    return UMP::service()->_canRequestAds();
}

bool ConsentInformation::isConsentFormAvailable() {
    return UMP::service()->_isConsentFormAvailable();
}

void ConsentInformation::requestConsentInfoUpdate(const ConsentRequestParameters& parameters) {
    UMP::service()->_requestConsentInfoUpdate(toJson(parameters));
}

void ConsentInformation::reset() {
    UMP::service()->_reset();
}

std::string ConsentInformation::toJson(const ConsentRequestParameters& p) {
    // Ordered as the platform documents them.
    nlohmann::ordered_json json;
    json["tagForUnderAgeOfConsent"] = p.tagForUnderAgeOfConsent;
    if (p.adMobAppId) json["adMobAppId"] = *p.adMobAppId;
    if (p.consentDebugSettings) {
        const ConsentDebugSettings& d = *p.consentDebugSettings;
        nlohmann::ordered_json settings = nlohmann::ordered_json::object();
        if (!d.testDeviceHashedIds.empty()) settings["testDeviceHashedIds"] = d.testDeviceHashedIds;
        if (d.debugGeography != ConsentDebugSettings::NOT_SET)
            settings["debugGeography"] = d.debugGeography;
        json["consentDebugSettings"] = settings;
    }
    return json.dump();
}
