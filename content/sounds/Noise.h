#pragma once
// Seeded noise for the sound bank: the same seed gives the same sound on
// every machine, so the bank is part of the build's determinism.

#include <cstdint>

namespace content::synth {

class Noise {
public:
    explicit Noise(std::uint64_t seed);
    // Uniform in [-1, 1).
    float White();
    // Uniform in [0, 1).
    float Unit();
    float Range(float min, float max) { return min + (max - min) * Unit(); }
    // About -3 dB per octave: the hiss of air and rain.
    float Pink();
    // About -6 dB per octave: rumble.
    float Brown();

private:
    std::uint64_t state_;
    float pink_[7] = {};
    float brown_ = 0.f;
};

} // namespace content::synth
