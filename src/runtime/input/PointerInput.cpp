/*
 * Turns pointer positions into mouse events on display objects. Each press, move or release stores
 * the position on the stage, finds the object hit, updates what the pointer is over and then sends
 * its own event, so out and over events come first. The object under the pointer and the one
 * pressed are remembered weakly between calls; a click is sent when press and release hit the same
 * object.
 */
#include "runtime/input/PointerInput.h"

#include <algorithm>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Runtime.h"

namespace rt {

namespace {

// Whether a stage point lies on o's content or any descendant, whatever their visibility or
// input flags (used for hit areas and masks).
bool geometryHit(const DisplayObject& o, const Matrix& toStage, Point sp) {
    // The point stays in stage units through the recursion while the matrix grows by one level
    // each time; its inverse brings the point into o's own units.
    Point lp = toStage.inverted().apply(sp);
    if (o.hitContent(lp)) return true;
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (auto& ch : c->children())
            if (!ch->isMask() && geometryHit(*ch, ch->matrix().then(toStage), sp)) return true;
    return false;
}

// Front to back. Hidden subtrees never hit; an object whose own input flag is off is passed
// over (its children and what lies behind it are still tried); alpha 0 hits.
DisplayObjectPtr hitIn(const DisplayObjectPtr& o, const Matrix& parentToStage, Point sp) {
    if (!o->visible() || o->isMask()) return nullptr;
    Matrix toStage = o->matrix().then(parentToStage);
    if (DisplayObject* m = o->mask()) {
        // The mask's matrix comes from its own ancestors, as it need not share a parent with o. A
        // point outside the mask rules out the whole subtree.
        Matrix maskToStage = m->concatenatedMatrix();
        if (!geometryHit(*m, maskToStage, sp)) return nullptr;
    }
    auto* c = dynamic_cast<Container*>(o.get());
    if (c) {
        DisplayObject* area = c->hitArea();
        const auto& kids = c->children();
        // The last child is frontmost, so the search runs backwards and the first hit wins.
        for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
            const DisplayObjectPtr& ch = kids[i];
            // The hit area is no target itself; it is tested below and then stands for the
            // container.
            if (ch.get() == area) continue;
            DisplayObjectPtr r = hitIn(ch, toStage, sp);
            if (!r) continue;
            // With its children switched off, the container answers for whichever child was hit.
            // If its own input is off too, null lets the caller go on to what lies behind.
            if (!c->mouseChildren()) return c->mouseEnabled() ? o : nullptr;
            return r;
        }
        if (area && geometryHit(*area, area->concatenatedMatrix(), sp))
            return c->mouseEnabled() ? o : nullptr;
    }
    if (o->hitContent(toStage.inverted().apply(sp))) return o->mouseEnabled() ? o : nullptr;
    return nullptr;
}

// Lists o and its ancestors, innermost first. The strong references keep them alive while handlers
// run, even if one removes them from the display list.
std::vector<DisplayObjectPtr> chain(const DisplayObjectPtr& o) {
    std::vector<DisplayObjectPtr> v;
    for (DisplayObject* p = o.get(); p; p = p->parent()) v.push_back(p->shared_from_this());
    return v;
}

void send(const DisplayObjectPtr& target, const std::string& type, bool bubbles, Point sp,
          const DisplayObjectPtr& related = nullptr) {
    if (!target) return;
    // Worked out for each event, so a target moved by an earlier handler gets its current local
    // position.
    Point lp = target->globalToLocal(sp);
    MouseEvent e(type, bubbles, lp.x, lp.y);
    e.origin = target;
    if (related) e.relatedObject = related;
    target->dispatchEvent(e);
}

}  // namespace

PointerInput& PointerInput::get() {
    static PointerInput p;
    return p;
}

void PointerInput::reset() {
    down_ = false;
    pressTarget_.reset();
    over_.reset();
}

DisplayObjectPtr PointerInput::hitTest(Stage& stage, double sx, double sy) {
    auto stagePtr = std::static_pointer_cast<Stage>(stage.shared_from_this());
    const auto& kids = stage.children();
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i)
        if (auto r = hitIn(kids[i], Matrix{}, {sx, sy})) return r;
    // Never null: empty space belongs to the stage.
    return stagePtr;
}

// Sends out events before over events. Moving from A to B inside one panel sends ROLL_OUT to A and
// ROLL_OVER to B but neither to the panel, which is in both chains. Both chains are taken before
// the first event, so handlers that rearrange the tree do not alter who is notified.
void PointerInput::updateOver(const DisplayObjectPtr& target, double sx, double sy) {
    DisplayObjectPtr old = over_.lock();
    if (old == target) return;
    // Set before any event goes out, so a nested call from a handler already sees the new target.
    over_ = target;
    auto oldChain = old ? chain(old) : std::vector<DisplayObjectPtr>{};
    auto newChain = target ? chain(target) : std::vector<DisplayObjectPtr>{};
    auto inChain = [](const std::vector<DisplayObjectPtr>& v, const DisplayObjectPtr& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    Point sp{sx, sy};
    if (old) {
        send(old, MouseEvent::MOUSE_OUT, true, sp, target);
        for (auto& o : oldChain)
            if (!inChain(newChain, o)) send(o, MouseEvent::ROLL_OUT, false, sp, target);
    }
    if (target) {
        send(target, MouseEvent::MOUSE_OVER, true, sp, old);
        // Entering runs from the outermost ancestor inwards, the reverse of leaving.
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
            if (!inChain(oldChain, *it)) send(*it, MouseEvent::ROLL_OVER, false, sp, old);
    }
}

void PointerInput::press(double sx, double sy) {
    Stage& st = Runtime::get().stage();
    st.mouseX = sx;
    st.mouseY = sy;
    DisplayObjectPtr t = hitTest(st, sx, sy);
    updateOver(t, sx, sy);
    down_ = true;
    pressTarget_ = t;
    send(t, MouseEvent::MOUSE_DOWN, true, {sx, sy});
}

void PointerInput::move(double sx, double sy) {
    Stage& st = Runtime::get().stage();
    st.mouseX = sx;
    st.mouseY = sy;
    DisplayObjectPtr t = hitTest(st, sx, sy);
    updateOver(t, sx, sy);
    send(t, MouseEvent::MOUSE_MOVE, true, {sx, sy});
}

void PointerInput::release(double sx, double sy) {
    Stage& st = Runtime::get().stage();
    st.mouseX = sx;
    st.mouseY = sy;
    DisplayObjectPtr t = hitTest(st, sx, sy);
    updateOver(t, sx, sy);
    send(t, MouseEvent::MOUSE_UP, true, {sx, sy});
    // Read after MOUSE_UP, so a handler that calls reset() cancels the click. A pressed object
    // that has since been destroyed gives null, and no click.
    DisplayObjectPtr pressed = pressTarget_.lock();
    bool wasDown = down_;
    // The press is cleared before CLICK is sent: its handlers find isDown() false, while those of
    // MOUSE_UP still find it true.
    down_ = false;
    pressTarget_.reset();
    if (wasDown && pressed && pressed == t) send(t, MouseEvent::CLICK, true, {sx, sy});
}

// The press state is kept, so a press can still end in a click if the pointer comes back and is
// released on the same object.
void PointerInput::leave() {
    Stage& st = Runtime::get().stage();
    updateOver(nullptr, st.mouseX, st.mouseY);
    Event e(Event::MOUSE_LEAVE);
    st.EventDispatcher::dispatchEvent(e);
}

}  // namespace rt
