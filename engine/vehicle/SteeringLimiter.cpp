#include "engine/vehicle/SteeringLimiter.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

float SteeringLimiter::MaxAngle(float speedKmh) const {
    const float v = std::fabs(speedKmh);
    if (highSpeed <= 0.f) return highSpeedSteerAngle;
    // Falls off quickly at first, then flattens: parking needs the lock,
    // the open road needs the calm.
    const float t = Math::Clamp01(v / highSpeed);
    const float eased = 1.f - (1.f - t) * (1.f - t);
    return Math::Lerp(maxSteerAngle, highSpeedSteerAngle, eased);
}

float SteeringLimiter::Angle(float steerInput, float speedKmh) const {
    return Math::Clamp(steerInput, -1.f, 1.f) * MaxAngle(speedKmh);
}

} // namespace engine
