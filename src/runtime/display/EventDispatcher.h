#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Event.h"

namespace rt {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// A weak token of an owner's life. Listeners and deferred calls registered with an owner's
// token are dropped once the owner is gone, so a late call never reaches a released object.
using LifeToken = std::weak_ptr<const void>;

// True for a default-constructed token (no owner given).
inline bool isNoOwner(const LifeToken& t) {
    LifeToken empty;
    return !t.owner_before(empty) && !empty.owner_before(t);
}

// Gives a plain (non-display) object a life token: hold one as a member.
class Lifetime {
  public:
    Lifetime() : alive_(std::make_shared<int>(0)) {}
    Lifetime(const Lifetime&) : alive_(std::make_shared<int>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    LifeToken token() const { return alive_; }

  private:
    std::shared_ptr<int> alive_;
};

class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Listeners of one type run in registration order. A listener given an owner token is
    // skipped (and forgotten) once its owner is gone.
    virtual ListenerId addEventListener(const std::string& type, Listener fn,
                                        bool useCapture = false, LifeToken owner = {});
    virtual void removeEventListener(const std::string& type, ListenerId id);
    void removeAllEventListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;

    // Dispatches at this object only (no display-list propagation): target phase.
    virtual bool dispatchEvent(Event& e);

    // Runs this object's listeners for the event's current phase.
    void invokeListeners(Event& e, bool capture);
    // Runs one listener (false when it is gone or its owner is).
    bool invokeOne(const std::string& type, ListenerId id, Event& e);

  protected:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool capture;
        bool hasOwner;
        LifeToken owner;
    };
    std::map<std::string, std::vector<Entry>> listeners_;
    static ListenerId nextId();
};

}  // namespace rt
