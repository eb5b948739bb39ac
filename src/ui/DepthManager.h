#pragma once

#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/EventDispatcher.h"

class MyClickManager;
class MyScroll;

// A position bar for a scroller: a bar that moves inside a drag area, with optional up and
// down buttons. The bar stands at the top with the start of the content in view.
class DepthManager {
  public:
    DepthManager(MyClickManager& clicks, MyScroll& scroller, rt::DisplayObject* bar,
                 rt::DisplayObject* area);
    ~DepthManager();
    DepthManager(const DepthManager&) = delete;
    DepthManager& operator=(const DepthManager&) = delete;

    std::shared_ptr<rt::DisplayObject> bar;
    std::shared_ptr<rt::DisplayObject> area;
    MyScroll* scroller;
    double MIN_Y = 0;
    double MAX_Y = 0;
    double DISTANCE = 0;
    double barHalfHeight = 0;
    std::shared_ptr<rt::DisplayObject> upBtn;
    std::shared_ptr<rt::DisplayObject> downBtn;
    double lastFraction = 0;

    // Each button moves the scroller by 5 % of its range.
    void addUpDownBtn(rt::DisplayObject* up, rt::DisplayObject* down);
    // Puts the bar at the fraction (1 top, 0 bottom).
    void synchroDepth(double fraction);
    void _remove();

  private:
    void onDrag(rt::MouseEvent& e);
    void step(double by);

    MyClickManager* clicks_;
    rt::Lifetime life_;
};
