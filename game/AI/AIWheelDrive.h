#pragma once
// The ordinary car of the traffic: a body on wheel colliders that follows
// the waypoint graph node by node, steering its front wheels toward the
// current node, pulling with a fixed torque up to its top speed and
// braking for what its forward rays see. It comes from the pool through the
// AI registry, a spawner places it, and it goes back to the pool when its
// recycle timer runs out.
//
// Besides its rays it keeps to two rules of the road: inside a brake zone
// (the red phase of a traffic light carries one) it holds the zone's speed,
// stopping for 0; and a car that makes no headway for `stuckTime` seconds,
// or that the bus has left `recycleDistance` behind, recycles itself, so a
// jam that nothing will clear and cars nobody sees never hold the budget.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class AIBrakeZone;
class RigidBody;
class WheelCollider;
} // namespace engine

class Waypoint;

enum class DriveType { RearWheelDrive = 0, FrontWheelDrive = 1, AllWheelDrive = 2 };

class AIWheelDrive : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rb;
    float maxAngle = 30.f;       // degrees of steering at most
    float maxTorque = 300.f;     // N m on each driven wheel
    float brakeTorque = 30000.f; // N m on every wheel while braking
    float criticalSpeed = 5.f;   // m/s, the wheels' sub-stepping boundary
    int stepsBelow = 5;
    int stepsAbove = 1;
    engine::Ref<Waypoint> waypoint;
    engine::LayerMask obstacleLayer = engine::Layers::ALL;
    float arriveDistance = 5.f;   // metres; three times this while avoiding
    float mediumRayLength = 8.f;  // metres, the +-25 degree rays
    float longRayLength = 12.f;   // metres, the straight and +-7 degree rays
    float shortRayLength = 3.f;   // metres, the +-80 degree rays
    float targetSteerAngle = 0.f; // degrees
    float targetTorque = 0.f;     // N m
    float turnSpeed = 5.f;        // per second, how fast the wheels follow targetSteerAngle
    float currentSpeed = 0.f;     // km/h, from wheel 0
    float maxSpeed = 20.f;        // km/h
    bool canAvoid = false;
    bool avoiding = false;
    bool braking = false;
    bool recycling = false;
    std::vector<engine::Ref<engine::SceneObject>> frontWheels, rearWheels, extraWheel;
    engine::Ref<engine::SceneObject> sensor;
    engine::Vector3 frontPos{0.f}, rearPos{0.f};
    engine::Quaternion frontRot{1, 0, 0, 0}, rearRot{1, 0, 0, 0};
    DriveType driveType = DriveType::RearWheelDrive;
    std::vector<engine::Ref<engine::WheelCollider>> m_Wheels;

    // Bends: the steering the speed allows, and the speed for a sharp turn
    // at the coming node, braked down to with `cornerBrakeTorque`.
    float cornerGrip = 4.f;          // m/s^2 of sideways pull it allows itself
    float cornerSpeed = 18.f;        // km/h through a right-angle turn
    float cornerBrakeTorque = 700.f; // N m on every wheel
    // Red lights seen ahead: a ray on `brakeZoneLayer` that counts the
    // volumes carrying a stopping brake zone, so that the car comes to a
    // stop at the volume's edge (the stop line), not somewhere inside it.
    bool seeBrakeZones = true;
    engine::LayerMask brakeZoneLayer = engine::Layers::ALL;

    // Housekeeping of the traffic (0 turns a rule off).
    float stuckTime = 30.f;          // seconds without `stuckProgress` metres of headway
    float stuckProgress = 2.f;       // metres
    float tippedTime = 1.5f;         // seconds on its side before it goes
    float recycleDistance = 220.f;   // metres from the player's bus
    float distantRecycleDelay = 4.f; // seconds a car stays out there before it goes

    AIWheelDrive();

    // Puts the car at `position` facing the point `rotation` (a world
    // position, not an orientation), the physics told at once.
    void Spawn(const engine::Vector3& position, const engine::Vector3& rotation);
    void SetWaypoint(Waypoint* wp);
    void StartRecycle(float d);
    void CancelRecycle();
    void Recycling();
    float ArriveDistance() const { return avoiding ? arriveDistance * 3.f : arriveDistance; }
    // The brake zone it is in, null when none.
    engine::AIBrakeZone* CurrentBrakeZone() const;
    // Seconds since the car last made headway.
    float StuckSeconds() const { return stuckSeconds_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Sense();
    void SteerToWaypoint();
    void CheckArrival();
    void Drive(float dt);
    void KeepHouse(float dt);
    void DropLostZones();
    bool Cast(float degrees, float length) const;
    bool StopZoneAhead() const;
    // The front is already past the line of the zone `volume` belongs to.
    bool OverTheLine(const engine::Collider& volume) const;
    // km/h for the turn at the coming node, once it is near enough to matter.
    float BendSpeed() const;
    // Degrees of steering at which the sideways pull stays within cornerGrip.
    float SteerLimit() const;

    std::vector<engine::Ref<engine::AIBrakeZone>> zones_;
    engine::Vector3 progressFrom_{0.f};
    float stuckSeconds_ = 0.f;
    float tippedSeconds_ = 0.f;
    bool distantRecycle_ = false;
    bool cornerBraking_ = false;
    float wheelBase_ = 2.6f;
};
