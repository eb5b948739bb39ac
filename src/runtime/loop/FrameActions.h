#pragma once

#include <deque>
#include <functional>

namespace rt {

// The steps of one tick, in their order; `Between` is the time between ticks, where pointer
// events, due timers, network answers and platform events run.
enum class FramePhase {
    Between,
    Advance,       // every playing clip moves one frame on
    EnterFrame,    // per-frame listeners
    FrameActions,  // the actions of the frames the advance entered
    AfterTick,     // calls registered to follow every tick (render, sound pump)
};

// Frame actions run one at a time. An action that starts another (a go-to inside an action)
// does not nest it: the second is deferred and runs when the first has ended, and several run
// in the order they were deferred.
class FrameActionQueue {
  public:
    // An action is running.
    bool running() const { return depth_ > 0; }
    // Queues an action to run after the running one.
    void defer(std::function<void()> action) { deferred_.push_back(std::move(action)); }
    // Runs the deferred actions in order, those they defer too; nothing while one is running.
    void drain();
    // Forgets every deferred action (a fresh runtime).
    void clear();

    // Marks an action as running while it lives.
    class Running {
      public:
        explicit Running(FrameActionQueue& q) : q_(q) { ++q_.depth_; }
        ~Running() { --q_.depth_; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

      private:
        FrameActionQueue& q_;
    };

  private:
    int depth_ = 0;
    std::deque<std::function<void()>> deferred_;
};

}  // namespace rt
