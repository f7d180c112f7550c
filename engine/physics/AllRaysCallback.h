#pragma once
// Bullet's ray callback for every hit along the ray, filtered per collider
// and kept to one hit per collider (its nearest), unsorted. Internal to
// engine/physics.

#include "engine/physics/QueryFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

namespace engine {

struct AllRaysCallback : btCollisionWorld::RayResultCallback {
    struct Hit {
        float fraction;
        btVector3 normal;
        ColliderRecord* record;
    };
    QueryFilter filter;
    std::vector<Hit> hits;

    explicit AllRaysCallback(const QueryFilter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

} // namespace engine
