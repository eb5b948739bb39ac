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
}  // namespace

bool WindowDriver::handle(const SDL_Event& e) {
    Stage& stage = Runtime::get().stage();
    auto& pointer = PointerInput::get();
    switch (e.type) {
        case SDL_QUIT:
            Lifecycle::exiting();
            return false;
        case SDL_MOUSEBUTTONDOWN:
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
                    Lifecycle::exiting();
                    return false;
                case SDL_WINDOWEVENT_LEAVE:
                    pointer.leave();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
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
    Runtime& rt = Runtime::get();
    window_.syncSize(rt.stage());
    double nextTick = Clock::nowMs();
    int pacedFps = 0;
    bool open = true;
    while (open && !Lifecycle::quitRequested()) {
        SDL_Event e;
        while (open && SDL_PollEvent(&e)) open = handle(e);
        if (!open || Lifecycle::quitRequested()) break;
        rt.pump();

        int fps = rt.stage().frameRate();
        double now = Clock::nowMs();
        if (fps != pacedFps) {
            pacedFps = fps;
            nextTick = now;
        }
        if (fps > 0 && now >= nextTick) {
            rt.tick();
            dirty_ = true;
            double period = 1000.0 / fps;
            nextTick += period;
            // After a stall (a slow frame, a dragged window) go on from now, no burst.
            if (nextTick < now - 2 * period) nextTick = now + period;
        }
        if (dirty_ && !minimised_) {
            window_.draw(rt.stage());
            window_.present();
            dirty_ = false;
        }

        double wakeAt = now + kIdleWaitMs;
        if (fps > 0) wakeAt = std::min(wakeAt, nextTick);
        if (auto due = rt.scheduler().nextDue()) wakeAt = std::min(wakeAt, *due);
        int waitMs = int(std::floor(std::max(0.0, wakeAt - Clock::nowMs())));
        if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) open = handle(e);
    }
    return Lifecycle::exitCode();
}

}  // namespace rt
