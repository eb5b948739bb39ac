#pragma once

#include <string>

// An error of the consent platform, fixed at creation: the platform's own error number, the
// code text mapped from it and the message. Errors the wrapper makes itself carry -1 and an
// empty code text.
class FormError {
  public:
    FormError(long long originalErrorCode, std::string errorCode, std::string message)
        : originalErrorCode_(originalErrorCode),
          errorCode_(std::move(errorCode)),
          message_(std::move(message)) {}
    explicit FormError(std::string message) : FormError(-1, "", std::move(message)) {}

    long long getOriginalErrorCode() const { return originalErrorCode_; }
    const std::string& getErrorCode() const { return errorCode_; }
    const std::string& getMessage() const { return message_; }

  private:
    long long originalErrorCode_;
    std::string errorCode_;
    std::string message_;
};
