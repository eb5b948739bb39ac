#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "runtime/loop/Runtime.h"
#include "runtime/net/HttpClient.h"

// Runs the runtime on virtual time in small steps, with a little real time between them for
// the fake server's threads, until done holds; false when a few real seconds pass first.
// Ticks as well when tick is set (a running game).
inline bool runUntil(const std::function<bool()>& done, bool tick = false, int realMs = 4000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        rt::Runtime::get().advanceTime(rt::HttpClient::POLL_MS);
        if (tick && rt::Runtime::get().stage().frameRate() > 0) rt::Runtime::get().tick();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// Runs until no transfer is under way.
inline bool runUntilIdle(bool tick = false) {
    return runUntil([] { return rt::HttpClient::get().activeCount() == 0; }, tick);
}
