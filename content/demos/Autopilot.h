#pragma once
// Drives the player's bus along a route the way a player would: through
// the dashboard's own inputs (the gas and brake pedals held or let go, the
// steering buttons' value), never by moving the body. Steering aims at a
// point a speed-dependent distance ahead on the route; speed keeps under
// what the bends and the end of the route allow. For tests and the demo
// mode. Set `route`, then it drives from wherever the bus is on it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class VehicleController;
}

namespace content {

class Autopilot : public engine::Component {
public:
    engine::Ref<engine::VehicleController> vehicle; // the controller on its object when left empty
    std::vector<engine::Vector3> route;             // points on the road, in order
    float cruiseSpeed = 42.f;                       // km/h on the straight
    float lateralGrip = 1.5f;                       // m/s^2 of sideways pull it allows in a bend
    float brakeRate = 1.4f;                         // m/s^2 it plans its stops with
    float arriveRadius = 2.5f;                      // metres from the last point that count as there
    // Traffic it keeps its distance from, as a driver would: it slows to
    // stand `headway` metres behind what it sees straight ahead on these
    // layers (none by default).
    engine::LayerMask trafficLayers = 0;
    float headway = 4.f;
    float frontReach = 6.f; // metres from the vehicle's middle to its front

    // Raised once when the bus has come to a halt at the end of the route.
    engine::SceneEvent<> onArrived;

    bool Arrived() const { return arrived_; }
    // Metres along the route from its start to where the bus is now.
    float Progress() const { return progress_; }
    float RouteLength() const;
    // What it holds on the dashboard this frame.
    float TargetSpeed() const { return targetSpeed_; }
    // Takes `route` up (again, or a new one) from the point of it nearest
    // to where the bus stands: a leg after a halt, a resumed drive.
    void Restart();
    // Metres of road clear of `trafficLayers` ahead of the vehicle's front,
    // up to `reach`.
    float ClearAhead(const engine::VehicleController& v, float reach) const;

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Prepare();
    engine::Vector3 PointAt(float distance) const;
    float CurvatureAt(float distance) const;
    void Locate(const engine::Vector3& position);
    void Hold(bool gas, bool brake, float steer);

    std::vector<float> lengths_;
    std::size_t segment_ = 0;
    float progress_ = 0.f;
    float targetSpeed_ = 0.f;
    float gasDuty_ = 0.f, brakeDuty_ = 0.f;
    bool prepared_ = false;
    bool arrived_ = false;
};

} // namespace content
