#pragma once

#include <cstdint>

namespace engine {

// The game's random numbers: one seeded generator, so autoplay runs and tests
// can be repeated exactly.
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [0, 1).
    static float Value();
    // Uniform in [min, max).
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    static uint64_t Next();
};

} // namespace engine
