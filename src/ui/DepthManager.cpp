/*
 * Links a draggable bar, two optional buttons and a scroller through one fraction, 1 at the top
 * and 0 at the bottom. Drags and buttons send the fraction to the scroller; synchroDepth moves
 * only the bar.
 */
#include "ui/DepthManager.h"

#include <algorithm>

#include "runtime/display/Container.h"
#include "ui/MyClickManager.h"
#include "ui/MyScroll.h"

namespace {
constexpr double BUTTON_STEP = 0.05;
}

DepthManager::DepthManager(MyClickManager& clicks, MyScroll& scroller, rt::DisplayObject* bar,
                           rt::DisplayObject* area)
    : scroller(&scroller), clicks_(&clicks) {
    // Without both objects there is no dragging, but the buttons can still work.
    if (!bar || !area) return;
    this->bar = bar->shared_from_this();
    this->area = area->shared_from_this();
    const rt::Rect b = area->getBounds(area->parent());
    // The limits keep the whole bar inside the area, taking its y as its centre: an area from 0 to
    // 200 and a bar 20 high give 10, 190 and a DISTANCE of 180.
    barHalfHeight = bar->height() / 2;
    MIN_Y = b.top() + barHalfHeight;
    MAX_Y = b.bottom() - barHalfHeight;
    DISTANCE = MAX_Y - MIN_Y;
    bar->setMouseEnabled(false);
    if (auto* c = dynamic_cast<rt::Container*>(bar)) c->setMouseChildren(false);
    clicks.addEventListenerMove(
        area, [this](rt::MouseEvent& e) { onDrag(e); }, life_.token());
}

DepthManager::~DepthManager() {
    _remove();
}

void DepthManager::addUpDownBtn(rt::DisplayObject* up, rt::DisplayObject* down) {
    if (!clicks_ || !up || !down) return;
    upBtn = up->shared_from_this();
    downBtn = down->shared_from_this();
    clicks_->addEventListener(
        up, [this](rt::MouseEvent&) { step(BUTTON_STEP); }, life_.token());
    clicks_->setDownMeido(up, 0);
    clicks_->addEventListener(
        down, [this](rt::MouseEvent&) { step(-BUTTON_STEP); }, life_.token());
    clicks_->setDownMeido(down, 0);
}

void DepthManager::step(double by) {
    // The clamp shortens the last step: 0.98 plus 0.05 gives 1.
    if (scroller) scroller->OrderDepth(std::clamp(scroller->getNowPercent() + by, 0.0, 1.0));
}

void DepthManager::onDrag(rt::MouseEvent& e) {
    auto* origin = dynamic_cast<rt::DisplayObject*>(e.target);
    if (!bar || !scroller || !origin) return;
    const rt::Point stagePoint{e.stageX(), e.stageY()};
    const rt::Point p = origin->parent() ? origin->parent()->globalToLocal(stagePoint) : stagePoint;
    // With limits 10 and 190, a touch at y 55 gives (190 - 55) / 180 = 0.75.
    bar->setY(std::clamp(p.y, MIN_Y, MAX_Y));
    // A bar with no room to move leaves the content at its start.
    scroller->OrderDepth(DISTANCE > 0 ? (MAX_Y - bar->y()) / DISTANCE : 1);
}

void DepthManager::synchroDepth(double fraction) {
    if (!bar || fraction == lastFraction) return;
    lastFraction = fraction;
    // The inverse of onDrag: 0.75 gives 190 - 135 = 55.
    bar->setY(std::clamp(MAX_Y - DISTANCE * fraction, MIN_Y, MAX_Y));
}

void DepthManager::_remove() {
    // Listeners go first, while the references still hold their objects. The cleared pointers make
    // a second call, such as the destructor's, do nothing.
    if (clicks_) {
        for (auto* o : {upBtn.get(), downBtn.get(), area.get()})
            if (o) clicks_->removeEventListener(o);
    }
    clicks_ = nullptr;
    scroller = nullptr;
    bar.reset();
    area.reset();
    upBtn.reset();
    downBtn.reset();
}
