/*
 * Supplies a millisecond counter and a wall time, read from the system clocks until useVirtual
 * switches both to stored values, which then move only when told to.
 */
#include "runtime/loop/Clock.h"

#include <chrono>

namespace rt {
namespace {
bool g_virtual = false;
double g_virtualNow = 0;
double g_virtualWall = 0;
// Applies to real wall time only; in virtual mode shiftWall changes the stored wall time directly.
double g_wallShift = 0;
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

double Clock::nowMs() {
    if (g_virtual) return g_virtualNow;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start)
        .count();
}

double Clock::wallMs() {
    if (g_virtual) return g_virtualWall;
    return std::chrono::duration<double, std::milli>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           g_wallShift;
}

void Clock::useVirtual(double startWallMs) {
    g_virtual = true;
    g_virtualNow = 0;
    g_virtualWall = startWallMs;
}

bool Clock::isVirtual() {
    return g_virtual;
}

void Clock::advance(double ms) {
    if (ms <= 0) return;
    g_virtualNow += ms;
    g_virtualWall += ms;
}

void Clock::shiftWall(double ms) {
    if (g_virtual)
        g_virtualWall += ms;
    else
        g_wallShift += ms;
}

}  // namespace rt
