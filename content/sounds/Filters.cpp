/*
 * Works out filter coefficients from a frequency, a q and a sample rate. The biquad shapes get
 * their cosine and alpha from For and pass six raw terms to Set, which stores five. Set leaves the
 * running state alone, so a filter can be retuned between samples.
 */
#include "content/sounds/Filters.h"

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {

struct Angles {
    double cosw, alpha;
};
Angles For(float hz, float q, int rate) {
    // Staying under half the rate keeps w below pi, so the sine and alpha stay positive.
    const double nyquistSafe = std::clamp<double>(hz, 10.0, 0.49 * rate);
    const double w = 2.0 * M_PI * nyquistSafe / rate;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(0.05f, q))};
}

} // namespace

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(a1 / a0);
    a2_ = static_cast<float>(a2 / a0);
}

void Biquad::SetLowPass(float hz, float q, int rate) {
    const auto [c, a] = For(hz, q, rate);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::SetBandPass(float hz, float q, int rate) {
    const auto [c, a] = For(hz, q, rate);
    Set(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::LowPass(float hz, float q, int rate) {
    Biquad f;
    f.SetLowPass(hz, q, rate);
    return f;
}

Biquad Biquad::HighPass(float hz, float q, int rate) {
    Biquad f;
    const auto [c, a] = For(hz, q, rate);
    f.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
    return f;
}

Biquad Biquad::BandPass(float hz, float q, int rate) {
    Biquad f;
    f.SetBandPass(hz, q, rate);
    return f;
}

Biquad Biquad::Peaking(float hz, float q, float gainDb, int rate) {
    Biquad f;
    const auto [c, a] = For(hz, q, rate);
    // A counts twice at hz, once above and once below the line: 6 dB gives about 1.41, a gain of
    // 2.
    const double A = std::pow(10.0, gainDb / 40.0);
    f.Set(1 + a * A, -2 * c, 1 - a * A, 1 + a / A, -2 * c, 1 - a / A);
    return f;
}

void OnePole::SetCutoff(float hz, int rate) {
    // A cutoff of 0 gives a_ = 0, which holds LowPass at its last output.
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * M_PI * std::max(0.f, hz) / rate));
}

} // namespace content::synth
