#pragma once
// A wheel of a vehicle: raycast suspension and a tyre model acting on the
// RigidBody above it (put it on a child object of the vehicle's body).
//
// Geometry. The wheel object's origin is where the wheel centre sits with
// the suspension fully compressed; fully extended it hangs
// `suspensionDistance` lower along the body's down axis. Each fixed step a
// ray goes down from the origin, `suspensionDistance + radius` long, and
// ignores the vehicle's own colliders, triggers and layers the body's
// layer does not collide with.
//
// Suspension. The force along the ground normal is
//     preload + spring x (compression - targetPosition x suspensionDistance)
//             + damper x compression speed,
// never pulling. The preload is this wheel's share of the vehicle's weight
// at rest (worked out from where the wheels sit around the centre of mass),
// so a vehicle at rest sits with each suspension at `targetPosition`
// (0 fully extended, 1 fully compressed) whatever its spring. Past full
// compression a bump stop ten times as stiff takes over.
//
// Tyre. Within its grip (WheelFrictionCurve::Peak x load) the tyre rolls
// without slipping and a braked wheel holds: a vehicle standing on its
// brakes does not creep. Beyond the grip it slides with the curve's
// sliding value; forward and sideways grip share one friction ellipse.
// Motor torque turns the wheel forward (newton-metres, negative reverses);
// brake torque opposes the wheel's turning and never reverses it.
// The tyre model runs in sub-steps, see RigidBody::ConfigureVehicleSubsteps.
//
// Rest. Once every wheel of a vehicle is braked and held on static ground
// and the vehicle has stood still for half a second, it sleeps
// (RigidBody::IsSleeping) and its speed reads exactly 0. A change of its
// motor or brake torques, a touch, a move by hand or a change of the
// ground under its wheels wakes it.
//
// Steering turns the wheel about the body's up axis, degrees, positive to
// the right. Rpm is the wheel's spin, positive rolling forward.
//
// Inputs that are not numbers are logged once per spell: a torque or steer
// angle then counts as 0, and a wheel whose shape, spring or friction is
// not a number carries nothing and keeps its spin until it is one again.
// The wheel's own state (spin, compression, ground hit) is always finite.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

class WheelCollider : public Component {
public:
    ~WheelCollider() override;

    float radius = 0.5f;             // metres
    float mass = 20.f;               // kilograms; the wheel's inertia is 1/2 m r^2
    float suspensionDistance = 0.3f; // travel, metres
    float spring = 35000.f;          // N/m
    float damper = 4500.f;           // N s/m
    float targetPosition = 0.5f;     // rest point of the travel, 0..1
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::Forward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::Sideways();
    float motorTorque = 0.f; // N m
    float brakeTorque = 0.f; // N m, >= 0
    float steerAngle = 0.f;  // degrees, positive turns right

    // Revolutions per minute, positive rolling forward.
    float Rpm() const;
    bool IsGrounded() const { return grounded_; }
    // False when the wheel does not touch the ground.
    bool GetGroundHit(WheelHit& hit) const;
    // Centre of the wheel and its rotation, spin and steering included.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Current compression of the suspension, metres (0 fully extended).
    float Compression() const { return compression_; }
    RigidBody* AttachedRigidBody() const { return body_.Get(); }

    // Applies to every wheel of the same body.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class WheelSolver;

    PhysicsWorld* world_ = nullptr;
    Ref<RigidBody> body_;
    bool grounded_ = false;
    WheelHit hit_;
    float compression_ = 0.f;
    float angularVelocity_ = 0.f; // rad/s
    float spinAngle_ = 0.f;       // degrees
    float preload_ = 0.f;         // N, set by the world
    bool solvable_ = true;        // its shape and springs are numbers, so it takes part in the step
    bool inputFaultLogged_ = false;
    float motor_ = 0.f, brake_ = 0.f, steer_ = 0.f; // the inputs of this step, made finite
    // What the tyre sub-steps of one fixed step share, worked out once a step.
    struct Contact {
        Vector3 forward{0, 0, 1}, side{1, 0, 0}; // the tyre's frame on the ground
        Vector3 arm{0, 0, 0};                    // from the body's centre of mass to the contact
        float radius = 0.5f, inertia = 1.f;      // as solved: kept within sane bounds
        float massLong = 0.f, massLat = 0.f;     // what the body puts up along forward and side
        float gripLong = 0.f, gripLat = 0.f;     // peak friction coefficients
    } contact_;
    float restMotor_ = 0.f; // torques when its vehicle came to rest
    float restBrake_ = 0.f;
    Ref<Collider> ground_;
};

} // namespace engine
