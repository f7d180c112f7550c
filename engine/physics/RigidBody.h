#pragma once
// A simulated body. Its object's transform follows the simulation after
// every fixed step; the solid colliders on its object and below it form
// its shape. A kinematic body is moved by hand (transform, MovePosition,
// MoveRotation) and pushes dynamic bodies without being pushed back.
//
// Moving the object's transform by hand teleports the body at the next
// step, or at once with Physics::SyncTransforms(); SetPose does both.
// Forces added between two steps act during the next one.
// Velocities are world space, metres and radians per second.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;
struct BodyRecord;

class RigidBody : public Component {
public:
    ~RigidBody() override;

    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    // In the object's local space. Until set, it is the volume-weighted
    // centre of the solid colliders.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Keeps the body from turning (it still moves).
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Sweeps fast small bodies so that they do not tunnel through thin walls.
    bool ContinuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool on);

    // Per second: velocity loses drag x velocity x dt each step.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    // Velocity of the body at a world point.
    Vector3 PointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, eForceMode mode = eForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, eForceMode mode = eForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            eForceMode mode = eForceMode::Force);
    void AddTorque(const Vector3& torque, eForceMode mode = eForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, eForceMode mode = eForceMode::Force);

    // Kinematic bodies travel there during the next step, carrying what
    // they push; dynamic bodies are placed there at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // Teleports the object and its body now; the next query sees it there.
    // The velocity is kept.
    void SetPose(const Vector3& position, const Quaternion& rotation);

    // A body on wheel colliders is left to its wheels: it sleeps by itself
    // when held still on its brakes (see WheelCollider.h), and Sleep() does
    // nothing to it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Wheel colliders on this body run their tyre model `stepsBelow` times
    // a fixed step while the body is slower than `speedThreshold` (m/s),
    // `stepsAbove` times otherwise. Counts are kept within 1..32.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);
    // Tyre sub-steps for the body's current speed.
    int VehicleSubsteps() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class WheelCollider;

    void Changed(bool rebuild);

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    float mass_ = 1.f;
    Vector3 centerOfMass_{0, 0, 0};
    bool customCenterOfMass_ = false;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    // Held until the body exists in a world.
    Vector3 pendingVelocity_{0, 0, 0};
    Vector3 pendingAngularVelocity_{0, 0, 0};
    float substepThreshold_ = 5.f;
    int substepsBelow_ = 5;
    int substepsAbove_ = 1;
};

} // namespace engine
