#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>

// The desktop's own events of a new window (shown, exposed) ask for frames of their own, so a
// test that counts frames first awaits the window's first expose and takes everything before it.
// Made before the window opens: SDL's queue is watched from then on.
class WindowExposures {
  public:
    WindowExposures() { SDL_AddEventWatch(count, this); }
    ~WindowExposures() { SDL_DelEventWatch(count, this); }
    WindowExposures(const WindowExposures&) = delete;
    WindowExposures& operator=(const WindowExposures&) = delete;

    int seen() const { return seen_; }
    // Steps until the first expose has come (generously: a loaded machine is slow to show a
    // window), then on until no other has come for a quarter of a second (a loaded desktop may
    // expose the window twice), taking them all; false when none came or a step failed.
    bool awaitExposed(const std::function<bool()>& step) {
        using Clock = std::chrono::steady_clock;
        for (auto end = Clock::now() + std::chrono::seconds(20);
             seen_ == 0 && Clock::now() < end;) {
            if (!step()) return false;
            if (seen_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (seen_ == 0) return false;
        int taken = -1;
        for (auto quietSince = Clock::now(), end = quietSince + std::chrono::seconds(3);
             Clock::now() - quietSince < std::chrono::milliseconds(250) && Clock::now() < end;) {
            if (!step()) return false;
            if (seen_ != taken) {
                taken = seen_;
                quietSince = Clock::now();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return step();
    }

  private:
    static int count(void* self, SDL_Event* e) {
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED)
            ++static_cast<WindowExposures*>(self)->seen_;
        return 0;
    }
    int seen_ = 0;
};
