#pragma once

#include <string>

#include "runtime/display/Event.h"

namespace rt {

// A web view's navigation: "locationChanging" before it (cancellable with preventDefault,
// which keeps the view on its page), "locationChange" once the view shows the new URL.
class LocationChangeEvent : public Event {
  public:
    static inline const std::string LOCATION_CHANGE = "locationChange";
    static inline const std::string LOCATION_CHANGING = "locationChanging";
    LocationChangeEvent(std::string type, std::string location)
        : Event(type, false, type == LOCATION_CHANGING), location(std::move(location)) {}
    std::string location;
};

}  // namespace rt
