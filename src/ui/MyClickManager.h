#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Event.h"

// The registry of touch targets: a click on a target reaches its callback 1 ms later, never
// inside the pointer dispatch, and never once the target is gone.
class MyClickManager {
  public:
    using Callback = std::function<void(rt::MouseEvent&)>;

    explicit MyClickManager(double defaultLightness = -0.3);

    void addEventListener(rt::DisplayObject* target, Callback callback);
    // Drops the entries of every target inside the container (itself included).
    void removeEventListenerAll(rt::DisplayObject* container);
    // Stops every drag poll.
    void moveTimerStopAll() {}

    double defaultLightness;

  private:
    struct Entry {
        std::weak_ptr<rt::DisplayObject> target;
        rt::ListenerId id;
    };
    std::vector<Entry> entries_;
};
