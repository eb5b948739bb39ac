#pragma once

#include <cstdint>

#include "runtime/backend/sdl/SdlWindow.h"

union SDL_Event;

namespace rt {

// Runs the game in its window on the real clocks: the mouse as single touch points, minimise
// and restore as deactivate and activate, closing (its button, Ctrl+Q, Ctrl+W) as exiting;
// ticks paced to the stage's frame rate, the scheduler pumped between them (also at frame
// rate 0).
class WindowDriver {
  public:
    explicit WindowDriver(SdlWindow& window) : window_(window) {}

    // Until the window closes or the game quits; returns the exit code.
    int run();
    // One pass of the loop: the waiting events, due tasks, a tick when one is due, then the
    // frame if it differs from the one shown; with `wait`, then sleeps until something is due
    // or an event arrives. False once the window closed or the game quit.
    bool step(bool wait);
    // One event of SDL; false once the window was closed.
    bool handle(const SDL_Event& e);

    // Frames drawn and presented so far.
    std::uint64_t presented() const { return presented_; }

  private:
    // Reports exiting (the game saves); false, as the window is closed from here on.
    bool close();
    SdlWindow& window_;
    bool minimised_ = false;
    bool dirty_ = true;        // the window needs drawing though nothing changed (resize, expose)
    std::uint64_t shown_ = 0;  // the signature of the frame on screen
    std::uint64_t presented_ = 0;
    bool open_ = true;
    int pacedFps_ = 0;
    double nextTick_ = 0;
};

}  // namespace rt
