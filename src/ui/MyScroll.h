#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/EventDispatcher.h"
#include "ui/DepthManager.h"
#include "ui/DummySprite.h"

class MyClickManager;

// Scrolls a container clip vertically by dragging: the content follows the pointer after
// more than 10 px of vertical travel, flings on with a velocity that decays by 0.92 a frame,
// springs back by 1/8 of the distance past its limits and snaps onto the limit. The view is
// the container's mask; child clips well outside it are hidden.
class MyScroll {
  public:
    // The nearest of the container and its ancestors that is a scene takes the releases and
    // roll-outs that end a drag outside the list.
    explicit MyScroll(rt::Clip* container);
    ~MyScroll();
    MyScroll(const MyScroll&) = delete;
    MyScroll& operator=(const MyScroll&) = delete;

    std::shared_ptr<rt::Clip> TargetContainer;
    std::shared_ptr<DummySprite> tgHitArea;
    bool startFlg = false;
    double DISTANCE = 0;
    std::unique_ptr<DepthManager> depthManager;
    double click_Y = 0;
    double def_click_Y = 0;
    std::optional<double> VIEW_AREA_MIN_Y;
    std::optional<double> VIEW_AREA_MAX_Y;
    double MIN_Y = 0;
    double MAX_Y = 0;
    int zeroFlg = 0;
    int mouseDownFlg = 0;
    double movementY = 0;
    double loopMovementY = 0;
    double MIN_HIT_SIZE = 0;
    bool isMinimum = false;
    std::weak_ptr<rt::DisplayObject> scene;
    double TargetMementoY = 0;
    double mX = 0, mY = 0, down = 0, downT = 0;
    std::vector<std::weak_ptr<rt::Clip>> containsMcs;
    std::vector<std::weak_ptr<rt::Clip>> handlers;

    void _start() { startFlg = true; }
    void _stop() { startFlg = false; }
    // The frame step: fling, spring, snap and culling.
    void play_loop();
    // Measures the content again: hit area, limits and view.
    void checkMySize();
    void _remove();
    // 1 with the start of the content in view, 0 with its end (1 when nothing can scroll).
    double getNowPercent() const;
    void OrderDepth(double fraction);
    // An extra handle whose presses and drags count as the container's.
    void addRegistHandler(rt::Clip* handle);
    // Binds a position bar that moves inside the drag area (touches through the registry);
    // the buttons are bound when both are given.
    void toUseDepthMeter(MyClickManager& clicks, rt::DisplayObject* bar, rt::DisplayObject* area,
                         rt::DisplayObject* upBtn = nullptr, rt::DisplayObject* downBtn = nullptr);
    void toEjectDepthMeter();
    bool isMoving() const;

  private:
    void listenOn(rt::DisplayObject& o, const std::string& type,
                  void (MyScroll::*handler)(rt::Event&));
    void listenAsContainer(rt::DisplayObject& o);
    void onPress(rt::Event& e);
    void onMove(rt::Event& e);
    void onEnd(rt::Event& e);
    void cull();

    struct Listening {
        std::weak_ptr<rt::DisplayObject> on;
        std::string type;
        rt::ListenerId id;
    };
    std::vector<Listening> listening_;
    rt::Lifetime life_;
};
