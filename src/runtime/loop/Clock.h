#pragma once

#include <cstdint>

namespace rt {

// Time as the game sees it. The headless driver moves both clocks by hand; the window
// backend follows the real clocks. Both start from values the backend sets.
class Clock {
  public:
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
