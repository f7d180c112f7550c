#pragma once
// Puts the autopilot at the wheel once the city is in and the bus has been
// placed: its route runs from the city's start point through each
// checkpoint and a little beyond the last, and the bus takes it up from
// wherever it stands. Optionally quits the game when the bus has arrived,
// and reports the metres it drove.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class VehicleController;
}

namespace content {

class Autopilot;
class CityModel;

class DemoDrive : public engine::Component {
public:
    // Past the last checkpoint, so that the bus clearly crosses it.
    static constexpr float RUN_OUT = 30.f;

    bool quitWhenArrived = false;
    engine::Ref<engine::VehicleController> vehicle;

    Autopilot* GetAutopilot() const { return autopilot_.Get(); }
    bool Arrived() const { return arrived_; }
    // Metres the bus's trip counter rose while the autopilot drove.
    float MetresDriven() const;
    // "lintas: autopilot arrived: drove 512 m ..."
    std::string Summary() const;

    // The route of a city, as points on the road.
    static std::vector<engine::Vector3> RouteOf(const CityModel& city, const std::string& startLocation);

    void OnUpdate() override;

private:
    void Begin();
    void Arrive();

    engine::Ref<Autopilot> autopilot_;
    float startKm_ = 0.f;
    double startTime_ = 0.0;
    double arriveTime_ = 0.0;
    bool arrived_ = false;
};

} // namespace content
