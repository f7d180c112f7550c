#pragma once
// A seeded stream of random numbers that gives the same draws on every
// platform. The standard's engines are specified bit for bit, but its
// distributions are not: libstdc++ and libc++ turn the same engine output
// into different integers and reals, so a seeded run on a phone would not
// replay a desktop one. The ranges are therefore made here, from the
// engine's raw 64-bit output, with integer arithmetic and one IEEE double
// multiplication.

#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) : generator_(seed) {}

    void Seed(std::uint64_t seed) { generator_.seed(seed); }
    // The engine's raw output: 64 uniform bits.
    std::uint64_t NextBits() { return generator_(); }
    // Uniform in [0, bound), without the bias of a plain modulo; 0 when bound is 0.
    std::uint64_t Below(std::uint64_t bound);
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform real in [min, max], both ends included; min when max <= min.
    float Range(float min, float max);
    // Uniform real in [0, 1).
    float Unit();

private:
    std::mt19937_64 generator_;
};

} // namespace engine
