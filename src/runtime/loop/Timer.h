#pragma once

#include "runtime/display/EventDispatcher.h"
#include "runtime/loop/Scheduler.h"

namespace rt {

// One-shot or repeating timer on the runtime clock (dispatches TimerEvent TIMER and, after
// the last repeat, TIMER_COMPLETE). It runs whatever the frame rate, 0 included.
class Timer : public EventDispatcher {
  public:
    // repeatCount 0 repeats for ever.
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return running_; }
    double delay() const { return delay_; }
    // A new period; a running timer restarts its wait with it.
    void setDelay(double ms);
    int repeatCount() const { return repeat_; }

  private:
    void schedule();
    void fire();
    double delay_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    TaskId task_ = 0;
    Lifetime life_;
};

}  // namespace rt
