#pragma once
// Which of our records a Bullet collision object stands for, through the
// user index and pointer that the world sets on every object it adds.
// Internal to engine/physics.

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

struct ObjectOwner {
    ColliderRecord* standalone = nullptr; // a static collider or a trigger
    BodyRecord* body = nullptr;           // a rigid body's compound

    static ObjectOwner Of(const btCollisionObject* object) {
        if (!object) return {};
        if (object->getUserIndex() == ColliderRecord::KIND)
            return {static_cast<ColliderRecord*>(object->getUserPointer()), nullptr};
        if (object->getUserIndex() == BodyRecord::KIND)
            return {nullptr, static_cast<BodyRecord*>(object->getUserPointer())};
        return {};
    }

    // The collider a hit on `object` touched; `childIndex` is the compound
    // child Bullet reported, -1 when it reported none.
    static ColliderRecord* Collider(const btCollisionObject* object, int childIndex) {
        const ObjectOwner o = Of(object);
        if (o.standalone) return o.standalone;
        if (!o.body) return nullptr;
        for (ColliderRecord* s : o.body->solids)
            if (s->childIndex == childIndex) return s;
        // A single child may be reported without an index.
        return o.body->solids.size() == 1 && o.body->solids[0]->childIndex >= 0 ? o.body->solids[0] : nullptr;
    }
};

} // namespace engine
