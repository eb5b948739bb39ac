/*
 * Finds the text of an error number in a table chosen by platform at each call. A number missing
 * from the table is not lost: it is logged and comes back as its own decimal text.
 */
#pragma once

#include <string>

#include "services/korvell/ump/UMPValue.h"
#include "util/Device.h"

// The code text of a form error on every platform, and of a failed consent refresh off iOS.
// The two phone systems number their errors apart; other platforms have no numbers.
class FormErrorCode {
  public:
    static inline const std::string INTERNAL_ERROR = "internal_error";
    static inline const std::string INTERNET_ERROR = "internet_error";
    static inline const std::string INVALID_OPERATION = "invalid_operation";
    static inline const std::string TIMEOUT = "timeout";
    static inline const std::string ALREADY_USED = "already_used";
    static inline const std::string UNAVAILABLE = "unavailable";
    static inline const std::string INVALID_VIEW_CONTROLLER = "invalid_view_controller";

    // The platform has to be known before the number means anything: 4 is "timeout" on Android,
    // while the iOS table starts at 5, so there 4 comes back as "4" and the timeout is 8.
    static std::string convert(long long value) {
        if (Device::isAndroid())
            return ump_value::convertOrNumber("FormErrorCode",
                                              {{1, "internal_error"},
                                               {2, "internet_error"},
                                               {3, "invalid_operation"},
                                               {4, "timeout"}},
                                              value);
        if (Device::isIos())
            return ump_value::convertOrNumber("FormErrorCode",
                                              {{5, "internal_error"},
                                               {6, "already_used"},
                                               {7, "unavailable"},
                                               {8, "timeout"},
                                               {9, "invalid_view_controller"}},
                                              value);
        // The empty table matches nothing, so each number that gets here is logged and returned as
        // text, -1 as "-1".
        return ump_value::convertOrNumber("FormErrorCode", {}, value);
    }
};
