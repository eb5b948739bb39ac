#include "ui/MyClickManager.h"

#include <algorithm>

#include "runtime/display/Container.h"
#include "runtime/loop/Scheduler.h"

MyClickManager::MyClickManager(double commonDownMeido) : commonDownMeido(commonDownMeido) {}

void MyClickManager::addEventListener(rt::DisplayObject* target, Callback callback,
                                      rt::LifeToken callOwner) {
    if (!target) return;
    auto cb = std::make_shared<Callback>(std::move(callback));
    rt::LifeToken owner = target->token();
    const bool hasCallOwner = !rt::isNoOwner(callOwner);
    rt::ListenerId id = target->addEventListener(
        rt::MouseEvent::CLICK,
        [cb, owner, hasCallOwner, callOwner](rt::Event& e) {
            // The copy keeps the event's positions; the call is dropped once the target goes.
            auto copy = std::make_shared<rt::MouseEvent>(static_cast<rt::MouseEvent&>(e));
            rt::callLater(
                1,
                [cb, copy, hasCallOwner, callOwner] {
                    if (hasCallOwner && callOwner.expired()) return;
                    (*cb)(*copy);
                },
                owner);
        },
        false, owner);
    entries_.push_back({target->weak_from_this(), id});
}

void MyClickManager::removeEventListenerAll(rt::DisplayObject* container) {
    auto* box = dynamic_cast<rt::Container*>(container);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& en) {
                                      auto t = en.target.lock();
                                      if (!t) return true;
                                      if (t.get() != container && !(box && box->contains(t.get())))
                                          return false;
                                      t->removeEventListener(rt::MouseEvent::CLICK, en.id);
                                      return true;
                                  }),
                   entries_.end());
}
