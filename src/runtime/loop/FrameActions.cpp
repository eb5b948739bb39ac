/*
 * Runs deferred actions one by one from the front of the queue, including those added meanwhile.
 */
#include "runtime/loop/FrameActions.h"

namespace rt {

void FrameActionQueue::drain() {
    while (!running() && !deferred_.empty()) {
        auto next = std::move(deferred_.front());
        deferred_.pop_front();
        next();
    }
}

void FrameActionQueue::clear() {
    deferred_.clear();
    depth_ = 0;
}

}  // namespace rt
