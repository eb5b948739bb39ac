#pragma once

#include <optional>
#include <string>

#include "runtime/display/Event.h"
#include "services/korvell/ump/FormError.h"

// The answer of a consent refresh: success, or failure with its error.
class ConsentInformationEvent : public rt::Event {
  public:
    static inline const std::string CONSENT_INFO_UPDATE_SUCCESS = "consent_info_update_success";
    static inline const std::string CONSENT_INFO_UPDATE_FAILURE = "consent_info_update_failure";

    explicit ConsentInformationEvent(std::string type, std::optional<FormError> error = {})
        : rt::Event(std::move(type)), error(std::move(error)) {}

    std::optional<FormError> error;
};
