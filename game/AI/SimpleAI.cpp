/*
 * Moves a vehicle along its waypoints by writing its transform each late update. Sense sets the
 * speed from what the rays meet, then Move turns the vehicle, advances it and picks the next
 * waypoint. Enabling clears the damage flag and queues the recycle that returns it to the pool.
 */
#include "game/AI/SimpleAI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/AI/SensorRay.h"
#include "game/AI/Waypoint.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Manager/AIManager.h"

using engine::Math::Clamp01;

namespace {
constexpr float BRAKE_RATE = 2.5f;  // per second, toward 0 with something ahead
constexpr float PICKUP_RATE = 0.2f; // per second, toward maxSpeed when clear
constexpr float METRES_PER_SPEED = 0.5f;
constexpr float RAY_HEIGHT = 0.5f;
} // namespace

SimpleAI::SimpleAI() {
    RegisterOperation("StartRecycle", &SimpleAI::StartRecycle);
    RegisterOperation("CancelRecycle", &SimpleAI::CancelRecycle);
}

void SimpleAI::OnEnable() {
    isDamage = false;
    StartRecycle(RECYCLE_AFTER);
}

void SimpleAI::StartRecycle(float d) {
    Invoke(&SimpleAI::Recycling, d);
}

void SimpleAI::CancelRecycle() {
    CancelInvoke(&SimpleAI::Recycling);
}

void SimpleAI::Recycling() {
    AIManager::OnRecycle(this);
    ObjectPool::Recycle(this);
}

void SimpleAI::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.CompareTag("Player")) isDamage = true;
}

void SimpleAI::OnLateUpdate() {
    const float dt = engine::Time::DeltaTime();
    // Sensing comes first so that this frame's step already uses the changed speed.
    Sense(dt);
    Move(dt);
}

void SimpleAI::Sense(float dt) {
    const engine::Transform& self = GetTransform();
    const engine::Vector3 origin = self.Position() + engine::Vector3(0.f, RAY_HEIGHT, 0.f);
    const auto* body = GetComponent<engine::RigidBody>();
    auto hits = [&](float degrees, int length) {
        return SensorRay::Cast(body, origin, SensorRay::Direction(self, degrees), static_cast<float>(length),
                               obstacleLayer, true) >= 0.f;
    };
    const bool ahead = hits(25.f, wideRayLength) || hits(-25.f, wideRayLength) || hits(7.f, tightRayLength) ||
                       hits(-7.f, tightRayLength);
    if (ahead) {
        // Closes a share of the gap to zero: at dt 0.02 the share is 0.05, so speed 20 drops to
        // 19. The clamp keeps a long frame from pushing it below zero.
        speed += (0.f - speed) * Clamp01(dt * BRAKE_RATE);
    } else {
        // A canMove switched off elsewhere lasts only until the first frame with a clear way.
        canMove = true;
        speed += (maxSpeed - speed) * Clamp01(dt * PICKUP_RATE);
    }
}

void SimpleAI::Move(float dt) {
    Waypoint* wp = waypoint.Get();
    if (!canMove || isDamage || !wp) return;
    engine::Transform& self = GetTransform();
    const engine::Vector3 goal = wp->GetTransform().Position();
    const engine::Vector3 toward = goal - self.Position();
    // On top of the goal there is no direction to normalize, so the previous targetRot stays in
    // force.
    if (glm::dot(toward, toward) > 1e-8f) targetRot = engine::Math::LookRotation(glm::normalize(toward));
    self.SetRotation(engine::Math::RotateTowards(self.Rotation(), targetRot, angularSpeed * dt));
    // It moves along its own forward, not straight at the goal, so it swings round in a curve.
    // With the target one metre ahead, no frame can carry it further than that.
    targetPos = self.Position() + self.Forward();
    self.SetPosition(engine::Math::MoveTowards(self.Position(), targetPos, dt * speed * METRES_PER_SPEED));
    if (engine::Math::Distance(self.Position(), goal) < waypointArriveDistance) {
        angularSpeed = wp->targetAngularSpeed;
        if (Waypoint* next = wp->Next())
            waypoint = next;
        else
            ObjectPool::Recycle(this); // the end of its road: no place in the budget to give back
    }
}
