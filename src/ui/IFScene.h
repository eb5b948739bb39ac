#pragma once

#include "runtime/display/Event.h"

// The scene contract, in the order the scene controller uses it.
class IFScene {
  public:
    virtual ~IFScene() = default;
    // The switch opens the curtain: attach play_loop and do the entry work.
    virtual void _start() = 0;
    // The scene's frame step, run from its own per-frame event.
    virtual void play_loop(rt::Event& e) = 0;
    // A switch away from the scene begins: detach play_loop, drop touch targets.
    virtual void _remove() = 0;
    // At full cover: stop child animations, drop touch targets, release content.
    virtual void _delete() = 0;
    // Put on hold, and back from hold.
    virtual void _taiki() = 0;
    virtual void _fukki() = 0;
    // The app is suspended, and has resumed.
    virtual void _chudan() = 0;
    virtual void _active() = 0;
};
