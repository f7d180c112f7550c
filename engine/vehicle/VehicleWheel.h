#pragma once
// One wheel of a vehicle as the controller sees it: the physics wheel, the
// visual that follows its pose, and which jobs it does.

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class WheelCollider;

struct VehicleWheel {
    Ref<WheelCollider> collider;
    // Follows the collider's world pose (spin and steer); may be null.
    Ref<SceneObject> visual;
    bool steer = false;
    bool power = false;
    bool brake = true;
    bool handbrake = false;
};

} // namespace engine
