/*
 * Turns SDL events into pointer and lifecycle calls and runs the game loop. Each step() drains the
 * event queue, pumps the runtime, ticks if the time has come, draws a changed frame and may then
 * sleep. handle() feeds the loop through open_, which ends it, and dirty_, which forces a redraw.
 * minimised_ stops the drawing, while pumping and ticking go on.
 */
#include "runtime/backend/sdl/WindowDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/input/PointerInput.h"
#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"
#include "runtime/platform/Lifecycle.h"

namespace rt {
namespace {
// Longest wait for events while nothing is due (frame rate 0, nothing scheduled).
constexpr double kIdleWaitMs = 50;

// The desktop's keys that close a window: Ctrl+Q and Ctrl+W.
bool isCloseKey(const SDL_Keysym& key) {
    // Alt or the GUI key rules the shortcut out; Shift is not looked at.
    const bool ctrlOnly = (key.mod & KMOD_CTRL) && !(key.mod & (KMOD_ALT | KMOD_GUI));
    return ctrlOnly && (key.sym == SDLK_q || key.sym == SDLK_w);
}
}  // namespace

// Reports the exit and returns the false that handle() passes on, which step() stores in open_ to
// end the loop.
bool WindowDriver::close() {
    Lifecycle::exiting();
    return false;
}

bool WindowDriver::handle(const SDL_Event& e) {
    Stage& stage = Runtime::get().stage();
    auto& pointer = PointerInput::get();
    switch (e.type) {
        case SDL_QUIT:
            return close();
        case SDL_KEYDOWN:
            // The game itself takes no keys; these close the window as its close button does.
            if (isCloseKey(e.key.keysym)) return close();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches, marked with SDL_TOUCH_MOUSEID. They are
            // ignored here, as in the release and motion cases.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                Point p = window_.toStage(stage, e.button.x, e.button.y);
                pointer.press(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                Point p = window_.toStage(stage, e.button.x, e.button.y);
                pointer.release(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // A touch point exists only while pressed: no hover moves.
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID) {
                Point p = window_.toStage(stage, e.motion.x, e.motion.y);
                pointer.move(p.x, p.y);
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != window_.id()) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return close();
                case SDL_WINDOWEVENT_LEAVE:
                    pointer.leave();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag pairs the two calls: a repeated minimise event does not deactivate
                    // twice, and a shown or maximised event activates only after a minimise.
                    if (!minimised_) {
                        minimised_ = true;
                        Lifecycle::deactivate();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimised_) {
                        minimised_ = false;
                        Lifecycle::activate();
                    }
                    dirty_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The stage must learn the new size before the next draw and before later
                    // pointer positions are converted.
                    window_.syncSize(stage);
                    dirty_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    dirty_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

int WindowDriver::run() {
    // Gives the stage its size before the first tick or frame.
    window_.syncSize(Runtime::get().stage());
    while (step(true)) {
    }
    return Lifecycle::exitCode();
}

bool WindowDriver::step(bool wait) {
    Runtime& rt = Runtime::get();
    SDL_Event e;
    while (open_ && SDL_PollEvent(&e)) open_ = handle(e);
    if (!open_ || Lifecycle::quitRequested()) return false;
    rt.pump();

    int fps = rt.stage().frameRate();
    double now = Clock::nowMs();
    // A changed frame rate restarts the pacing with a tick due at once. pacedFps_ starts at 0, so
    // the first pass with a positive rate also lands here.
    if (fps != pacedFps_) {
        pacedFps_ = fps;
        nextTick_ = now;
    }
    if (fps > 0 && now >= nextTick_) {
        rt.tick();
        double period = 1000.0 / fps;
        // Advances from the due time, not from now, so small delays do not add up. At 50 fps the
        // period is 20 ms: a tick due at 100 and run at 105 leaves the next at 120. Run at 500
        // instead, 120 lies before 460, so the next is set to 520.
        nextTick_ += period;
        // After a stall (a slow frame, a dragged window) go on from now, no burst.
        if (nextTick_ < now - 2 * period) nextTick_ = now + period;
    }
    // Only a frame that differs from the one shown is drawn and presented: a still screen
    // costs its ticks and nothing more.
    if (!minimised_) {
        // Taken after the pump and the tick, so it includes their changes.
        const std::uint64_t signature = window_.signature(rt.stage());
        if (dirty_ || signature != shown_) {
            window_.draw(rt.stage());
            window_.present();
            shown_ = signature;
            ++presented_;
            dirty_ = false;
        }
    }
    if (!wait) return true;

    // The earliest of the idle limit, the next tick and the next scheduled task ends the sleep.
    double wakeAt = now + kIdleWaitMs;
    if (fps > 0) wakeAt = std::min(wakeAt, nextTick_);
    if (auto due = rt.scheduler().nextDue()) wakeAt = std::min(wakeAt, *due);
    // Rounded down so as not to oversleep; with less than a millisecond left, the loop passes
    // again without waiting. The clock is read afresh because drawing has used up part of the
    // time.
    int waitMs = int(std::floor(std::max(0.0, wakeAt - Clock::nowMs())));
    // The wait takes the event off the queue, so it has to be handled here or it would be lost.
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) open_ = handle(e);
    return open_ && !Lifecycle::quitRequested();
}

}  // namespace rt
