#include "runtime/platform/PhoneService.h"

#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"

namespace rt {

void PhoneService::later(std::function<void()> fn) {
    // Tasks due at the same time run in posting order, so answers keep the order they were sent.
    Runtime::get().scheduler().post(Clock::nowMs(), std::move(fn), life_.token());
}

void PhoneService::dispatchLater(std::shared_ptr<Event> event) {
    later([this, event] { dispatchEvent(*event); });
}

}  // namespace rt
