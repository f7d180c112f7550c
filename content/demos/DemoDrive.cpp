#include "content/demos/DemoDrive.h"

#include "content/city/CityRoot.h"
#include "content/demos/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/MapManager.h"

#include <cstdio>

namespace content {

using engine::Vector2;
using engine::Vector3;

std::vector<Vector3> DemoDrive::RouteOf(const CityModel& city, const std::string& startLocation) {
    const auto start = city.StartPose(startLocation);
    if (!start) return {};
    std::vector<Vector2> goals;
    for (std::size_t i = 0; i < city.Map().checkpoints.size(); ++i)
        if (auto pose = city.CheckpointPose(i)) goals.push_back(pose->position);
    std::vector<Vector2> lane = city.Route(*start, goals);
    if (lane.size() >= 2) {
        // Run on along the last lane a little.
        const Vector2 a = lane[lane.size() - 2], b = lane.back();
        const Vector2 d = glm::length(b - a) > 1e-3f ? glm::normalize(b - a) : Vector2(0, 1);
        const std::vector<Vector2> more = city.Route(Pose2{b, RoadCurve::HeadingOf(d)}, {b + d * RUN_OUT});
        for (std::size_t i = 1; i < more.size(); ++i)
            lane.push_back(more[i]);
    }
    std::vector<Vector3> route;
    for (const Vector2& p : lane)
        route.push_back(Vector3(p.x, 0.f, p.y));
    return route;
}

float DemoDrive::MetresDriven() const {
    return (BusElementAssistant::Distance() - startKm_) * 1000.f;
}

std::string DemoDrive::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "lintas: autopilot %s: drove %.0f m in %.1f s of game time (fuel left %.1f l)",
                  arrived_ ? "arrived" : "stopped", static_cast<double>(MetresDriven()),
                  (arrived_ ? arriveTime_ : engine::Time::GameTime()) - startTime_,
                  static_cast<double>(BusElementAssistant::Fuel()));
    return line;
}

void DemoDrive::OnUpdate() {
    if (arrived_) return;
    if (!autopilot_) {
        Begin();
        return;
    }
    if (autopilot_->Arrived()) Arrive();
}

void DemoDrive::Begin() {
    engine::VehicleController* v = vehicle.Get();
    CityRoot* city = CityRoot::First();
    if (!v || !city || !city->model) return;
    // Wait until the bus is on the road: the start point or the resume places it.
    const auto* body = v->Owner().GetComponent<engine::RigidBody>();
    if (body && body->IsKinematic()) return;
    const auto route = RouteOf(*city->model, MapManager::StartMap());
    if (route.size() < 2) {
        engine::Log::Error("autopilot: the city has no route from its start point through its checkpoints");
        arrived_ = true;
        if (quitWhenArrived) engine::Engine::Current().RequestQuit();
        return;
    }
    auto* pilot = v->Owner().AddComponent<Autopilot>();
    pilot->vehicle = v;
    pilot->route = route;
    autopilot_ = pilot;
    startKm_ = BusElementAssistant::Distance();
    startTime_ = engine::Time::GameTime();
}

void DemoDrive::Arrive() {
    arrived_ = true;
    arriveTime_ = engine::Time::GameTime();
    engine::Log::Info(Summary());
    if (quitWhenArrived) engine::Engine::Current().RequestQuit();
}

} // namespace content
