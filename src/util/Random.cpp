#include "util/Random.h"

#include <cmath>

#include "runtime/loop/Random.h"

namespace {
// Spans are taken in double so that a full int or uint32 range cannot overflow.
double drawIndex(double span) {
    return std::floor(rt::random() * span);
}
}  // namespace

int Random::range(int min, int max) {
    const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return static_cast<int>(drawIndex(span) + min);
}

std::uint32_t Random::rangeUint(std::uint32_t min, std::uint32_t max) {
    const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return static_cast<std::uint32_t>(drawIndex(span) + min);
}

double Random::rangeNumber(double min, double max) {
    return min + rt::random() * std::abs(max - min);
}
