/*
 * Holds an object's own transform and flags, and works out from the parent chain and the subtree
 * what depends on them: matrices, bounds, hits, the stage and the path of an event. Property
 * values come either from code through the setters or from a clip through timelineSet, and the
 * bits in codeOwned_ let code win. Mouse events use the same matrices to convert between local and
 * stage coordinates.
 */
#include "runtime/display/DisplayObject.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Runtime.h"

namespace rt {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The mask may outlive this object, so its pointer back must be cleared.
    if (mask_) mask_->maskOf_ = nullptr;
}

void DisplayObject::assign(PropBit p, double v) {
    switch (p) {
        case PROP_X:
            x_ = v;
            break;
        case PROP_Y:
            y_ = v;
            break;
        case PROP_SCALE_X:
            scaleX_ = v;
            break;
        case PROP_SCALE_Y:
            scaleY_ = v;
            break;
        case PROP_ROTATION:
            rotation_ = v;
            break;
        case PROP_ALPHA:
            alpha_ = v;
            break;
        case PROP_VISIBLE:
            visible_ = v != 0;
            break;
        // A color transform does not fit in one number, so it is not set by this route.
        case PROP_COLOR:
            break;
    }
}

// Ownership goes property by property: after code calls setX, the timeline's x is ignored while
// its y still moves the object. A setter claims its property even when the value stays the same.
void DisplayObject::timelineSet(PropBit p, double v) {
    if (codeOwned_ & p) return;
    assign(p, v);
}

void DisplayObject::setX(double v) {
    codeOwned_ |= PROP_X;
    x_ = v;
}
void DisplayObject::setY(double v) {
    codeOwned_ |= PROP_Y;
    y_ = v;
}
void DisplayObject::setScaleX(double v) {
    codeOwned_ |= PROP_SCALE_X;
    scaleX_ = v;
}
void DisplayObject::setScaleY(double v) {
    codeOwned_ |= PROP_SCALE_Y;
    scaleY_ = v;
}
void DisplayObject::setRotation(double degrees) {
    codeOwned_ |= PROP_ROTATION;
    rotation_ = degrees;
}
void DisplayObject::setAlpha(double v) {
    codeOwned_ |= PROP_ALPHA;
    alpha_ = v;
}
void DisplayObject::setVisible(bool v) {
    codeOwned_ |= PROP_VISIBLE;
    visible_ = v;
}
void DisplayObject::setColorTransform(const ColorTransform& ct) {
    codeOwned_ |= PROP_COLOR;
    color_ = ct;
}

// Scales first, then rotates, then moves. With scaleX 2 and rotation 90, the local point (1, 0)
// lands at (x, y + 2), up to rounding.
Matrix DisplayObject::matrix() const {
    if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, x_, y_};
    double r = rotation_ * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Goes from the innermost parent outwards; the order matters because matrix products do not
    // commute.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->matrix());
    return m;
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p);
}

namespace {
// Bounds of o's subtree in o's local space.
Rect localBounds(const DisplayObject& o) {
    Rect r = o.contentBounds();
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        for (auto& ch : c->children()) {
            // Masks add nothing to the size, so a mask larger than the content does not widen the
            // bounds.
            if (ch->isMask()) continue;
            Rect cb = localBounds(*ch);
            // Skipped so that a child without content does not stretch the box to wherever it
            // stands.
            if (cb.isNone()) continue;
            r = r.united(ch->matrix().applyRect(cb));
        }
    }
    return r;
}
}  // namespace

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Rect local = localBounds(*this);
    // Without content, the result is a rectangle of zero size at this object's origin, expressed
    // in the given space.
    if (local.isNone()) {
        Point o = space ? space->globalToLocal(localToGlobal({0, 0})) : Point{0, 0};
        return {o.x, o.y, 0, 0};
    }
    if (space == this || !space) return local;
    // Goes up to the root and down again, so the two objects need not be related, only share a
    // root.
    Matrix toSpace = concatenatedMatrix().then(space->concatenatedMatrix().inverted());
    return toSpace.applyRect(local);
}

// The size as the parent sees it, with scale and rotation: content of 100 by 50 rotated by 90
// degrees has a width of about 50.
double DisplayObject::width() const {
    Rect r = localBounds(*this);
    if (r.isNone()) return 0;
    Matrix m = matrix();
    m.tx = m.ty = 0;
    return m.applyRect(r).width;
}

double DisplayObject::height() const {
    Rect r = localBounds(*this);
    if (r.isNone()) return 0;
    Matrix m = matrix();
    m.tx = m.ty = 0;
    return m.applyRect(r).height;
}

// Divides by the unscaled width, so the earlier scale does not matter: for content 50 wide, 100
// gives scaleX 2. Empty content is left alone, as no scale could give it a width. Going through
// setScaleX also takes that property from the timeline.
void DisplayObject::setWidth(double w) {
    Rect r = localBounds(*this);
    if (r.isNone() || r.width <= 0) return;
    setScaleX(w / r.width);
}

void DisplayObject::setHeight(double h) {
    Rect r = localBounds(*this);
    if (r.isNone() || r.height <= 0) return;
    setScaleY(h / r.height);
}

// Null unless the topmost ancestor is a Stage, which is how other code tells whether an object is
// on the stage.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool DisplayObject::isAncestorOf(const DisplayObject* o) const {
    for (; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    // Done before mask_ is replaced, since that may destroy the old mask.
    if (mask_) mask_->maskOf_ = nullptr;
    mask_ = std::move(m);
    if (mask_) mask_->maskOf_ = this;
}

namespace {
// Whether p (o's local space) lies on o's content or descendants, ignoring input flags.
bool hitsGeometry(const DisplayObject& o, Point p) {
    if (o.hitContent(p)) return true;
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        for (auto& ch : c->children()) {
            if (ch->isMask()) continue;
            // The point is brought into the child's space, as hitContent expects local
            // coordinates.
            if (hitsGeometry(*ch, ch->matrix().inverted().apply(p))) return true;
        }
    }
    return false;
}
}  // namespace

bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    return hitsGeometry(*this, globalToLocal({stageX, stageY}));
}

bool DisplayObject::dispatchEvent(Event& e) {
    // Path from the root down to the parent; a snapshot, so handlers may move things.
    std::vector<std::shared_ptr<DisplayObject>> path;
    // Runs from the parent up to the root. For a button in a panel on the stage it holds panel,
    // stage: capturing reads it backwards and bubbling forwards. Ancestors must be owned by shared
    // pointers, or shared_from_this throws.
    for (Container* p = parent_; p; p = p->parent_) path.push_back(p->shared_from_this());
    // Keeps this object alive if a handler drops the last reference to it.
    auto keep = weak_from_this().lock();
    e.target = this;
    e.eventPhase = Event::CAPTURING;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        (*it)->invokeListeners(e, true);
        if (e.propagationStopped()) return !e.isDefaultPrevented();
    }
    e.eventPhase = Event::AT_TARGET;
    invokeListeners(e, false);
    if (e.propagationStopped() || !e.bubbles) return !e.isDefaultPrevented();
    e.eventPhase = Event::BUBBLING;
    for (auto& p : path) {
        p->invokeListeners(e, false);
        if (e.propagationStopped()) break;
    }
    return !e.isDefaultPrevented();
}

ListenerId DisplayObject::addEventListener(const std::string& type, Listener fn, bool useCapture,
                                           LifeToken owner) {
    ListenerId id = EventDispatcher::addEventListener(type, std::move(fn), useCapture, owner);
    // The runtime keeps its own record under the same id, so a listener must be removed through
    // the method below, which clears both.
    if (type == Event::ENTER_FRAME) Runtime::get().addFrameListener(this, id);
    return id;
}

void DisplayObject::removeEventListener(const std::string& type, ListenerId id) {
    EventDispatcher::removeEventListener(type, id);
    if (type == Event::ENTER_FRAME) Runtime::get().removeFrameListener(id);
}

std::string DisplayObject::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* dem = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string s = (status == 0 && dem) ? dem : mangled;
    // The demangler allocates its result with malloc, so it is freed here; on failure it is null,
    // which free accepts.
    std::free(dem);
    return s;
}

// Must run after the whole constructor chain, when the object has its final type and a shared
// owner. Objects other than clips need nothing more.
void finishConstruction(DisplayObject* o) {
    if (auto* c = dynamic_cast<Clip*>(o)) {
        Runtime::get().registerClip(c->self<Clip>());
        c->enterFirstFrame();
    }
}

double MouseEvent::stageX() const {
    auto* t = dynamic_cast<DisplayObject*>(target);
    return t ? t->localToGlobal({localX, localY}).x : localX;
}

double MouseEvent::stageY() const {
    auto* t = dynamic_cast<DisplayObject*>(target);
    return t ? t->localToGlobal({localX, localY}).y : localY;
}

// The target must be set first, because the local position is worked out in its space; without a
// display object as target, stage coordinates are stored unchanged.
void MouseEvent::setStagePosition(double sx, double sy) {
    auto* t = dynamic_cast<DisplayObject*>(target);
    Point p = t ? t->globalToLocal({sx, sy}) : Point{sx, sy};
    localX = p.x;
    localY = p.y;
}

}  // namespace rt
