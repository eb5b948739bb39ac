#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/platform/PhoneService.h"

namespace rt {

// What the tracking service reports: a change of the authorisation status, and the answer of
// an advertising-identifier fetch (the identifier and whether the user limits ad tracking, or
// an error).
class TrackingEvent : public Event {
  public:
    static inline const std::string STATUS_CHANGED = "tracking.statusChanged";
    static inline const std::string ID_COMPLETE = "tracking.advertisingIdComplete";
    static inline const std::string ID_ERROR = "tracking.advertisingIdError";
    explicit TrackingEvent(std::string type) : Event(std::move(type)) {}
    std::string status;
    std::string advertisingId;
    bool isLimitAdTrackingEnabled = false;
    std::string error;
};

// The phone's tracking authorisation with its advertising identifier. Absent (unless a device
// side is installed): unsupported, its status "unsupported", a request answered with that
// status and a fetch answered with an error, each between frames.
class TrackingService : public PhoneService {
  public:
    static inline const std::string NOT_DETERMINED = "not_determined";
    static inline const std::string RESTRICTED = "restricted";
    static inline const std::string DENIED = "denied";
    static inline const std::string AUTHORIZED = "authorized";
    static inline const std::string UNSUPPORTED = "unsupported";

    static TrackingService& service() { return InstalledService<TrackingService>::get(); }

    virtual bool isSupported() const { return false; }
    // The service package's version; "" when there is none.
    virtual std::string version() const { return ""; }
    virtual std::string authorisationStatus() const { return UNSUPPORTED; }
    // Asks the player while the question is open; the answer is the status then.
    virtual void requestAuthorisation(std::function<void(const std::string& status)> answer);
    // Answered by ID_COMPLETE or ID_ERROR.
    virtual void getAdvertisingId();
};

}  // namespace rt
