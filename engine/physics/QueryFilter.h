#pragma once
// What a ray or sphere query lets through: a layer mask (or, for a
// vehicle's wheels, the layer matrix of the vehicle's own layer), triggers
// or not, and one body left out. Internal to engine/physics; the checks
// run once per broadphase candidate and per hit, so they stay inline.

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ObjectOwner.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

struct QueryFilter {
    const PhysicsWorld* world = nullptr;
    LayerMask mask = Layers::ALL;
    bool triggers = true;
    const BodyRecord* exclude = nullptr;
    int collideLayer = -1; // when set, the layer matrix decides instead of the mask

    // Whether a hit on this collider counts.
    bool Accepts(const ColliderRecord& r) const {
        if (r.excluded) return false;
        if (r.trigger && !triggers) return false;
        if (exclude && r.body == exclude) return false;
        const int layer = r.collider->Owner().Layer();
        if (collideLayer >= 0) return world->LayersCollide(collideLayer, layer);
        return (mask & Layers::Bit(layer)) != 0;
    }

    // Whether the object is worth testing at all; a body's colliders are
    // then accepted one by one.
    bool MayHit(const btCollisionObject* object) const {
        const ObjectOwner o = ObjectOwner::Of(object);
        if (o.standalone) return Accepts(*o.standalone);
        if (o.body) return o.body != exclude && o.body->inWorld && !o.body->solids.empty();
        return false;
    }
};

} // namespace engine
