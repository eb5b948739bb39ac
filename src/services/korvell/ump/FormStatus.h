#pragma once

#include <string>

#include "services/korvell/ump/UMPValue.h"

// Whether a consent form can be shown (iOS reports it as a number).
class FormStatus {
  public:
    static inline const std::string UNKNOWN = "unknown";
    static inline const std::string AVAILABLE = "available";
    static inline const std::string UNAVAILABLE = "unavailable";

    static std::string convert(long long value) {
        return ump_value::convertOrNumber(
            "FormStatus", {{0, "unknown"}, {1, "available"}, {2, "unavailable"}}, value);
    }
};
