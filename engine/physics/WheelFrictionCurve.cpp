/*
 * Computes a tyre's friction coefficients, with Peak() as the ceiling for what Sliding() returns.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float WheelFrictionCurve::Peak() const {
    return std::max(0.f, extremumValue * stiffness);
}

float WheelFrictionCurve::Sliding(float slip) const {
    const float s = std::fabs(slip);
    float value = asymptoteValue;
    if (s <= extremumSlip) {
        value = extremumValue;
    } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
        // Smoothstep between the peak and the sliding plateau.
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        // With the default curve, slip 0.6 gives t = 0.5, which eases to 0.5 and a value of 0.75.
        t = t * t * (3.f - 2.f * t);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    }
    // Peak() is never negative, so the clamp's bounds stay in order.
    return std::clamp(value * stiffness, 0.f, Peak());
}

} // namespace engine
