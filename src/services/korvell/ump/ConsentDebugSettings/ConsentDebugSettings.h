#pragma once

#include <string>
#include <vector>

#include "services/korvell/ump/UMPValue.h"

// The debug geography of a consent refresh.
class DebugGeography {
  public:
    static inline const std::string DISABLED = "disabled";
    static inline const std::string EEA = "eea";
    static inline const std::string NOT_EEA = "not_eea";

    static std::string convert(long long value) {
        return ump_value::convertOrNumber("DebugGeography",
                                          {{0, "disabled"}, {1, "eea"}, {2, "not_eea"}}, value);
    }
};

// Debug settings of a consent refresh: a forced geography and the hashed ids of test devices.
class ConsentDebugSettings {
  public:
    static constexpr int NOT_SET = -1;
    int debugGeography = NOT_SET;
    std::vector<std::string> testDeviceHashedIds;
};

class ConsentDebugSettingsBuilder {
  public:
    ConsentDebugSettingsBuilder& addTestDeviceHashedId(const std::string& id) {
        settings_.testDeviceHashedIds.push_back(id);
        return *this;
    }
    // "disabled", "eea" or "not_eea"; any other text leaves the value as it was.
    ConsentDebugSettingsBuilder& setDebugGeography(const std::string& geography) {
        if (geography == DebugGeography::DISABLED) settings_.debugGeography = 0;
        if (geography == DebugGeography::EEA) settings_.debugGeography = 1;
        if (geography == DebugGeography::NOT_EEA) settings_.debugGeography = 2;
        return *this;
    }
    ConsentDebugSettings& build() { return settings_; }

  private:
    ConsentDebugSettings settings_;
};
