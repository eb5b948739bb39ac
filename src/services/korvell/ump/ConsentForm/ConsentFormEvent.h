#pragma once

#include <optional>
#include <string>

#include "runtime/display/Event.h"
#include "services/korvell/ump/FormError.h"
#include "services/korvell/ump/UserMessagingPlatformEvent.h"

// A consent form went away: dismissed by the player, or ended by an error.
class ConsentFormEvent : public rt::Event {
  public:
    static inline const std::string CONSENT_FORM_DISMISSED =
        UserMessagingPlatformEvent::CONSENT_FORM_DISMISSED;

    explicit ConsentFormEvent(std::string type, std::optional<FormError> error = {})
        : rt::Event(std::move(type)), error(std::move(error)) {}

    // A dismissal made by the wrapper itself, carrying its error.
    static ConsentFormEvent createErrorEvent(const std::string& message) {
        return ConsentFormEvent(CONSENT_FORM_DISMISSED, FormError(message));
    }

    std::optional<FormError> error;
};
