#pragma once

#include <string>

// Static helpers of the common library: zero-padded numbers.
class MyUtil {
  public:
    // The integer part padded with "0" to keta digits (at most 25 zeros), the sign in front and
    // any fraction kept: (5, 3) "005", (-5, 3) "-005", (1.5, 3) "001.5". A longer integer part
    // keeps only its last keta digits: (1234, 3) "234".
    static std::string formatZero(double n, unsigned keta);
};
