#pragma once

#include <string>

#include "runtime/display/Event.h"

namespace rt {

// The status code of an answer, dispatched by a URLLoader before its complete event.
class HTTPStatusEvent : public Event {
  public:
    static inline const std::string HTTP_STATUS = "httpStatus";
    HTTPStatusEvent(int status, std::string responseURL)
        : Event(HTTP_STATUS), status(status), responseURL(std::move(responseURL)) {}
    int status;
    std::string responseURL;

    std::string toString() const {
        return "[HTTPStatusEvent type=\"httpStatus\" status=" + std::to_string(status) +
               " responseURL=\"" + responseURL + "\"]";
    }
};

}  // namespace rt
