#pragma once
// What the physics world keeps for one collider in it. Internal to
// engine/physics.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>
#include <memory>

namespace engine {

class Collider;
struct BodyRecord;

struct ColliderRecord {
    static constexpr int KIND = 1; // user index of its own collision object

    std::uint32_t id = 0;
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // Its own collision object, for static colliders and triggers; a solid
    // collider of a body is a child of the body's compound instead.
    std::unique_ptr<btCollisionObject> object;
    BodyRecord* body = nullptr;
    int childIndex = -1;
    bool trigger = false;
    bool needsBuild = true; // shape or membership to (re)build at the next flush
    bool excluded = false;  // could not be built (no shape, mesh under a body)
    float volume = 0.f;
    std::uint64_t version = 0; // transform version its pose was taken at
};

} // namespace engine
