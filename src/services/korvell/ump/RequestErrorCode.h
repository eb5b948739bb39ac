/*
 * Names the error numbers of a consent refresh; errorOf picks this table only for a refresh on
 * iOS. An unlisted number such as 9 is logged and returned as "9".
 */
#pragma once

#include <string>

#include "services/korvell/ump/UMPValue.h"

// The code text of a failed consent refresh on iOS.
class RequestErrorCode {
  public:
    static inline const std::string INTERNAL = "internal";
    static inline const std::string INVALID_APP_ID = "invalid_app_id";
    static inline const std::string NETWORK = "network";
    static inline const std::string MISCONFIGURATION = "misconfiguration";

    static std::string convert(long long value) {
        return ump_value::convertOrNumber(
            "RequestErrorCode",
            {{1, "internal"}, {2, "invalid_app_id"}, {3, "network"}, {4, "misconfiguration"}},
            value);
    }
};
