#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "ui/MyClick.h"

// The app's one registry of touch targets: one entry per display object, in registration
// order. Screens register a target, then set its pressed lightness; their callbacks only note
// what was touched, and the owner acts on it in its own frame step.
class MyClickManager {
  public:
    using Callback = MyClick::Callback;

    explicit MyClickManager(double commonDownMeido = 0);

    double commonDownMeido;
    std::vector<std::shared_ptr<MyClick>> myClickArr;

    // Every registration takes an optional owner: a deferred call is dropped once the owner is
    // gone (by default, once the target is gone).
    void addEventListener(rt::DisplayObject* target, Callback fn, rt::LifeToken owner = {});
    void addEventListenerDown(rt::DisplayObject* target, Callback fn, rt::LifeToken owner = {});
    void addEventListenerDownUp(rt::DisplayObject* target, Callback down, Callback up,
                                rt::LifeToken owner = {});
    void addEventListenerUP(rt::DisplayObject* target, Callback fn, rt::LifeToken owner = {});
    void addEventListenerMove(rt::DisplayObject* target, Callback fn, rt::LifeToken owner = {});
    void addEventListenerOut(rt::DisplayObject* target, Callback fn, rt::LifeToken owner = {});
    void addEventListenerOver(rt::DisplayObject* target, Callback fn, rt::LifeToken owner = {});
    // A click on a clip that shows frame 2 while pressed and frame 1 otherwise.
    void addEventListener2(rt::DisplayObject* target, Callback fn, rt::LifeToken owner = {});

    void setDownMeido(rt::DisplayObject* target, double meido);
    void setDefaultMeido(rt::DisplayObject* target, double meido);
    void setKey(rt::DisplayObject* target, int key);
    void setKeySUB(rt::DisplayObject* target, int key);
    // The key of the object the event arose on; 0 when it has no entry.
    int getKey(const rt::Event& e) const;
    int getKeySUB(const rt::Event& e) const;
    void setClickFlg(rt::DisplayObject* target, bool flg);
    std::optional<bool> getClickFlg(rt::DisplayObject* target) const;

    void removeEventListener(rt::DisplayObject* target);
    // Drops the entries of everything inside the container; the container's own entry only
    // loses its callbacks.
    void removeEventListenerAll(rt::DisplayObject* container);
    void moveTimerStopAll();

    bool hitCheck(rt::DisplayObject* target) const;
    bool downCancel(rt::DisplayObject* target);
    // Pressed, with the pointer over the target's drawn shape.
    bool is_down(rt::DisplayObject* target) const;
    // The first pressed target the pointer is no longer over.
    rt::DisplayObject* searchUpErrorMC() const;
    void searchDownMC() {}

    MyClick* find(const rt::DisplayObject* target) const;

  private:
    MyClick& entryFor(rt::DisplayObject& target);
    static const rt::DisplayObject* originOf(const rt::Event& e);
    // The step shared by click, press and press-and-release.
    MyClick* addPressable(rt::DisplayObject* target);
    // The target's entry when its slot is still empty, else null (the registration is
    // ignored).
    MyClick* freeSlot(rt::DisplayObject* target, MyClick::Slot slot);
    // The application root and the scenes are never tinted: a press anywhere on a screen
    // reaches them too.
    static bool neverTinted(const rt::DisplayObject& target);
};
