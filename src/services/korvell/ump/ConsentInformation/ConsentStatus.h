/*
 * Gives the native side's consent status number its text, with the table built for the running
 * platform at each call. The literals in the table repeat the constants above them, so a text has
 * to be changed in both places.
 */
#pragma once

#include <string>

#include "services/korvell/ump/UMPValue.h"
#include "util/Device.h"

// The consent status texts. Android numbers "required" and "not required" the other way
// round from iOS.
class ConsentStatus {
  public:
    static inline const std::string UNKNOWN = "unknown";
    static inline const std::string REQUIRED = "required";
    static inline const std::string NOT_REQUIRED = "not_required";
    static inline const std::string OBTAINED = "obtained";

    // On Android 1 gives "not_required", elsewhere "required"; 7 is in neither table, so it is
    // logged and gives "unknown".
    static std::string convert(long long value) {
        const bool android = Device::isAndroid();
        return ump_value::convert("ConsentStatus",
                                  {{0, "unknown"},
                                   {1, android ? "not_required" : "required"},
                                   {2, android ? "required" : "not_required"},
                                   {3, "obtained"}},
                                  value, UNKNOWN);
    }
};
