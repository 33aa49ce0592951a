#pragma once
// The game's random numbers: one seeded generator per run, so that the same seed and the
// same inputs give the same run. Ranges are half-open for integers (0 to 3 gives 0, 1 or 2).

#include <cstdint>

namespace velmora {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1).
    static float Value();

private:
    static std::uint64_t Next();
    static inline std::uint64_t state = 0x9E3779B97F4A7C15ull;
};

}  // namespace velmora
