#include "engine/vehicle/InputRamp.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

void InputRamp::Set(float value) {
    value_ = Math::Clamp(value, min, max);
}

float InputRamp::Update(float target, float dt) {
    target = Math::Clamp(target, min, max);
    if (dt <= 0.f) return value_;
    // Heading back towards (or across) the centre uses the faster rate.
    const bool returning = std::fabs(target) < std::fabs(value_) || target * value_ < 0.f;
    const float rate = returning ? returnRate : riseRate;
    value_ = Math::MoveTowards(value_, target, rate * dt);
    return value_;
}

} // namespace engine
