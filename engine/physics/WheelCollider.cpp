/*
 * Registers a wheel with the physics world while it is enabled and turns its simulated state into
 * readings for callers. The spin, compression and ground hit read here are written by WheelSolver
 * during a fixed step. The pose mixes that state with the current transform and steerAngle.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace engine {

WheelCollider::~WheelCollider() {
    if (world_) world_->RemoveWheel(*this);
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (world_) world_->RemoveWheel(*this);
    // Cleared so that the destructor does not remove the wheel a second time.
    world_ = nullptr;
}

float WheelCollider::Rpm() const {
    return angularVelocity_ * 60.f / (2.f * Math::PI);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    hit.collider = ground_.Get();
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    const RigidBody* body = body_.Get();
    const Vector3 up = body ? body->GetTransform().Up() : t.Up();
    // Inputs that are not numbers count as none here too, so that a wheel
    // drawn from its pose never vanishes into NaN.
    const float travel = std::isfinite(suspensionDistance) ? std::max(suspensionDistance, 0.f) : 0.f;
    const float steer = std::isfinite(steerAngle) ? steerAngle : 0.f;
    // The origin is the fully compressed position: with a travel of 0.3 and a compression of 0.1
    // the centre hangs 0.2 below it.
    position = t.Position() - up * (travel - std::clamp(compression_, 0.f, travel));
    // Spin applies first, about the wheel's own axle, then steer, so the axle turns with the
    // steering.
    rotation = glm::normalize(t.Rotation() * Math::AngleAxis(steer, Math::UP) *
                              Math::AngleAxis(spinAngle_, Math::RIGHT));
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    RigidBody* body = body_.Get();
    if (!body) body = GetComponentInParent<RigidBody>();
    if (body) body->ConfigureVehicleSubsteps(speedThreshold, stepsBelow, stepsAbove);
}

} // namespace engine
