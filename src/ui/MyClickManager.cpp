/*
 * Maps display objects to MyClick entries by address, through a linear search, and turns each
 * registration into listeners and a filled slot on the matching entry. Click, press and
 * press-and-release go through addPressable, the other kinds through freeSlot; both ignore a
 * registration that clashes with an earlier one, so replacing a callback means removing it first.
 * Registrations and keys create a missing entry, while lightness and the click flag reach only an
 * existing one. Removal takes an entry out of the list before detaching its listeners, and holds
 * it alive meanwhile.
 */
#include "ui/MyClickManager.h"

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/loop/Runtime.h"
#include "ui/GameServices.h"
#include "ui/IFScene.h"

MyClickManager::MyClickManager(double commonDownMeido) : commonDownMeido(commonDownMeido) {}

bool MyClickManager::neverTinted(const rt::DisplayObject& target) {
    // IFScene is not a base of DisplayObject, so this is a cross-cast: it finds display objects
    // that also implement the scene contract.
    return dynamic_cast<const GameServices*>(&target) || dynamic_cast<const IFScene*>(&target);
}

MyClick* MyClickManager::find(const rt::DisplayObject* target) const {
    // Without this test a null target would match the first entry whose object is gone, since
    // target() is null there too.
    if (!target) return nullptr;
    for (const auto& c : myClickArr)
        if (c->target() == target) return c.get();
    return nullptr;
}

bool MyClickManager::hitCheck(rt::DisplayObject* target) const {
    return find(target) != nullptr;
}

MyClick& MyClickManager::entryFor(rt::DisplayObject& target) {
    if (MyClick* c = find(&target)) return *c;
    // Entries of objects that no longer exist can match nothing; let them go here.
    std::erase_if(myClickArr, [](const auto& c) { return c->obj.expired(); });
    auto c = std::make_shared<MyClick>(target);
    if (neverTinted(target)) c->meido_change_ng = true;
    // Entries live on the heap, so references handed out stay valid when the vector grows.
    myClickArr.push_back(c);
    return *c;
}

MyClick* MyClickManager::addPressable(rt::DisplayObject* target) {
    if (!target) return nullptr;
    MyClick& c = entryFor(*target);
    // Click, press and press-and-release exclude one another: the first one stays. The common
    // lightness is set either way.
    c.meido = commonDownMeido;
    // Null tells the caller to leave the slots alone, though the entry itself now exists.
    if (c.func1Flg || c.func2Flg) return nullptr;
    c.listenPress();
    c.listenReleasePressed();
    c.listenRollOut();
    return &c;
}

void MyClickManager::addEventListener(rt::DisplayObject* target, Callback fn, rt::LifeToken owner) {
    if (MyClick* c = addPressable(target)) {
        c->setCallback(MyClick::RELEASE, std::move(fn), owner);
        // Keeps the entry silent on the press itself; only the release is reported.
        c->setPressCallbacksOn(false);
    }
}

void MyClickManager::addEventListenerDown(rt::DisplayObject* target, Callback fn,
                                          rt::LifeToken owner) {
    if (MyClick* c = addPressable(target)) {
        c->setCallback(MyClick::PRESS, std::move(fn), owner);
        c->setPressCallbacksOn(true);
    }
}

void MyClickManager::addEventListenerDownUp(rt::DisplayObject* target, Callback down, Callback up,
                                            rt::LifeToken owner) {
    if (MyClick* c = addPressable(target)) {
        c->setCallback(MyClick::PRESS, std::move(down), owner);
        // addPressable attached the release handler that needs a prior press, so up runs only for
        // a press that began on this target and did not roll out.
        c->setCallback(MyClick::RELEASE, std::move(up), owner);
        c->setPressCallbacksOn(true);
    }
}

void MyClickManager::addEventListener2(rt::DisplayObject* target, Callback fn,
                                       rt::LifeToken owner) {
    if (!target) return;
    addEventListener(target, std::move(fn), owner);
    // find cannot be null here: addPressable creates the entry even when it refuses the callback.
    // Two-frame mode is thus switched on in either case.
    find(target)->setTwoFrameMode(true);
}

MyClick* MyClickManager::freeSlot(rt::DisplayObject* target, MyClick::Slot slot) {
    if (!target) return nullptr;
    MyClick& c = entryFor(*target);
    // A null return for a live target means the slot is taken, and the earlier callback stays.
    return c.hasCallback(slot) ? nullptr : &c;
}

void MyClickManager::addEventListenerUP(rt::DisplayObject* target, Callback fn,
                                        rt::LifeToken owner) {
    if (MyClick* c = freeSlot(target, MyClick::RELEASE)) {
        // Unlike a click, this release needs no press on the target first.
        c->listenReleaseAny();
        c->listenRollOut();
        c->setCallback(MyClick::RELEASE, std::move(fn), owner);
    }
}

void MyClickManager::addEventListenerMove(rt::DisplayObject* target, Callback fn,
                                          rt::LifeToken owner) {
    if (MyClick* c = freeSlot(target, MyClick::DRAG)) {
        c->listenPress();
        c->listenReleasePressed();
        c->listenRollOut();
        c->setCallback(MyClick::DRAG, std::move(fn), owner);
        // This only prepares the sprite. onPress starts the poll, once it finds the drag slot
        // filled.
        c->makePoll();
        // A dragged object is never tinted.
        c->meido_change_ng = true;
    }
}

void MyClickManager::addEventListenerOut(rt::DisplayObject* target, Callback fn,
                                         rt::LifeToken owner) {
    if (MyClick* c = freeSlot(target, MyClick::ROLL_OUT)) {
        c->listenRollOut();
        c->setCallback(MyClick::ROLL_OUT, std::move(fn), owner);
    }
}

void MyClickManager::addEventListenerOver(rt::DisplayObject* target, Callback fn,
                                          rt::LifeToken owner) {
    if (MyClick* c = freeSlot(target, MyClick::ROLL_OVER)) {
        c->listenRollOver();
        c->setCallback(MyClick::ROLL_OVER, std::move(fn), owner);
    }
}

void MyClickManager::setDownMeido(rt::DisplayObject* target, double meido) {
    // Call this after registering, because addPressable sets the entry back to the common
    // lightness. It shows at the next press.
    if (MyClick* c = find(target)) c->meido = meido;
}

void MyClickManager::setDefaultMeido(rt::DisplayObject* target, double meido) {
    if (MyClick* c = find(target)) {
        c->defMeido = meido;
        // Applied at once, and again whenever a press ends.
        c->applyMeido(meido);
    }
}

void MyClickManager::setKey(rt::DisplayObject* target, int key) {
    // Creates the entry if needed, so a key can be set before any callback is registered.
    if (target) entryFor(*target).key = key;
}

void MyClickManager::setKeySUB(rt::DisplayObject* target, int key) {
    if (target) entryFor(*target).key_sub = key;
}

const rt::DisplayObject* MyClickManager::originOf(const rt::Event& e) {
    // The origin may be a child of the registered target. Its own entry is then the one looked up,
    // not that of the target, and a child without one yields key 0.
    if (const auto* me = dynamic_cast<const rt::MouseEvent*>(&e); me && me->origin)
        return me->origin.get();
    return dynamic_cast<const rt::DisplayObject*>(e.target);
}

int MyClickManager::getKey(const rt::Event& e) const {
    const MyClick* c = find(originOf(e));
    return c ? c->key : 0;
}

int MyClickManager::getKeySUB(const rt::Event& e) const {
    const MyClick* c = find(originOf(e));
    return c ? c->key_sub : 0;
}

void MyClickManager::setClickFlg(rt::DisplayObject* target, bool flg) {
    if (MyClick* c = find(target)) c->clickFlg = flg;
}

std::optional<bool> MyClickManager::getClickFlg(rt::DisplayObject* target) const {
    if (const MyClick* c = find(target)) return c->clickFlg;
    // Keeps "no entry" apart from an entry whose clicks are switched off.
    return std::nullopt;
}

void MyClickManager::removeEventListener(rt::DisplayObject* target) {
    auto it = std::find_if(myClickArr.begin(), myClickArr.end(),
                           [&](const auto& c) { return target && c->target() == target; });
    if (it == myClickArr.end()) return;
    // The erase drops the list's ownership, and this pointer keeps the entry alive until its
    // listeners are detached.
    auto keep = *it;
    myClickArr.erase(it);
    keep->removeCallbacks();
}

void MyClickManager::removeEventListenerAll(rt::DisplayObject* container) {
    if (!container) return;
    if (MyClick* own = find(container)) own->removeCallbacks();
    // Entries are gathered first and cleaned up after the erase, so the list is not being
    // rearranged while callbacks and their captures are destroyed.
    std::vector<std::shared_ptr<MyClick>> dropped;
    std::erase_if(myClickArr, [&](const auto& c) {
        rt::DisplayObject* t = c->target();
        // The container is excluded by name because its entry must stay listed, with its key and
        // lightness.
        const bool inside = t && t != container && container->isAncestorOf(t);
        if (inside) dropped.push_back(c);
        return inside;
    });
    for (auto& c : dropped) c->removeCallbacks();
}

void MyClickManager::moveTimerStopAll() {
    // Callbacks and sprites stay, so the next press on a drag target starts its poll again.
    for (auto& c : myClickArr) c->stopPoll();
}

bool MyClickManager::downCancel(rt::DisplayObject* target) {
    MyClick* c = find(target);
    return c && c->cancelPress();
}

bool MyClickManager::is_down(rt::DisplayObject* target) const {
    const MyClick* c = find(target);
    if (!c || c->down_flg == 0) return false;
    const rt::Stage& st = rt::Runtime::get().stage();
    // target is not null here, since find returns no entry for null.
    return target->hitTestPoint(st.mouseX, st.mouseY);
}

rt::DisplayObject* MyClickManager::searchUpErrorMC() const {
    const rt::Stage& st = rt::Runtime::get().stage();
    for (const auto& c : myClickArr) {
        rt::DisplayObject* t = c->target();
        // A press that ended with a release, a roll-out or a cancel has down_flg 0 and is passed
        // over.
        if (t && c->down_flg == 1 && !t->hitTestPoint(st.mouseX, st.mouseY)) return t;
    }
    return nullptr;
}
