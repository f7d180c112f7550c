// The autopilot drives the bus the way a player does, through the
// dashboard's pedals and steering: it follows a route with a bend, keeps to
// it, stops at its end, and with the player's control taken away it can
// move nothing.

#include "content/demos/Autopilot.h"
#include "content/prefabs/BusPrefab.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/GameLayers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::SceneObject;
using engine::Vector3;

// 45 m north, a quarter turn of 25 m radius to the east, 30 m east.
std::vector<Vector3> BentRoute() {
    // Turns a 45 m leg, an arc and a 30 m leg into one polyline. No two neighbouring points may
    // coincide, because DistanceToRoute divides by each segment's squared length.
    std::vector<Vector3> route;
    // Ends at z = 40, since the arc's first point is already (0, 45); adding that one here as well
    // would make a zero-length segment.
    for (float z = 0.f; z < 45.f; z += 5.f)
        route.push_back({0.f, 0.f, z});
    const Vector3 centre(25.f, 0.f, 45.f);
    for (int i = 0; i <= 12; ++i) {
        // Runs from PI down to PI/2 in twelve steps. i = 0 gives (0, 45), i = 6 about (7.3, 62.7)
        // and i = 12 gives (25, 70), so both ends of the arc meet the straight legs.
        const float a = engine::Math::PI * (1.f - static_cast<float>(i) / 24.f);
        route.push_back(centre + Vector3(std::cos(a), 0.f, std::sin(a)) * 25.f);
    }
    // Starts 5 m past the arc's end at (25, 70), again so that no point is doubled.
    for (float x = 30.f; x <= 55.f; x += 5.f)
        route.push_back({x, 0.f, 70.f});
    return route;
}

// Shortest distance from p to the polyline, measured on the ground: p's height is dropped, which
// fits a route lying at y = 0. A route of fewer than two points has no segment and gives 1e30.
float DistanceToRoute(const std::vector<Vector3>& route, const Vector3& p) {
    float best = 1e30f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Vector3 a = route[i], ab = route[i + 1] - a;
        // The share of the segment at which p's foot lies, held to 0..1 so that past an end the
        // distance is to the end point. For a segment of 5 m north from the origin and p at (1,
        // 2), t is 10 / 25 = 0.4 and the distance 1 m.
        const float t =
            engine::Math::Clamp(glm::dot(Vector3(p.x, 0, p.z) - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
        best = std::min(best, glm::length(Vector3(p.x, 0, p.z) - (a + ab * t)));
    }
    return best;
}

class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pedal state is static and outlives a test. The first test ends with the brake held,
        // so it is cleared both before and after each one.
        engine::DashboardInput::Clear();
        engine_.AddSystem<engine::AnimationSystem>();
        engine_.AddSystem<engine::PhysicsWorld>();
        engine_.Scenes().Register("Yard", [](engine::SceneBuild&) {});
        engine_.Scenes().Load("Yard");
        GameLayers::Define();
        content::RegisterSoundBank();
        SceneObject* ground = SceneObject::Create("Ground");
        // A slab 1 m thick centred at -0.5 has its top at y = 0, the route's height. It reaches
        // from x = -80 to 120 and z = -70 to 130, well round the whole route.
        ground->GetTransform().SetPosition({20.f, -0.5f, 30.f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200.f, 1.f, 200.f});
        bus_ = content::BusPrefab::Build();
        // Dropped from 0.4 m and unturned, so that the bus already faces along the route's first
        // leg. The pilot is added only after it has settled.
        BusElementAssistant::SpawnBus({0.f, 0.4f, 0.f}, engine::Math::Identity());
        engine_.RunFrames(30, 1.f / 60.f); // settle on the wheels
        pilot_ = bus_->AddComponent<content::Autopilot>();
        pilot_->route = BentRoute();
    }
    void TearDown() override { engine::DashboardInput::Clear(); }

    engine::Engine engine_;
    SceneObject* bus_ = nullptr;
    content::Autopilot* pilot_ = nullptr;
};

TEST_F(AutopilotTest, FollowsTheRouteThroughTheBendAndStopsAtItsEnd) {
    int arrivals = 0;
    pilot_->onArrived.AddSceneListener([&] { ++arrivals; });
    float worst = 0.f, fastest = 0.f;
    int frames = 0;
    auto* vehicle = bus_->GetComponent<engine::VehicleController>();
    // At most 3000 frames, 50 s of simulated time, so a bus that gets stuck fails the assertion
    // below instead of hanging the test.
    for (; frames < 60 * 50 && !pilot_->Arrived(); ++frames) {
        engine_.Frame(1.f / 60.f);
        worst = std::max(worst, DistanceToRoute(pilot_->route, bus_->GetTransform().Position()));
        fastest = std::max(fastest, vehicle->speed);
    }
    ASSERT_TRUE(pilot_->Arrived()) << "still driving after " << frames / 60 << " s, " << pilot_->Progress()
                                   << " of " << pilot_->RouteLength() << " m";
    EXPECT_LT(worst, 1.6f) << "kept to its lane through the bend";
    EXPECT_LT(fastest, pilot_->cruiseSpeed + 4.f);
    EXPECT_GT(fastest, 15.f) << "and got going between";
    EXPECT_LT(glm::length(bus_->GetTransform().Position() - pilot_->route.back()),
              pilot_->arriveRadius + 1.5f);
    // One more second after arrival: time to come to rest, and a chance for a repeated arrival
    // event to show up in the count.
    engine_.RunFrames(60, 1.f / 60.f);
    EXPECT_LT(vehicle->speed, 0.5f) << "stopped there";
    EXPECT_EQ(arrivals, 1) << "arrives once";
    EXPECT_TRUE(engine::DashboardInput::brakeHeld) << "holding the bus on the brake";
}

TEST_F(AutopilotTest, DrivesOnlyThroughThePlayersControls) {
    auto* vehicle = bus_->GetComponent<engine::VehicleController>();
    vehicle->canControl = false; // as while the door is open
    const Vector3 before = bus_->GetTransform().Position();
    engine_.RunFrames(240, 1.f / 60.f);
    // Shows that the pilot is trying to drive. Without this, a pilot that did nothing would also
    // pass the check that the bus stayed put.
    EXPECT_TRUE(engine::DashboardInput::gasHeld || engine::DashboardInput::brakeHeld ||
                pilot_->TargetSpeed() > 0.f);
    EXPECT_LT(glm::length(bus_->GetTransform().Position() - before), 0.3f) << "the pedals reach nothing";
    vehicle->canControl = true;
    // The same 240 frames as before with only canControl changed, so the difference in distance
    // comes from that flag.
    engine_.RunFrames(240, 1.f / 60.f);
    EXPECT_GT(glm::length(bus_->GetTransform().Position() - before), 3.f) << "given back control, it drives";
}

} // namespace
