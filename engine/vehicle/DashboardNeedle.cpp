/*
 * Each frame turns the vehicle's reading into a dial angle, eases towards it and rotates the
 * widget; without a vehicle the reading is zero.
 */
#include "engine/vehicle/DashboardNeedle.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/vehicle/VehicleController.h"

#include <cmath>

namespace engine {

float DashboardNeedle::AngleFor(float value) const {
    // With maxValue 120, a reading of 60 lands midway; a non-finite reading rests at minAngle.
    const float t = maxValue > 0.f && std::isfinite(value) ? Math::Clamp01(value / maxValue) : 0.f;
    return Math::LerpUnclamped(minAngle, maxAngle, t);
}

void DashboardNeedle::OnUpdate() {
    const VehicleController* vehicle = target.Get();
    const float wanted = AngleFor(vehicle ? ReadValue(*vehicle) : 0.f);
    const float dt = Time::UnscaledDeltaTime();
    // The first update jumps straight to the reading; later ones close an exponential share of the
    // gap, making the easing independent of frame rate.
    if (!placed_ || smoothing <= 0.f)
        angle_ = wanted;
    else
        angle_ = Math::Lerp(angle_, wanted, 1.f - std::exp(-smoothing * dt));
    placed_ = true;
    // Dial angles run clockwise; the rectangle turns counter-clockwise.
    if (AnchoredRect* rect = GetComponent<AnchoredRect>())
        rect->SetLocalRotation(-angle_);
    else
        GetTransform().SetLocalEulerAngles({0.f, 0.f, -angle_});
}

} // namespace engine
