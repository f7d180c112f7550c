#pragma once
// The one random generator of the game. Seeded so that a test (or a replay)
// that seeds it sees the same world every run, on every platform: the
// ranges come from RandomStream, not from the standard's distributions.

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform real in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform real in [0, 1].
    static float Value();
};

} // namespace engine
