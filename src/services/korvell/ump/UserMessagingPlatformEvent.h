#pragma once

#include <string>

// The event type names that the consent platform itself defines.
class UserMessagingPlatformEvent {
  public:
    static inline const std::string CONSENT_FORM_DISMISSED = "consent_form_dismissed";
};
