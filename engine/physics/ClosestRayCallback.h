#pragma once
// Bullet's nearest-hit ray callback, filtered per collider (compound
// children included) and remembering which collider it hit. Internal to
// engine/physics.

#include "engine/physics/QueryFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace engine {

struct ClosestRayCallback : btCollisionWorld::ClosestRayResultCallback {
    QueryFilter filter;
    ColliderRecord* record = nullptr; // the collider hit, null while none

    ClosestRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

} // namespace engine
