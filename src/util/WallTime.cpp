/*
 * Subtracts a wall-clock moment from now and clamps negative spans to 0.
 */
#include "util/WallTime.h"

#include "runtime/loop/Clock.h"

double WallTime::elapsedSince(double wallMs) {
    if (wallMs < 0) return 0;
    const double elapsed = rt::Clock::wallMs() - wallMs;
    return elapsed < 0 ? 0 : elapsed;
}
