#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Event.h"
#include "services/korvell/ump/ConsentForm/ConsentForm.h"
#include "services/korvell/ump/FormError.h"

// The answer of a form load: the loaded form, or the error.
class ConsentFormLoadEvent : public rt::Event {
  public:
    static inline const std::string CONSENT_FORM_LOAD_SUCCESS = "consent_form_load_success";
    static inline const std::string CONSENT_FORM_LOAD_FAILURE = "consent_form_load_failure";

    explicit ConsentFormLoadEvent(std::string type, std::shared_ptr<ConsentForm> form = nullptr,
                                  std::optional<FormError> error = {})
        : rt::Event(std::move(type)), consentForm(std::move(form)), error(std::move(error)) {}

    // A load failure made by the wrapper itself.
    static ConsentFormLoadEvent createErrorEvent(const std::string& message) {
        return ConsentFormLoadEvent(CONSENT_FORM_LOAD_FAILURE, nullptr, FormError(message));
    }

    std::shared_ptr<ConsentForm> consentForm;
    std::optional<FormError> error;
};
