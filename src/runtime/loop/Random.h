#pragma once

#include <cstdint>

namespace rt {

// The platform's uniform random generator: r in [0, 1). Seedable so that runs repeat.
double random();
void seedRandom(std::uint64_t seed);

}  // namespace rt
