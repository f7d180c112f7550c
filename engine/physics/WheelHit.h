#pragma once
// Where a wheel touches the ground, filled by WheelCollider::GetGroundHit.

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct WheelHit {
    Vector3 point{0, 0, 0};       // contact point, world space
    Vector3 normal{0, 1, 0};      // ground normal
    Vector3 forwardDir{0, 0, 1};  // rolling direction on the ground (steer included)
    Vector3 sidewaysDir{1, 0, 0}; // to the wheel's right on the ground
    Collider* collider = nullptr; // what the wheel stands on
    float forwardSlip = 0.f;      // see WheelFrictionCurve
    float sidewaysSlip = 0.f;     // positive when the contact slides to the right
    float force = 0.f;            // suspension force, newtons
};

} // namespace engine
