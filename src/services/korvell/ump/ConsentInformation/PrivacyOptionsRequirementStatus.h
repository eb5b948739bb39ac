/*
 * Reduces the platform's answer about privacy options, text or number, to one of three lower-case
 * texts; whatever fits neither form ends as "unknown" with a warning.
 */
#pragma once

#include <string>

#include "runtime/platform/ExtensionContext.h"
#include "services/korvell/ump/UMPValue.h"

// Whether the privacy options must be offered. The platform answers with a number or with
// its upper-case name; both are accepted, nothing else.
class PrivacyOptionsRequirementStatus {
  public:
    static inline const std::string UNKNOWN = "unknown";
    static inline const std::string NOT_REQUIRED = "not_required";
    static inline const std::string REQUIRED = "required";

    static std::string convert(const rt::ExtensionValue& value) {
        // Every path in this branch returns, so a text never reaches the number conversion below.
        // The comparison is exact: "REQUIRED" is taken, "required" is warned about and gives
        // "unknown".
        if (auto* name = std::get_if<std::string>(&value)) {
            if (*name == "UNKNOWN") return UNKNOWN;
            if (*name == "NOT_REQUIRED") return NOT_REQUIRED;
            if (*name == "REQUIRED") return REQUIRED;
            UMPLog::warning("PrivacyOptionsRequirementStatus.convert() @ Unsupported value => " +
                            *name);
            return UNKNOWN;
        }
        auto number = rt::extensionNumber(value);
        // Neither text nor number: there is no value to print, so the warning ends after the
        // arrow.
        if (!number) {
            UMPLog::warning("PrivacyOptionsRequirementStatus.convert() @ Unsupported value => ");
            return UNKNOWN;
        }
        return ump_value::convert("PrivacyOptionsRequirementStatus",
                                  {{0, "unknown"}, {1, "not_required"}, {2, "required"}}, *number,
                                  UNKNOWN);
    }
};
