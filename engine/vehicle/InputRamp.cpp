/*
 * Steps a stored value towards a clamped target by at most rate times dt per call, choosing the
 * rate by whether the move leads away from zero or back to it.
 */
#include "engine/vehicle/InputRamp.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

InputRamp InputRamp::Steering() {
    InputRamp ramp;
    ramp.riseRate = STEER_RISE_RATE;
    ramp.returnRate = STEER_RETURN_RATE;
    ramp.halfRateSpeed = STEER_HALF_RATE_SPEED;
    return ramp;
}

void InputRamp::Set(float value) {
    value_ = Math::Clamp(value, min, max);
}

// With the Steering() settings at 36 km/h this gives 2.5 / (1 + 3.6), about 0.54 per second.
float InputRamp::RiseRateAt(float speedKmh) const {
    const float v = std::isfinite(speedKmh) ? std::fabs(speedKmh) : 0.f;
    if (halfRateSpeed <= 0.f) return riseRate;
    return riseRate / (1.f + v / halfRateSpeed);
}

float InputRamp::Update(float target, float dt, float speedKmh) {
    target = Math::Clamp(target, min, max);
    if (dt <= 0.f) return value_;
    // Heading back towards (or across) the centre uses the faster rate.
    const bool returning = std::fabs(target) < std::fabs(value_) || target * value_ < 0.f;
    // A step that starts by reversing uses returnRate throughout, even if it passes zero.
    const float rate = returning ? returnRate : RiseRateAt(speedKmh);
    value_ = Math::MoveTowards(value_, target, rate * dt);
    return value_;
}

} // namespace engine
