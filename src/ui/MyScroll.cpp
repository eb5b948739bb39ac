/*
 * Scrolls a clip vertically by dragging, lets it glide on after release and springs it back into
 * its range. Pointer handlers track the press and move the clip during a drag; each play_loop call
 * then advances the glide or spring by one step, hides children outside the view and updates the
 * depth meter. mouseDownFlg is 0 when idle, 1 when pressed and 3 when dragging; zeroFlg is 1 or 2
 * while a spring runs from below MIN_Y or above MAX_Y. checkMySize sets that range from the
 * content and mask as they are when it is called.
 */
#include "ui/MyScroll.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "ui/IFScene.h"
#include "ui/Utility.h"

namespace {
// Compared after truncation: a move of 10.9 is still a press, and 11 starts a drag.
constexpr double DRAG_START = 10;
constexpr double DECAY = 0.92;
constexpr double SPRING = 8;
constexpr double REST_SPEED = 0.2;
constexpr double MOVING_SPEED = 5;

double stageYOf(const rt::Event& e) {
    const auto* me = dynamic_cast<const rt::MouseEvent*>(&e);
    // Events without a position of their own fall back to the stage's pointer.
    return me ? me->stageY() : rt::Runtime::get().stage().mouseY;
}
}  // namespace

MyScroll::MyScroll(rt::Clip* container) {
    if (!container) return;
    TargetContainer = container->self<rt::Clip>();
    tgHitArea = rt::make<DummySprite>();
    // The search starts at the container itself and stops at the nearest scene. The container must
    // already be inside its scene, or releases elsewhere on the scene go unheard.
    for (rt::DisplayObject* o = container; o; o = o->parent()) {
        if (dynamic_cast<IFScene*>(o)) {
            scene = o->weak_from_this();
            break;
        }
    }
    if (auto s = scene.lock()) {
        listenOn(*s, rt::MouseEvent::MOUSE_UP, &MyScroll::onEnd);
        listenOn(*s, rt::MouseEvent::ROLL_OUT, &MyScroll::onEnd);
    }
    listenAsContainer(*container);
    // A pointer that leaves the stage may never send its release, which would leave the drag open.
    listenOn(rt::Runtime::get().stage(), rt::Event::MOUSE_LEAVE, &MyScroll::onEnd);
    checkMySize();
}

MyScroll::~MyScroll() {
    _remove();
}

void MyScroll::listenOn(rt::DisplayObject& o, const std::string& type,
                        void (MyScroll::*handler)(rt::Event&)) {
    rt::ListenerId id = o.addEventListener(
        type, [this, handler](rt::Event& e) { (this->*handler)(e); }, false, life_.token());
    // Held weakly because a scene or handle may be destroyed before this object.
    listening_.push_back({o.weak_from_this(), type, id});
}

void MyScroll::listenAsContainer(rt::DisplayObject& o) {
    listenOn(o, rt::MouseEvent::MOUSE_MOVE, &MyScroll::onMove);
    listenOn(o, rt::MouseEvent::MOUSE_DOWN, &MyScroll::onPress);
    listenOn(o, rt::MouseEvent::MOUSE_UP, &MyScroll::onEnd);
    listenOn(o, rt::MouseEvent::ROLL_OUT, &MyScroll::onEnd);
}

void MyScroll::addRegistHandler(rt::Clip* handle) {
    if (!handle) return;
    // A handle added twice would run onMove twice per event, and the second run would see a step
    // of 0 and wipe out the glide speed.
    for (const auto& h : handlers)
        if (h.lock().get() == handle) return;
    handlers.push_back(handle->self<rt::Clip>());
    listenAsContainer(*handle);
}

void MyScroll::onPress(rt::Event& e) {
    // One press can arrive through both a handle and the container; only the first sets the
    // starting point.
    if (mouseDownFlg == 1) return;
    const auto* me = dynamic_cast<const rt::MouseEvent*>(&e);
    const rt::Stage& st = rt::Runtime::get().stage();
    down = downT = rt::Clock::nowMs();
    mX = me ? me->stageX() : st.mouseX;
    mY = stageYOf(e);
    // A press stops any fling or spring at once.
    zeroFlg = 0;
    movementY = 0;
    loopMovementY = 0;
    click_Y = def_click_Y = mY;
    mouseDownFlg = 1;
}

void MyScroll::onMove(rt::Event& e) {
    if (!TargetContainer) return;
    const double y = stageYOf(e);
    if (mouseDownFlg == 1) {
        if (std::trunc(Utility::_abs2pt(y, def_click_Y)) <= DRAG_START) return;
        mouseDownFlg = 3;
    }
    if (mouseDownFlg != 3) return;
    // The two speeds have opposite signs: a move from 200 up to 185 gives step 15, lowers y by 15
    // and leaves loopMovementY at -15. The range is not enforced during a drag; the spring
    // corrects it after release.
    const double step = click_Y - y;
    TargetContainer->setY(TargetContainer->y() - step);
    click_Y = def_click_Y = y;
    movementY = step;
    if (zeroFlg == 0) loopMovementY = -step;
}

void MyScroll::onEnd(rt::Event&) {
    // Velocity and last step stay: the content goes on moving.
    mouseDownFlg = 0;
}

void MyScroll::play_loop() {
    if (!startFlg || !TargetContainer) return;
    rt::Clip& c = *TargetContainer;
    // A spring already under way keeps its speed, and a held clip is left alone.
    if (mouseDownFlg == 0 && zeroFlg == 0) {
        if (c.y() < MIN_Y) {
            // With MIN_Y at -500 and y at -580 the speed becomes 10, which the decay below turns
            // into a first step of 9.2. Any glide speed is replaced.
            loopMovementY = (MIN_Y - c.y()) / SPRING;
            zeroFlg = 1;
        } else if (c.y() > MAX_Y) {
            loopMovementY = (MAX_Y - c.y()) / SPRING;
            zeroFlg = 2;
        }
    }
    if (loopMovementY != 0 && mouseDownFlg == 0) {
        const double lastStep = std::trunc(Utility::_abs2pt(movementY, 0));
        loopMovementY *= DECAY;
        // If the last drag step was under one unit, zeroFlg is cleared, so the next call works out
        // the spring from the distance left: after 9.2 of 80 units, 70.8 remain and the new speed
        // is 8.85.
        if (lastStep == 0) {
            movementY = 0;
            zeroFlg = 0;
        }
        // Decay alone never reaches zero. From a speed of 5 this limit ends the glide after 39
        // calls.
        if (loopMovementY > -REST_SPEED && loopMovementY < REST_SPEED) {
            loopMovementY = 0;
            zeroFlg = 0;
        }
        c.setY(c.y() + loopMovementY);
        // A spring that keeps its first speed would overshoot: from 80 units out its steps add up
        // to about 112. Stopping at the limit lands the clip exactly on it.
        if (zeroFlg == 2 && c.y() <= MAX_Y) {
            c.setY(MAX_Y);
            loopMovementY = 0;
            zeroFlg = 0;
        } else if (zeroFlg == 1 && c.y() >= MIN_Y) {
            c.setY(MIN_Y);
            loopMovementY = 0;
            zeroFlg = 0;
        }
    }
    cull();
    if (depthManager) depthManager->synchroDepth(getNowPercent());
}

void MyScroll::cull() {
    rt::Clip& c = *TargetContainer;
    // Visibility changes only when the clip has moved, so a child added while it stands still is
    // dealt with at the next move.
    if (c.y() == TargetMementoY) return;
    const double top = VIEW_AREA_MIN_Y.value_or(0);
    const double bottom = VIEW_AREA_MAX_Y.value_or(0);
    // Without a mask both edges count as 0 and nothing is hidden.
    if (top == 0 && bottom == 0) return;
    TargetMementoY = c.y();
    // Rebuilt only when the number of children changed (the hit area is not counted).
    if (static_cast<int>(containsMcs.size()) != c.numChildren() - 1) {
        containsMcs.clear();
        for (const auto& ch : c.children())
            if (auto clip = std::dynamic_pointer_cast<rt::Clip>(ch)) containsMcs.push_back(clip);
    }
    for (const auto& w : containsMcs) {
        auto clip = w.lock();
        if (!clip) continue;
        const double p = clip->y() + c.y();
        const double h = clip->height();
        // The extra height at the bottom allows for clips drawn upwards from their origin. In a
        // view from 100 to 500, a clip 60 high is shown for p from 40 to 560.
        clip->setVisible(!(p + h < top || p - h > bottom));
    }
}

void MyScroll::checkMySize() {
    if (!TargetContainer || !tgHitArea) return;
    rt::Clip& c = *TargetContainer;
    // The old hit area is taken out before measuring, or content that shrank would still seem as
    // tall as before.
    if (tgHitArea->parent() == &c) c.removeChild(tgHitArea.get());
    const rt::Rect content = c.getBounds(&c);
    isMinimum = content.height < MIN_HIT_SIZE;
    tgHitArea->_start(&c, content.x, content.y, content.width,
                      std::max(content.height, MIN_HIT_SIZE), 0);

    const rt::Rect b = c.getBounds(c.parent());
    const double y0 = c.y();
    const double above = std::abs(b.top() - y0);
    const double below = std::abs(b.bottom() - y0);
    MIN_Y = y0 - below;
    MAX_Y = y0 + above;
    if (rt::DisplayObject* m = c.mask()) {
        const rt::Rect view = m->getBounds(m->parent());
        VIEW_AREA_MIN_Y = view.top();
        VIEW_AREA_MAX_Y = view.bottom();
        // At MIN_Y the content's bottom edge meets the view's bottom, and at MAX_Y its top edge
        // meets the view's top. For a view from 100 to 500 and content 1000 high starting at its
        // origin, the range is -500 to 100 and DISTANCE is 600.
        MIN_Y = view.bottom() - below;
        MAX_Y = view.top() + above;
    }
    // Content shorter than the view stays where it is.
    if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = y0;
    DISTANCE = MAX_Y - MIN_Y;
}

// The destructor runs this again after an explicit call; by then the lists and pointers are empty,
// so nothing happens twice.
void MyScroll::_remove() {
    for (const auto& l : listening_)
        if (auto o = l.on.lock()) o->removeEventListener(l.type, l.id);
    listening_.clear();
    if (tgHitArea) tgHitArea->_remove();
    tgHitArea.reset();
    toEjectDepthMeter();
    startFlg = false;
    zeroFlg = mouseDownFlg = 0;
    movementY = loopMovementY = 0;
    MIN_Y = MAX_Y = DISTANCE = 0;
    VIEW_AREA_MIN_Y.reset();
    VIEW_AREA_MAX_Y.reset();
    containsMcs.clear();
    handlers.clear();
    scene.reset();
    TargetContainer.reset();
}

double MyScroll::getNowPercent() const {
    if (!TargetContainer || DISTANCE == 0) return 1;
    // The fraction is 1 at the start of the content and 0 at its end: in a range of -500 to 100, y
    // = -200 gives 0.5. The clamp covers drags and springs outside the range.
    return std::clamp((TargetContainer->y() - MIN_Y) / DISTANCE, 0.0, 1.0);
}

void MyScroll::OrderDepth(double fraction) {
    if (!TargetContainer) return;
    // The inverse of getNowPercent: a fraction of 1 shows the start of the content.
    TargetContainer->setY(MIN_Y + DISTANCE * fraction);
    if (depthManager) depthManager->synchroDepth(getNowPercent());
}

void MyScroll::toUseDepthMeter(MyClickManager& clicks, rt::DisplayObject* bar,
                               rt::DisplayObject* area, rt::DisplayObject* upBtn,
                               rt::DisplayObject* downBtn) {
    // The old meter goes first, so a call without a bar or area leaves none.
    toEjectDepthMeter();
    if (!bar || !area) return;
    depthManager = std::make_unique<DepthManager>(clicks, *this, bar, area);
    if (upBtn && downBtn) depthManager->addUpDownBtn(upBtn, downBtn);
}

void MyScroll::toEjectDepthMeter() {
    if (depthManager) depthManager->_remove();
    depthManager.reset();
}

bool MyScroll::isMoving() const {
    return std::abs(loopMovementY) > MOVING_SPEED || std::abs(movementY) > MOVING_SPEED;
}
