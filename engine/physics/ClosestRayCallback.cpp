/*
 * Finds the nearest collider the filter accepts: needsCollision turns away whole objects, and
 * addSingleResult checks the exact collider before the base class records the hit.
 */
#include "engine/physics/ClosestRayCallback.h"

namespace engine {

bool ClosestRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return filter.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar ClosestRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    ColliderRecord* rec = ObjectOwner::Collider(
        r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // A refused hit leaves the fraction as it was, so colliders behind it can still be found.
    if (!rec || !filter.Accepts(*rec)) return m_closestHitFraction;
    // Bullet reports only hits within the current fraction, so the last one accepted is the
    // nearest.
    record = rec;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
}

} // namespace engine
