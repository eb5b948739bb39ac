#include "runtime/loop/Random.h"

#include <random>

namespace rt {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
}  // namespace

double random() {
    // 53 random bits give every double in [0, 1) with a 2^-53 step; never 1.
    return static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740992.0);
}

void seedRandom(std::uint64_t seed) {
    engine().seed(seed);
}

}  // namespace rt
