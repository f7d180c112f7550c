/*
 * Keeps a body's settings on the component and passes forces, velocities and state to its Bullet
 * body once that body is in the world. Enabling registers the component with the PhysicsWorld;
 * disabling or destroying it unregisters it. Calls that need Bullet go through Live(), and when it
 * returns null they use stored values, fall back to the transform or do nothing. Settings built
 * into the Bullet body report through Changed(), while drag and substep settings are just stored.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {
using bullet::FromBt;
using bullet::ToBt;

namespace {
// A record can exist before its body is in the world, so both are checked. Callers must handle
// null.
btRigidBody* Live(BodyRecord* record) {
    return record && record->inWorld ? record->body.get() : nullptr;
}
} // namespace

// OnDisable clears world_, so a component disabled first is not removed a second time here.
RigidBody::~RigidBody() {
    if (world_) world_->RemoveBody(*this);
}

void RigidBody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddBody(*this);
}

void RigidBody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
    world_ = nullptr;
}

void RigidBody::Changed(bool rebuild) {
    if (world_) world_->BodyChanged(*this, rebuild);
}

void RigidBody::SetMass(float kilograms) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(kilograms > 0.f) || !std::isfinite(kilograms)) {
        Log::Error("physics: mass ", kilograms, " of '", Owner().Name(),
                   "' is not a positive number; keeping ", mass_);
        return;
    }
    mass_ = kilograms;
    if (btRigidBody* body = Live(record_); body && !kinematic_) {
        // Inertia is proportional to mass for a fixed shape, so the old inertia is scaled by new
        // mass over old, which spares a rebuild. Going from 1000 to 1500 kg multiplies it by 1.5.
        // The floor keeps the divisor above zero.
        btVector3 inertia = body->getLocalInertia() * (kilograms / std::max(1.f / body->getInvMass(), 1e-6f));
        body->setMassProps(kilograms, inertia);
        // The world-space inertia tensor is cached by Bullet and must be refreshed after the local
        // one changes.
        body->updateInertiaTensor();
        Changed(false);
        return;
    }
    Changed(true);
}

Vector3 RigidBody::CenterOfMass() const {
    if (customCenterOfMass_ || !record_) return centerOfMass_;
    // comOffset includes the object's scale, so dividing gives local units: an offset of 1 at
    // scale 2 returns 0.5. The floor avoids dividing by zero on a flattened axis.
    const Vector3 scale = glm::abs(GetTransform().LossyScale());
    return record_->comOffset / glm::max(scale, Vector3(1e-6f));
}

void RigidBody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    customCenterOfMass_ = true;
    Changed(true);
}

void RigidBody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    Changed(true);
}

Vector3 RigidBody::WorldCenterOfMass() const {
    if (btRigidBody* body = Live(record_)) return FromBt(body->getCenterOfMassPosition());
    return GetTransform().TransformPoint(CenterOfMass());
}

// An unchanged value returns early, as in the setters below, because each real change requests a
// rebuild.
void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    Changed(true);
}

void RigidBody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    Changed(true);
}

void RigidBody::SetFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    Changed(true);
}

void RigidBody::SetContinuousCollision(bool on) {
    if (on == continuous_) return;
    continuous_ = on;
    Changed(true);
}

void RigidBody::SetDrag(float drag) {
    // No Changed() call is needed, since the world applies drag on each fixed step. Negative
    // values become 0.
    drag_ = std::max(0.f, drag);
}
void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.f, drag);
}

Vector3 RigidBody::Velocity() const {
    if (btRigidBody* body = Live(record_)) return FromBt(body->getLinearVelocity());
    return pendingVelocity_;
}

void RigidBody::SetVelocity(const Vector3& velocity) {
    if (kinematic_) return;
    if (btRigidBody* body = Live(record_)) {
        body->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so a new velocity would have no effect without
        // waking it.
        body->activate(true);
    } else {
        pendingVelocity_ = velocity;
    }
}

Vector3 RigidBody::AngularVelocity() const {
    if (btRigidBody* body = Live(record_)) return FromBt(body->getAngularVelocity());
    return pendingAngularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    if (kinematic_) return;
    if (btRigidBody* body = Live(record_)) {
        body->setAngularVelocity(ToBt(radiansPerSecond));
        body->activate(true);
    } else {
        pendingAngularVelocity_ = radiansPerSecond;
    }
}

Vector3 RigidBody::PointVelocity(const Vector3& worldPoint) const {
    // Spin adds the cross product of angular velocity and the arm from the centre of mass. At 2
    // rad/s about +Y, a point 3 m along +X gains 6 m/s towards -Z.
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

// Without a live body the push is dropped, not stored as velocities are. Forces accumulate until
// the next step, while impulses change velocity at once.
void RigidBody::AddForce(const Vector3& force, eForceMode mode) {
    btRigidBody* body = Live(record_);
    if (!body || kinematic_) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case eForceMode::Force:
        body->applyCentralForce(f);
        break;
    case eForceMode::Impulse:
        body->applyCentralImpulse(f);
        break;
    case eForceMode::Acceleration:
        // Multiplying by mass cancels Bullet's division by it: 2 m/s² on 1500 kg becomes 3000 N.
        body->applyCentralForce(f * mass_);
        break;
    case eForceMode::VelocityChange:
        body->applyCentralImpulse(f * mass_);
        break;
    }
    body->activate(true);
}

void RigidBody::AddRelativeForce(const Vector3& localForce, eForceMode mode) {
    AddForce(GetTransform().TransformDirection(localForce), mode);
}

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, eForceMode mode) {
    btRigidBody* body = Live(record_);
    if (!body || kinematic_) return;
    // Bullet takes the point as a world-axis offset from the centre of mass, not as a position.
    const btVector3 r = ToBt(worldPoint) - body->getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    switch (mode) {
    case eForceMode::Force:
        body->applyForce(f, r);
        break;
    case eForceMode::Impulse:
        body->applyImpulse(f, r);
        break;
    case eForceMode::Acceleration:
        body->applyForce(f * mass_, r);
        break;
    case eForceMode::VelocityChange:
        body->applyImpulse(f * mass_, r);
        break;
    }
    body->activate(true);
}

void RigidBody::AddTorque(const Vector3& torque, eForceMode mode) {
    btRigidBody* body = Live(record_);
    if (!body || kinematic_) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case eForceMode::Force:
        body->applyTorque(t);
        break;
    case eForceMode::Impulse:
        body->applyTorqueImpulse(t);
        break;
    // Angular acceleration: the torque that gives it to this body's inertia.
    case eForceMode::Acceleration:
        body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
        break;
    case eForceMode::VelocityChange:
        body->applyTorqueImpulse(body->getInvInertiaTensorWorld().inverse() * t);
        break;
    }
    body->activate(true);
}

void RigidBody::AddRelativeTorque(const Vector3& localTorque, eForceMode mode) {
    AddTorque(GetTransform().TransformDirection(localTorque), mode);
}

void RigidBody::MovePosition(const Vector3& position) {
    if (!record_) {
        GetTransform().SetPosition(position);
        return;
    }
    // The target waits for the world's step, and a later call before then replaces it. Position
    // and rotation have separate flags, so either can be queued alone.
    record_->moveTo = true;
    record_->movePosition = position;
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
    if (!record_) {
        GetTransform().SetRotation(rotation);
        return;
    }
    record_->turnTo = true;
    record_->moveRotation = rotation;
}

void RigidBody::SetPose(const Vector3& position, const Quaternion& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    // Drops queued moves before syncing, so an older target cannot pull the body away from the new
    // pose.
    if (record_) record_->moveTo = record_->turnTo = false;
    if (world_) world_->SyncTransforms();
}

void RigidBody::Sleep() {
    // Bodies with wheels are never put to sleep here.
    if (btRigidBody* body = Live(record_); body && !kinematic_ && record_->wheels.empty()) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void RigidBody::WakeUp() {
    if (btRigidBody* body = Live(record_)) body->activate(true);
}

bool RigidBody::IsSleeping() const {
    btRigidBody* body = Live(record_);
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    substepThreshold_ = std::max(0.f, speedThreshold);
    substepsBelow_ = std::clamp(stepsBelow, 1, 32);
    substepsAbove_ = std::clamp(stepsAbove, 1, 32);
}

int RigidBody::VehicleSubsteps() const {
    // The comparison is strict, so a speed exactly at the threshold uses substepsAbove_, and a
    // threshold of 0 always does.
    return glm::length(Velocity()) < substepThreshold_ ? substepsBelow_ : substepsAbove_;
}

} // namespace engine
