#pragma once

#include <cstdint>

namespace rt {

// Time as the game sees it. The headless driver moves both clocks by hand; the window
// backend follows the real clocks. Both start from values the backend sets.
class Clock {
  public:
    // The span a wall clock may be set in, in ms since the epoch: 1970-01-01 up to the end of
    // 9999-12-31 (UTC). Dates outside it have no four-digit year, and far outside it they
    // overflow the conversions to whole seconds.
    static constexpr double WALL_MIN_MS = 0;
    static constexpr double WALL_MAX_MS = 253402300799999;
    static bool wallInRange(double ms) { return ms >= WALL_MIN_MS && ms <= WALL_MAX_MS; }

    // Milliseconds since the program started (getTimer).
    static double nowMs();
    // Milliseconds since the Unix epoch (Date.time).
    static double wallMs();

    // Virtual time: off by default (real clocks).
    static void useVirtual(double startWallMs);
    static bool isVirtual();
    // Moves both virtual clocks forward by ms (never backwards).
    static void advance(double ms);
    // Moves only the wall clock (a clock set by the user), either way.
    static void shiftWall(double ms);
};

}  // namespace rt
