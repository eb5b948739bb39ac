/*
 * Keeps listeners per event type and runs them in registration order. Ids, not references, carry
 * through a dispatch: the pass first collects the matching ids, then looks each one up again just
 * before calling it, so handlers may add or remove listeners freely. Entries whose owner has gone
 * are erased when their turn comes.
 */
#include "runtime/display/EventDispatcher.h"

#include <algorithm>

namespace rt {

// One counter serves all dispatchers, so an id is not reused on another object; counting starts at
// 1.
ListenerId EventDispatcher::nextId() {
    static ListenerId next = 1;
    return next++;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn, bool useCapture,
                                             LifeToken owner) {
    ListenerId id = nextId();
    // Recorded at registration because a token that was never set also reports expired() later,
    // and ownerless listeners must keep running.
    bool hasOwner = !isNoOwner(owner);
    listeners_[type].push_back({id, std::move(fn), useCapture, hasOwner, std::move(owner)});
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& v = it->second;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; }),
            v.end());
}

void EventDispatcher::removeAllEventListeners(const std::string& type) {
    listeners_.erase(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    // Removing by id can leave an empty list under the type, so finding the key is not enough.
    return it != listeners_.end() && !it->second.empty();
}

bool EventDispatcher::dispatchEvent(Event& e) {
    e.target = this;
    e.eventPhase = Event::AT_TARGET;
    invokeListeners(e, false);
    return !e.isDefaultPrevented();
}

void EventDispatcher::invokeListeners(Event& e, bool capture) {
    auto it = listeners_.find(e.type);
    if (it == listeners_.end()) return;
    // A snapshot: listeners added during the dispatch wait for the next one; removed ones
    // are skipped when their turn comes.
    std::vector<ListenerId> ids;
    for (auto& en : it->second)
        if (en.capture == capture) ids.push_back(en.id);
    e.currentTarget = this;
    for (ListenerId id : ids) {
        // The previous listener may have erased the type or made the vector reallocate, so nothing
        // found earlier is reused.
        auto lit = listeners_.find(e.type);
        if (lit == listeners_.end()) return;
        auto& v = lit->second;
        auto en = std::find_if(v.begin(), v.end(), [id](const Entry& x) { return x.id == id; });
        if (en == v.end()) continue;
        if (en->hasOwner && en->owner.expired()) {
            v.erase(en);
            continue;
        }
        Listener fn = en->fn;  // the listener may remove itself while it runs
        // Locks the owner for the length of the call, even if the handler drops the last other
        // reference; null for ownerless entries.
        auto keep = en->owner.lock();
        fn(e);
        if (e.immediateStopped()) return;
    }
}

// Matches by id alone: the capture flag is not checked and eventPhase stays as the caller set it.
bool EventDispatcher::invokeOne(const std::string& type, ListenerId id, Event& e) {
    auto lit = listeners_.find(type);
    if (lit == listeners_.end()) return false;
    auto& v = lit->second;
    auto en = std::find_if(v.begin(), v.end(), [id](const Entry& x) { return x.id == id; });
    if (en == v.end()) return false;
    if (en->hasOwner && en->owner.expired()) {
        v.erase(en);
        return false;
    }
    Listener fn = en->fn;
    auto keep = en->owner.lock();
    e.target = e.currentTarget = this;
    fn(e);
    return true;
}

}  // namespace rt
