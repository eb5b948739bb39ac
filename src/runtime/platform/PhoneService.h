#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Event.h"
#include "runtime/display/EventDispatcher.h"

namespace rt {

// A service of the phone's own system. No phone lies under this runtime, so each kind of
// service answers as an absent one (unsupported; a request is answered as refused) unless a
// device side is installed in its place, which is what tests do to run the phone paths. Its
// events reach listeners between frames, in the order they were sent, as a device's do.
class PhoneService : public EventDispatcher {
  protected:
    // Runs fn between frames, after the current dispatch, as a device's answer comes.
    void later(std::function<void()> fn);
    // Dispatches the event on this service between frames.
    void dispatchLater(std::shared_ptr<Event> event);

    Lifetime life_;
};

// The one installed device side of a service kind T, else the absent one.
template <class T>
class InstalledService {
  public:
    static T& get() { return slot() ? *slot() : absent(); }
    static void install(std::shared_ptr<T> service) { slot() = std::move(service); }
    static void uninstall() { slot().reset(); }

  private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> installed;
        return installed;
    }
    static T& absent() {
        static T none;
        return none;
    }
};

}  // namespace rt
