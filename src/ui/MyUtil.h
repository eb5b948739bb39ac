#pragma once

#include <string>

#include "runtime/display/DisplayObject.h"

// Static helpers of the common library: zero-padded numbers, stage positions, random draws
// and elapsed time.
class MyUtil {
  public:
    // The integer part padded with "0" to keta digits (at most 25 zeros), the sign in front and
    // any fraction kept: (5, 3) "005", (-5, 3) "-005", (1.5, 3) "001.5". A longer integer part
    // keeps only its last keta digits: (1234, 3) "234".
    static std::string formatZero(double n, unsigned keta);

    // The stage position of the object's origin.
    static rt::Point getGlobalPoint(const rt::DisplayObject* obj);
    // A whole number from nMin to nMax, both included.
    static int xGetRandom(int nMin, int nMax);
    // Milliseconds of wall-clock time since prevTime (ms since the epoch); 0 for a negative
    // prevTime or a clock set back.
    static double getElapsedTime(double prevTime);
};
