// The vehicle package on top of physics: the player's bus plus AI cars
// with their controllers (engine, gearbox, steering) and six sensing rays
// each, lapping a ring road; the rays of the cars see each other and the bus. Reports the cost of one fixed
// step.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/AICarController.h"
#include "engine/vehicle/AIWaypointContainer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinition.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

constexpr float STEP = 0.02f;
constexpr float RADIUS = 90.f;

void BM_VehicleTrafficStep(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    Engine engine;
    engine.AddSystem<PhysicsWorld>();
    engine.Scenes().Register("Bench", [](SceneBuild&) {});
    engine.Scenes().Load("Bench");
    SceneObject* ground = SceneObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({400.f, 1.f, 400.f});
    ground->GetTransform().SetPosition({0.f, -0.5f, 0.f});

    SceneObject* path = SceneObject::Create("Path");
    auto* ring = path->AddComponent<AIWaypointContainer>();
    for (int i = 0; i < 36; ++i) {
        const float a = static_cast<float>(i) / 36.f * 2.f * Math::PI;
        SceneObject::Create("WP", path)
            ->GetTransform()
            .SetPosition({std::sin(a) * RADIUS, 0.f, std::cos(a) * RADIUS});
    }
    ring->UseChildren();

    // The bus laps the ring too, driven through the same AI base, at the
    // ring's inner lane so the cars pass it.
    SceneObject* busObject = VehicleDefinition::Bus().Build("Bus", {-RADIUS + 3.f, 0.f, 0.f}, 0.f);
    VehicleController* bus = busObject->GetComponent<VehicleController>();
    auto* busDriver = busObject->AddComponent<AICarController>();
    busDriver->waypointContainer = ring;
    busDriver->targetSpeed = 30.f;
    const VehicleDefinition car = VehicleDefinition::Car();
    for (int i = 0; i < cars; ++i) {
        // Spread round the ring, each heading along it (clockwise).
        const float a = static_cast<float>(i) / static_cast<float>(std::max(cars, 1)) * 2.f * Math::PI;
        SceneObject* o =
            car.Build("Car" + std::to_string(i), {std::sin(a) * RADIUS, 0.f, std::cos(a) * RADIUS},
                      a * Math::RAD2DEG + 90.f);
        auto* ai = o->AddComponent<AICarController>();
        ai->waypointContainer = ring;
        ai->targetSpeed = 40.f;
    }
    engine.RunFrames(100, STEP); // settle and get going
    for (auto _ : state)
        engine.Frame(STEP);
    state.counters["ai_cars"] = cars;
    state.counters["bus_kmh"] = bus->speed;
    state.SetLabel("per 20 ms fixed step, bus + AI cars");
}
BENCHMARK(BM_VehicleTrafficStep)->Arg(0)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
