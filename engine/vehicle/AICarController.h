#pragma once
// A driver for a vehicle controller on the same object (it sets the
// controller's aiMode). Every physics step, in this order:
//   1. stuck recovery (Resetting): when it cannot move for a while it
//      reverses for a moment, then drives on;
//   2. sensing (FixedRaycasts): the base casts six rays (+-25, +-7 and
//      +-90 degrees) and turns their hits into a steering correction,
//      rayInput, and slows for something square ahead;
//   3. steering along the waypoint container plus rayInput (the waypoint
//      part left out while ignoreWaypointNow), throttle towards
//      targetSpeed, and braking towards maximumSpeedInBrakeZone while
//      inBrakeZone (0 stops the vehicle and holds it).
// Brake zones are trigger volumes carrying an AIBrakeZone; the trigger
// handlers enter and leave them. Derived drivers override the four
// operations and may call the base ones.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class AIBrakeZone;
class AIWaypointContainer;
class Collider;
class VehicleController;

class AICarController : public Component {
public:
    Ref<VehicleController> carController;
    Ref<AIWaypointContainer> waypointContainer;
    LayerMask obstacleLayers = Layers::ALL;
    int wideRayLength = 20;  // metres, the +-25 degree rays
    int tightRayLength = 20; // metres, the +-7 degree rays
    int sideRayLength = 3;   // metres, the +-90 degree rays
    float rayInput = 0.f;    // steering correction from the rays
    bool raycasting = false; // some ray saw something in the last sensing
    bool ignoreWaypointNow = false;
    bool inBrakeZone = false;
    float maximumSpeedInBrakeZone = 0.f; // km/h

    float targetSpeed = 50.f;           // km/h cruising on the path
    float cornerSpeed = 25.f;           // km/h: it never slows below this for a bend
    float cornerGrip = 3.f;             // m/s^2 of sideways pull it allows itself in bends
    float nextWaypointPassRadius = 8.f; // metres: closer than this takes the next waypoint
    float lookAhead = 1.f;              // how far the steering aims past the current waypoint (0..1)
    float steerGain = 1.5f;
    float steerSmoothing = 8.f; // 1/s; 0 sets the steering at once
    // Stuck recovery.
    bool stuckRecovery = true;
    float stuckSpeed = 3.f;   // km/h below which, with the gas open, it counts as stuck
    float stuckTime = 3.f;    // seconds stuck before it reverses
    float reverseTime = 1.5f; // seconds of reversing

    int CurrentWaypoint() const { return current_; }
    void SetCurrentWaypoint(int index) { current_ = index; }
    // Waypoints passed since the start (a full loop adds the waypoint count).
    int PassedWaypoints() const { return passed_; }
    bool Recovering() const { return recovering_; }
    // The brake zone the vehicle is in, null when none.
    AIBrakeZone* CurrentBrakeZone() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;

    virtual void Resetting();
    virtual void FixedRaycasts();
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    // Origin of the sensing rays: the vehicle's position at the height of
    // the front-left wheel, moved to the front of the vehicle.
    Vector3 RayOrigin() const;
    // Forward turned about up by `degrees` (positive right).
    Vector3 RayDirection(float degrees) const;
    // A hit counts when it is not a trigger and not part of this vehicle.
    bool CastSensor(float degrees, float length, LayerMask mask, float& hitFraction) const;

private:
    void Navigate(float dt);
    void DropLostZones();
    // Speed (km/h) at which the bends of the next stretch of path can be taken.
    float BendSpeed(float speedKmh) const;

    std::vector<Ref<AIBrakeZone>> zones_; // entered and not yet left, innermost last
    float obstacleBrake_ = 0.f;
    float wanted_ = 0.f; // speed the last navigation aimed for, km/h
    int current_ = -1;
    int passed_ = 0;
    bool recovering_ = false;
    float stuckTimer_ = 0.f;
    float recoverTimer_ = 0.f;
};

} // namespace engine
