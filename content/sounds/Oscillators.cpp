/*
 * Runs one phase through [0, 1) for each wave shape. Advance returns the phase before the step and
 * stores the step in dt_, which Saw and Square then need for PolyBlep.
 */
#include "content/sounds/Oscillators.h"

#include <cmath>

namespace content::synth {
namespace {

// Correction around a jump of the naive wave, spread over one sample each side.
float PolyBlep(float t, float dt) {
    if (dt <= 0.f) return 0.f;
    if (t < dt) {
        // At t = 0 this gives -1, so Saw yields 2 * 0 - 1 + 1 = 0, the middle of its jump.
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

} // namespace

float Oscillator::Advance(float hz) {
    const float p = phase_;
    dt_ = std::fabs(hz) / static_cast<float>(rate_);
    phase_ += dt_;
    phase_ -= std::floor(phase_);
    return p;
}

float Oscillator::Sine(float hz) {
    return std::sin(6.2831853f * Advance(hz));
}

float Oscillator::Saw(float hz) {
    const float p = Advance(hz);
    return 2.f * p - 1.f - PolyBlep(p, dt_);
}

float Oscillator::Square(float hz, float duty) {
    const float p = Advance(hz);
    float v = p < duty ? 1.f : -1.f;
    v += PolyBlep(p, dt_);
    // Phase measured from the falling edge at duty, wrapped back into [0, 1) for PolyBlep.
    float q = p - duty;
    q -= std::floor(q);
    v -= PolyBlep(q, dt_);
    return v;
}

} // namespace content::synth
