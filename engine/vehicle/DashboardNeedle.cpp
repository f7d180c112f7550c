#include "engine/vehicle/DashboardNeedle.h"

#include "engine/core/Math.h"

namespace engine {

float DashboardNeedle::AngleFor(float value) const {
    const float t = maxValue > 0.f ? Math::Clamp01(value / maxValue) : 0.f;
    return Math::LerpUnclamped(minAngle, maxAngle, t);
}

void DashboardNeedle::OnUpdate() {}

} // namespace engine
