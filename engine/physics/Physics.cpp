/*
 * Forwards static physics calls to the PhysicsWorld that PhysicsWorld::Find returns for the
 * current engine, and holds no state of its own. The world is looked up afresh on each call, so no
 * pointer to it is kept between calls. Without a world the answer is a fixed one: no hit, an empty
 * list, or the default written in the accessor.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                      LayerMask mask, eTriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                      LayerMask mask, eTriggerQuery triggers, const RigidBody* ignore) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->Raycast(origin, direction, hit, maxDistance, mask, triggers, ignore);
}

// The hit is filled in and dropped, so this runs the same nearest-hit search as the overload that
// returns it; it does not stop at the first thing met.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                      eTriggerQuery triggers) {
    RayHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

std::vector<RayHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                        LayerMask mask, eTriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->RaycastAll(origin, direction, maxDistance, mask, triggers) : std::vector<RayHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              eTriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask mask, eTriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && world->CheckSphere(center, radius, mask, triggers);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncTransforms();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SetQueriesHitTriggers(hit);
}

// True without a world, the same value a world starts with.
bool Physics::QueriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->QueriesHitTriggers() : true;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->IgnoreLayerCollision(a, b, ignore);
}

// False without a world, as nothing is being ignored then; with one, the inverse of LayersCollide.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world && !world->LayersCollide(a, b);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SetGravity(gravity);
}

// Without a world this is 9.81 downwards along y, so a caller that divides by its length does not
// meet zero.
Vector3 Physics::Gravity() {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->Gravity() : Vector3(0.f, -9.81f, 0.f);
}

} // namespace engine
