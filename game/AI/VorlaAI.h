#pragma once
// A complete driver of the game's own for a vehicle on the vehicle
// controller (the same controller as the player's bus). Every physics
// step it steers toward its node of the waypoint graph, chooses throttle
// and brake, hands them to the controller, then senses the road with its
// ray fan for the next step:
//   - overtaking (six rays at +-25, +-7 and +-90 degrees): hits add up to a
//     steering correction, rayInput, strong enough above 0.5 to override
//     the waypoint; something on both rays of a pair puts it into its
//     brake zone;
//   - not overtaking (three rays, straight and +-sideAngle): any hit puts
//     it into its brake zone, which is all it does.
// It also stops inside the brake zones the road marks (a red light's
// volume carries an AIBrakeZone), at the zone's speed.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class AIBrakeZone;
class VehicleController;
} // namespace engine

class Waypoint;

class VorlaAI : public engine::Component {
public:
    engine::Ref<engine::VehicleController> carController;
    bool canOvertake = true;
    engine::LayerMask obstacleLayers = engine::Layers::ALL;
    int wideRayLength = 20;  // metres; in the three-ray mode the base of every length
    int tightRayLength = 20; // metres
    int sideRayLength = 3;   // metres
    float sideAngle = 15.f;  // degrees, the side rays of the three-ray mode
    float rayInput = 0.f;
    bool raycasting = false;
    float steerInput = 0.f;
    float gasInput = 0.f;
    float brakeInput = 0.f;
    bool limitSpeed = false;
    float maximumSpeed = 100.f; // km/h
    bool smoothedSteer = true;
    float maximumSpeedInBrakeZone = 0.f; // km/h
    bool inBrakeZone = false;
    engine::Ref<Waypoint> currentWaypoint;
    int nextWaypointPassRadius = 40; // metres
    bool ignoreWaypointNow = false;

    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Navigation();
    void ApplyInputs(float dt);
    void Sensing();
    // The road's brake zone the vehicle is in, null when none.
    engine::AIBrakeZone* MarkedZone() const;

private:
    float Cast(float degrees, float length, bool countTriggers) const;

    std::vector<engine::Ref<engine::AIBrakeZone>> zones_;
};
