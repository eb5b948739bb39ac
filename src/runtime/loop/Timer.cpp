/*
 * Runs a timer as a chain of single scheduler tasks: each firing posts the next, then dispatches
 * TIMER. task_ holds the id of the waiting task, or 0 when none waits.
 */
#include "runtime/loop/Timer.h"

#include "runtime/loop/Clock.h"
#include "runtime/loop/Runtime.h"

namespace rt {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    schedule();
}

void Timer::stop() {
    running_ = false;
    if (task_) {
        Runtime::get().scheduler().cancel(task_);
        task_ = 0;
    }
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double ms) {
    delay_ = ms;
    if (running_) {
        // stop comes first because start returns at once while running_ is set; count_ is kept.
        stop();
        start();
    }
}

void Timer::schedule() {
    task_ = Runtime::get().scheduler().post(
        Clock::nowMs() + (delay_ > 0 ? delay_ : 0), [this] { fire(); }, life_.token());
}

void Timer::fire() {
    task_ = 0;
    if (!running_) return;
    ++count_;
    bool last = repeat_ > 0 && count_ >= repeat_;
    // Posted before the dispatch, so a listener that calls stop cancels the next firing too. With
    // repeat_ 3, the third firing posts nothing.
    if (!last) schedule();
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    // A listener may have stopped the timer during the last TIMER; then no TIMER_COMPLETE follows.
    if (last && running_) {
        running_ = false;
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace rt
