#pragma once

#include <cstdint>
#include <string>

// Random whole numbers over closed ranges, from the runtime's uniform generator.
class Random {
  public:
    static inline const std::string VERSION = "1.0.2";

    // floor(r * (max - min + 1)) + min: uniform over min..max, both included.
    static int range(int min, int max);
    static std::uint32_t rangeUint(std::uint32_t min, std::uint32_t max);
    // min + r * |max - min|: from min up to, not including, min + |max - min|.
    static double rangeNumber(double min, double max);
};
