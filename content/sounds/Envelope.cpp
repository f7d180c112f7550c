/*
 * Turns a time in seconds into a loudness level without keeping state, so times can be asked for
 * in any order; the attacks, decay and release take their curves from Ramp.
 */
#include "content/sounds/Envelope.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

float Ramp(float t, float length) {
    if (t <= 0.f) return 0.f;
    if (t >= length) return 1.f;
    return 0.5f - 0.5f * std::cos(3.14159265f * t / length);
}

float Adsr::At(float t, float held) const {
    if (t < 0.f) return 0.f;
    auto gate = [&](float u) {
        if (u < attack) return Ramp(u, attack);
        const float d = u - attack;
        if (d < decay) return 1.f + (sustain - 1.f) * Ramp(d, decay);
        return sustain;
    };
    if (t < held) return gate(t);
    // A note let go early fades from the level it had reached: with attack 0.1 and held 0.05, gate
    // gives 0.5.
    const float level = gate(held);
    return level * (1.f - Ramp(t - held, release));
}

float Strike(float t, float attack, float tau) {
    if (t < 0.f) return 0.f;
    if (t < attack) return Ramp(t, attack);
    return std::exp(-(t - attack) / std::max(1e-4f, tau));
}

} // namespace content::synth
