/*
 * Ties a collider's life to the physics world: enabling adds it, while disabling or destroying
 * removes it. Setting changes go through ShapeChanged, which tells the world only while the
 * collider is in one.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

Collider::~Collider() {
    LeaveWorld();
}

// May be called repeatedly: clearing world_ makes a second call do nothing, as when a derived
// destructor has left the world before ~Collider runs.
void Collider::LeaveWorld() {
    if (world_) world_->RemoveCollider(*this);
    world_ = nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    LeaveWorld();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

RigidBody* Collider::AttachedRigidBody() const {
    // No record means not in a world; a record without a body means static.
    return record_ && record_->body ? record_->body->rigidBody : nullptr;
}

} // namespace engine
