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
    // window), then once more to take it; false when it never came or a step failed.
    bool awaitFirst(const std::function<bool()>& step) {
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             seen_ == 0 && std::chrono::steady_clock::now() < end;) {
            if (!step()) return false;
            if (seen_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return seen_ > 0 && step();
    }

  private:
    static int count(void* self, SDL_Event* e) {
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED)
            ++static_cast<WindowExposures*>(self)->seen_;
        return 0;
    }
    int seen_ = 0;
};
