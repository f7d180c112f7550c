/*
 * Collects the hits of a ray through two filters: needsCollision turns away whole collision
 * objects, then addSingleResult finds the collider behind a reported hit and filters that.
 */
#include "engine/physics/AllRaysCallback.h"

namespace engine {

bool AllRaysCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return filter.MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar AllRaysCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    // For a compound shape Bullet reports the child's index as the triangle index; -1 means the
    // hit named no part.
    ColliderRecord* rec = ObjectOwner::Collider(
        r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Nothing here lowers m_closestHitFraction, so returning it leaves the ray at full length and
    // farther hits are still reported.
    if (!rec || !filter.Accepts(*rec)) return m_closestHitFraction;
    // The base class's hasHit() tests this pointer.
    m_collisionObject = r.m_collisionObject;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // One entry per collider: a mesh reports each triangle it crosses.
    for (Hit& h : hits)
        if (h.record == rec) {
            // Triangles crossed at 0.6 and then 0.4 leave one entry, at 0.4.
            if (r.m_hitFraction < h.fraction) h = {r.m_hitFraction, n, rec};
            return m_closestHitFraction;
        }
    hits.push_back({r.m_hitFraction, n, rec});
    return m_closestHitFraction;
}

} // namespace engine
