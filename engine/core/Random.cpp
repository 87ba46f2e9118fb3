/*
 * Generates pseudo-random numbers from one process-wide 64-bit state, so the same seed followed by
 * the same calls repeats the same results.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

uint64_t state = 0x9E3779B97F4A7C15ull;

} // namespace

void Random::Seed(uint64_t seed) { state = seed == 0 ? 0x9E3779B97F4A7C15ull : seed; }

uint64_t Random::Next() {
    // splitmix64: fast, and every seed gives a full-quality stream.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits first, because the distance between two ints can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

} // namespace engine
