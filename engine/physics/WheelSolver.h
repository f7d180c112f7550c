#pragma once
// The wheel colliders of one vehicle body, solved before Bullet steps the
// world, the way Bullet's own raycast vehicle runs beside its world rather
// than inside it. Internal to engine/physics; WheelCollider.h describes the
// model as game code sees it.
//
// A step has two passes over the body's velocities, which it reads from
// Bullet first and hands back at the end for Bullet to integrate:
//   - the suspension pass casts each wheel's ray and pushes the body along
//     the ground normal by the spring and damper;
//   - the tyre pass, in sub-steps, solves each wheel and the ground
//     together within the tyre's grip, and spins the wheels.
// Gravity's share of the step is added first and taken out at the end, so
// that the tyres cancel what it would make a held vehicle slide by.

#include "engine/core/Math.h"

class btCollisionWorld;
class btMatrix3x3;
class btRigidBody;

namespace engine {

class PhysicsWorld;
class RigidBody;
class WheelCollider;
struct BodyRecord;
struct QueryFilter;

class WheelSolver {
public:
    // The wheels' share of the vehicle's weight at rest, each suspension's
    // preload: the loads of least squares that carry the weight without
    // tipping it about the centre of mass.
    static void ComputeLoads(BodyRecord& record, const Vector3& gravity);
    // One fixed step of the body's wheels.
    static void Step(BodyRecord& record, const PhysicsWorld& physics, const btCollisionWorld& world,
                     const Vector3& gravity, float dt);

private:
    WheelSolver(BodyRecord& record, const Vector3& gravity, float dt);

    // A vehicle held on its brakes and standing still sleeps: Bullet stops
    // integrating it and its velocities read exactly 0, where the springs
    // would otherwise keep it trembling by a hair. It wakes when anything
    // touches or moves it, when its motor or brake torques change, or when
    // its wheels find their ground gone or moved.
    static bool StaysAtRest(BodyRecord& record, const btCollisionWorld& world, const QueryFilter& filter);
    static void Sleep(BodyRecord& record);
    static void Wake(BodyRecord& record);

    void SuspensionPass(const btCollisionWorld& world, const QueryFilter& filter);
    void TyrePass(int substep, float h);
    void Finish();
    // Counts the time the vehicle has stood held and sends it to sleep.
    void CountRest();

    void ApplyImpulse(const Vector3& j, const Vector3& r);
    // Mass the body puts up against an impulse along `d` at `r` from its centre.
    float EffectiveMass(const Vector3& r, const Vector3& d) const;

    BodyRecord& record_;
    RigidBody& rb_;
    btRigidBody& body_;
    const btMatrix3x3& invInertia_;
    bool simulate_;
    float dt_;
    Vector3 up_;
    Vector3 com_;
    float invMass_;
    Vector3 angularFactor_;
    Vector3 gravityStep_;
    Vector3 v_;                // linear velocity being solved, gravity's share included
    Vector3 w_;                // angular velocity being solved
    bool groundStatic_ = true; // every wheel stands on a static collider
};

} // namespace engine
