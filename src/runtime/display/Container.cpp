/*
 * Keeps the ordered child list and each child's parent pointer in step, and tells subtrees when
 * they join or leave the stage. Additions pass through addChildAt and removals through detachAt,
 * which also reports removals by code to a clip whose timeline placed the child. Reordering sends
 * no events.
 */
#include "runtime/display/Container.h"

#include <algorithm>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {
// Tells a subtree it joined or left the stage; only objects that listen pay for it.
void notifyStage(DisplayObject& o, const std::string& type) {
    if (o.hasEventListener(type)) {
        Event e(type);
        // The base class's dispatch is called directly, so the event reaches this object alone,
        // with no capture or bubbling through its parents.
        o.EventDispatcher::dispatchEvent(e);
    }
    if (auto* c = dynamic_cast<Container*>(&o)) {
        // A copy, since a listener may change the child list during the walk.
        auto kids = c->children();
        for (auto& ch : kids) notifyStage(*ch, type);
    }
}
}  // namespace

// A child held elsewhere outlives its container and must not keep a pointer to it.
Container::~Container() {
    for (auto& ch : children_)
        if (ch->parent() == this) ch->setParent(nullptr);
}

DisplayObject* Container::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject* Container::addChildAt(DisplayObjectPtr child, int index) {
    // Adding an ancestor to its own descendant would close a loop in the parent chain, and the
    // walks up that chain would not end.
    if (!child || child.get() == this || child->isAncestorOf(this)) return nullptr;
    if (Container* old = child->parent()) {
        int oi = old->getChildIndex(child.get());
        bool same = old == this;
        old->detachAt(oi, false);
        // Taking the child out shifts the later ones down. Moving B to index 3 in A, B, C, D
        // inserts at 2 and gives A, C, B, D, so B still lands before the child that stood at 3.
        if (same && oi < index) --index;
    }
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->setParent(this);
    if (child->hasEventListener(Event::ADDED)) {
        Event e(Event::ADDED, true);
        child->dispatchEvent(e);
    }
    if (stage()) notifyStage(*child, Event::ADDED_TO_STAGE);
    return child.get();
}

DisplayObjectPtr Container::detachAt(int index, bool byTimeline) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = children_[index];
    // Sent while the child is still attached, so that the event can bubble through its parents.
    if (child->hasEventListener(Event::REMOVED)) {
        Event e(Event::REMOVED, true);
        child->dispatchEvent(e);
    }
    bool onStage = stage() != nullptr;
    // The handler may have moved it.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return child;
    children_.erase(it);
    child->setParent(nullptr);
    if (onStage) notifyStage(*child, Event::REMOVED_FROM_STAGE);
    if (!byTimeline && child->timelineOwner() == this) {
        if (auto* clip = dynamic_cast<Clip*>(this))
            clip->timelineChildRemovedByCode(child->timelineSlot());
    }
    return child;
}

DisplayObjectPtr Container::removeChild(DisplayObject* child) {
    return detachAt(getChildIndex(child), false);
}

void Container::removeChildren() {
    while (numChildren() > 0) detachAt(numChildren() - 1, false);
}

DisplayObject* Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

DisplayObjectPtr Container::childPtrAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObject* Container::getChildByName(const std::string& name) const {
    for (auto& ch : children_)
        if (ch->name() == name) return ch.get();
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void Container::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    // The index is the child's final place: moving A to 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    DisplayObjectPtr keep = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
}

void Container::swapChildren(DisplayObject* a, DisplayObject* b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void Container::swapChildrenAt(int i, int j) {
    // getChildIndex gives -1 for an object that is not a child, so swapping with one does nothing.
    if (i < 0 || j < 0 || i >= numChildren() || j >= numChildren()) return;
    std::swap(children_[i], children_[j]);
}

bool Container::contains(const DisplayObject* o) const {
    return isAncestorOf(o);
}

void Container::setHitArea(DisplayObject* area) {
    // Held weakly, so hitArea() becomes null once the object is gone.
    hitArea_ = area ? area->weak_from_this() : std::weak_ptr<DisplayObject>();
}

DisplayObject* Container::hitArea() const {
    return hitArea_.lock().get();
}

}  // namespace rt
