#pragma once

#include "runtime/backend/sdl/SdlWindow.h"

union SDL_Event;

namespace rt {

// Runs the game in its window on the real clocks: the mouse as single touch points, minimise
// and restore as deactivate and activate, closing as exiting; ticks paced to the stage's
// frame rate, the scheduler pumped between them (also at frame rate 0).
class WindowDriver {
  public:
    explicit WindowDriver(SdlWindow& window) : window_(window) {}

    // Until the window closes or the game quits; returns the exit code.
    int run();
    // One event of SDL; false once the window was closed.
    bool handle(const SDL_Event& e);

  private:
    SdlWindow& window_;
    bool minimised_ = false;
    bool dirty_ = true;  // the window needs drawing without a tick (resize, expose)
};

}  // namespace rt
