/*
 * Produces a repeatable pseudo-random sequence: the same seed and order of calls give the same
 * values.
 */
#include "platform/scene/Random.h"

namespace velmora {

void Random::Seed(std::uint64_t seed) { state = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

std::uint64_t Random::Next() {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, as the span from -2000000000 to 2000000000 overflows an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

// 24 bits fit a float exactly, keeping the result below 1; the float Range divides by one less, so
// it can reach max.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

float Random::Range(float min, float max) {
    return min + (max - min) * (static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1));
}

}  // namespace velmora
