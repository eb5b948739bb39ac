/*
 * Answers tracking requests on behalf of an absent service, going through the between-frames queue
 * so that callers get their answer after their call has returned.
 */
#include "runtime/platform/TrackingService.h"

namespace rt {

void TrackingService::requestAuthorisation(std::function<void(const std::string&)> answer) {
    const std::string status = authorisationStatus();
    later([answer, status] { answer(status); });
}

void TrackingService::getAdvertisingId() {
    auto e = std::make_shared<TrackingEvent>(TrackingEvent::ID_ERROR);
    e->error = "the tracking service is not available";
    dispatchLater(e);
}

}  // namespace rt
