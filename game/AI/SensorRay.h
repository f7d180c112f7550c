#pragma once
// One sensing ray of an AI vehicle: a direction in the fan ahead of it and
// the nearest thing the ray meets that is not the vehicle itself. Every
// driver of the traffic senses through this, so that what a ray may hit
// (its layers, whether triggers count) is each driver's one decision and
// the vehicle's own body is left out by the physics query, not by a walk
// over every hit.

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {
class RigidBody;
class Transform;
} // namespace engine

class SensorRay {
public:
    // The transform's forward, flattened onto the ground and turned about
    // the up axis by `degrees` (positive to the right).
    static engine::Vector3 Direction(const engine::Transform& transform, float degrees);
    // Distance to the nearest counted hit divided by `length` (0..1), or a
    // negative value when nothing counts. `self` is the vehicle's body.
    static float Cast(const engine::RigidBody* self, const engine::Vector3& origin,
                      const engine::Vector3& direction, float length, engine::LayerMask mask,
                      bool countTriggers);
};
