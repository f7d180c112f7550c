#pragma once
// Static access to the current engine's PhysicsWorld for game code. Each
// call logs an error and does nothing (or finds nothing) when the engine
// has no physics system.

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/TriggerQuery.h"

#include <vector>

namespace engine {

class Collider;
class RigidBody;

class Physics {
public:
    static bool Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                        LayerMask mask = Layers::ALL, eTriggerQuery triggers = eTriggerQuery::UseGlobal);
    // The nearest hit on anything but the colliders of `ignore` (a
    // vehicle's own body, for its sensing rays).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                        LayerMask mask, eTriggerQuery triggers, const RigidBody* ignore);
    // Only whether something is hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        LayerMask mask = Layers::ALL, eTriggerQuery triggers = eTriggerQuery::UseGlobal);
    static std::vector<RayHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                          LayerMask mask = Layers::ALL,
                                          eTriggerQuery triggers = eTriggerQuery::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask mask = Layers::ALL,
                                                eTriggerQuery triggers = eTriggerQuery::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, LayerMask mask = Layers::ALL,
                            eTriggerQuery triggers = eTriggerQuery::UseGlobal);
    static void SyncTransforms();
    // The default of queries that say eTriggerQuery::UseGlobal (true at start).
    static void SetQueriesHitTriggers(bool hit);
    static bool QueriesHitTriggers();
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void SetGravity(const Vector3& gravity);
    static Vector3 Gravity();
};

} // namespace engine
