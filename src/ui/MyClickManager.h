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

    explicit MyClickManager(double commonDownMeido = 0);

    // With an owner, the callback is dropped once the owner is gone (the target always is).
    void addEventListener(rt::DisplayObject* target, Callback callback, rt::LifeToken owner = {});
    // The target's pressed lightness; this build draws no pressed tint.
    void setDownMeido(rt::DisplayObject* target, double meido) {}
    // Drops the entries of every target inside the container (itself included).
    void removeEventListenerAll(rt::DisplayObject* container);
    // Stops every drag poll.
    void moveTimerStopAll() {}

    double commonDownMeido;

  private:
    struct Entry {
        std::weak_ptr<rt::DisplayObject> target;
        rt::ListenerId id;
    };
    std::vector<Entry> entries_;
};
