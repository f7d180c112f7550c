/*
 * Draws every value from one 64-bit state and shapes the white draws into pink or brown noise
 * through running sums kept in the object. All methods advance the same state, so the order and
 * number of calls decide what each later call returns.
 */
#include "content/sounds/Noise.h"

namespace content::synth {

Noise::Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    // Shifts and xors map zero to zero, so a zero state would never leave it.
    if (state_ == 0) state_ = 1;
}

float Noise::Unit() {
    // xorshift64*: fast, and plenty for sound.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and cannot round up to 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

float Noise::White() {
    return 2.f * Unit() - 1.f;
}

float Noise::Pink() {
    // Paul Kellet's economy filter bank over white noise.
    const float w = White();
    pink_[0] = 0.99886f * pink_[0] + w * 0.0555179f;
    pink_[1] = 0.99332f * pink_[1] + w * 0.0750759f;
    pink_[2] = 0.96900f * pink_[2] + w * 0.1538520f;
    pink_[3] = 0.86650f * pink_[3] + w * 0.3104856f;
    pink_[4] = 0.55000f * pink_[4] + w * 0.5329522f;
    pink_[5] = -0.7616f * pink_[5] - w * 0.0168980f;
    const float out =
        pink_[0] + pink_[1] + pink_[2] + pink_[3] + pink_[4] + pink_[5] + pink_[6] + w * 0.5362f;
    // Stored after the sum, so the next call adds this sample's share one step late.
    pink_[6] = w * 0.115926f;
    return out * 0.11f;
}

float Noise::Brown() {
    brown_ = (brown_ + 0.02f * White()) / 1.02f;
    return brown_ * 3.5f;
}

} // namespace content::synth
