/*
 * Turns an angle into a level direction, and a ray's hit into a fraction of its length.
 */
#include "game/AI/SensorRay.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

engine::Vector3 SensorRay::Direction(const engine::Transform& transform, float degrees) {
    using engine::Math::UP;
    // Dropping the vertical part first keeps the fan level when the vehicle pitches.
    const engine::Vector3 forward =
        engine::Math::SafeNormalize(engine::Math::ProjectOnPlane(transform.Forward(), UP));
    return engine::Math::AngleAxis(degrees, UP) * forward;
}

float SensorRay::Cast(const engine::RigidBody* self, const engine::Vector3& origin,
                      const engine::Vector3& direction, float length, engine::LayerMask mask,
                      bool countTriggers) {
    if (!(length > 0.f)) return -1.f;
    engine::RayHit hit;
    const auto triggers = countTriggers ? engine::eTriggerQuery::Collide : engine::eTriggerQuery::Ignore;
    if (!engine::Physics::Raycast(origin, direction, hit, length, mask, triggers, self)) return -1.f;
    // A hit 3 m out on a 12 m ray gives 0.25; touching gives 0, so callers must test for >= 0.
    return engine::Math::Clamp01(hit.distance / length);
}
