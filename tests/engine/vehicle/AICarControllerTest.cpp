// The AI base driving a small car round a closed loop on real physics.
#include "VehicleWorld.h"

#include "engine/vehicle/AIBrakeZone.h"
#include "engine/vehicle/AICarController.h"
#include "engine/vehicle/AIWaypointContainer.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using vehicletest::VehicleWorld;

namespace {

constexpr float LOOP_RADIUS = 28.f;
constexpr float ROAD_HALF_WIDTH = 4.f;
constexpr int WAYPOINTS = 12;

class AICarControllerTest : public VehicleWorld {
protected:
    AICarControllerTest() {
        // A ring road round the origin, driven clockwise seen from above.
        SceneObject* path = SceneObject::Create("Path");
        container = path->AddComponent<AIWaypointContainer>();
        for (int i = 0; i < WAYPOINTS; ++i) {
            const float a = static_cast<float>(i) / WAYPOINTS * 2.f * Math::PI;
            SceneObject* point = SceneObject::Create("WP" + std::to_string(i), path);
            point->GetTransform().SetPosition({std::sin(a) * LOOP_RADIUS, 0.f, std::cos(a) * LOOP_RADIUS});
        }
        container->UseChildren();
        // On the ring at its first waypoint's left, heading along it (clockwise: +x at the top).
        SceneObject* car = VehicleDefinition::Car().Build("Car", {-8.f, 0.f, LOOP_RADIUS}, 90.f);
        controller = car->GetComponent<VehicleController>();
        ai = car->AddComponent<AICarController>();
        ai->waypointContainer = container;
        ai->targetSpeed = 40.f;
        ai->cornerSpeed = 30.f;
    }
    float OffRoad() const {
        const Vector3 p = controller->GetTransform().Position();
        return std::fabs(std::sqrt(p.x * p.x + p.z * p.z) - LOOP_RADIUS);
    }
    // A trigger volume across the road at the ring's right-hand point.
    SceneObject* MakeZone(float targetSpeed) {
        SceneObject* zone = SceneObject::Create("BrakeZone");
        zone->GetTransform().SetPosition({LOOP_RADIUS, 1.f, 0.f});
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({12.f, 3.f, 10.f});
        box->SetTrigger(true);
        zone->AddComponent<AIBrakeZone>()->targetSpeed = targetSpeed;
        return zone;
    }
    float DistanceToZone() const {
        return Math::Distance(controller->GetTransform().Position(), Vector3(LOOP_RADIUS, 0.f, 0.f));
    }

    AIWaypointContainer* container = nullptr;
    VehicleController* controller = nullptr;
    AICarController* ai = nullptr;
};

TEST_F(AICarControllerTest, FollowsTheLoopForThreeLapsWithoutLeavingTheRoad) {
    EXPECT_TRUE(controller->aiMode) << "the driver takes the controller over";
    float worst = 0.f;
    float fastest = 0.f;
    const float t = RunUntil(
        [&] {
            worst = std::max(worst, OffRoad());
            fastest = std::max(fastest, controller->speed);
            return ai->PassedWaypoints() >= 3 * WAYPOINTS;
        },
        90.f);
    EXPECT_LT(t, 90.f) << "three laps";
    EXPECT_LT(worst, ROAD_HALF_WIDTH);
    EXPECT_GT(fastest, 25.f);
    EXPECT_LT(fastest, 48.f);
    EXPECT_FALSE(ai->Recovering()) << "never thought itself stuck";
}

TEST_F(AICarControllerTest, SlowsForTheRingsBendHoweverFastItMayDrive) {
    ai->targetSpeed = 90.f;
    ai->cornerGrip = 3.f;
    float fastest = 0.f, worst = 0.f;
    Run(3.f); // pulling away
    for (int i = 0; i < 750; ++i) {
        Run(STEP);
        fastest = std::max(fastest, controller->speed);
        worst = std::max(worst, OffRoad());
    }
    // sqrt(3 m/s^2 x 28 m) is 33 km/h.
    EXPECT_LT(fastest, 40.f);
    EXPECT_GT(fastest, 25.f);
    EXPECT_LT(worst, ROAD_HALF_WIDTH);
}

// The ways a car gets out of a stop zone: the zone's volume switched off
// (a light turning green; that ends the overlap without an exit call), its
// object deactivated, or the volume taken away so the car really leaves it.
struct ZoneRelease {
    const char* what;
    void (*release)(SceneObject& zone);
};
class AIBrakeZoneReleaseTest : public AICarControllerTest,
                               public ::testing::WithParamInterface<ZoneRelease> {};

TEST_P(AIBrakeZoneReleaseTest, AZoneOfZeroStopsTheCarUntilItIsOutOfIt) {
    SceneObject* zone = MakeZone(0.f);
    const float reached = RunUntil([&] { return ai->inBrakeZone; }, 30.f);
    ASSERT_LT(reached, 30.f);
    EXPECT_FLOAT_EQ(ai->maximumSpeedInBrakeZone, 0.f);
    EXPECT_EQ(ai->CurrentBrakeZone(), zone->GetComponent<AIBrakeZone>());
    RunUntil([&] { return controller->speed < 0.2f; }, 10.f);
    const Vector3 stopped = controller->GetTransform().Position();
    Run(4.f); // longer than the stuck recovery would wait
    EXPECT_LT(Math::Distance(controller->GetTransform().Position(), stopped), 0.05f) << "held, not creeping";
    EXPECT_LT(controller->speed, 0.5f);
    EXPECT_LT(DistanceToZone(), 10.f) << "stopped inside the zone";
    EXPECT_FALSE(ai->Recovering());

    GetParam().release(*zone);
    Run(3.f);
    EXPECT_FALSE(ai->inBrakeZone);
    EXPECT_EQ(ai->CurrentBrakeZone(), nullptr);
    EXPECT_GT(controller->speed, 8.f) << "drives on";
}

INSTANTIATE_TEST_SUITE_P(
    Releases, AIBrakeZoneReleaseTest,
    ::testing::Values(ZoneRelease{"volume switched off",
                                  [](SceneObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(false); }},
                      ZoneRelease{"object deactivated", [](SceneObject& z) { z.SetActive(false); }},
                      ZoneRelease{"volume moved away",
                                  [](SceneObject& z) {
                                      z.GetTransform().Translate({0.f, 50.f, 0.f}, true);
                                  }}),
    [](const ::testing::TestParamInfo<ZoneRelease>& info) {
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST_F(AICarControllerTest, LeavingASlowZoneGivesTheCruisingSpeedBack) {
    SceneObject* zone = MakeZone(12.f);
    zone->GetComponent<BoxCollider>()->SetSize({12.f, 3.f, 30.f});
    RunUntil([&] { return ai->inBrakeZone; }, 30.f);
    ASSERT_TRUE(ai->inBrakeZone);
    Run(2.f);
    EXPECT_LT(controller->speed, 16.f) << "slowed towards the zone's speed";
    EXPECT_GT(controller->speed, 6.f) << "but did not stop";
    RunUntil([&] { return !ai->inBrakeZone; }, 20.f);
    ASSERT_FALSE(ai->inBrakeZone) << "the exit handler left the zone";
    Run(4.f);
    EXPECT_GT(controller->speed, 25.f);
}

TEST_F(AICarControllerTest, StuckAgainstAWallItBacksOffAndTriesAgain) {
    SceneObject* wall = SceneObject::Create("Wall");
    wall->GetTransform().SetPosition({0.f, 1.f, LOOP_RADIUS});
    wall->AddComponent<BoxCollider>()->SetSize({1.f, 2.f, 12.f});
    ai->obstacleLayers = 0; // blind, so that it drives into the wall
    bool reversed = false;
    RunUntil(
        [&] {
            reversed = reversed || (ai->Recovering() && controller->forwardSpeed < -1.f);
            return reversed;
        },
        20.f);
    EXPECT_TRUE(reversed);
    RunUntil([&] { return !ai->Recovering(); }, 5.f);
    EXPECT_EQ(controller->direction, 1) << "back to forward after the recovery";
}

// A derived driver that replaces the sensing and suspends the recovery,
// as the game's bus drivers do.
struct QuietDriver : AICarController {
    int raycasts = 0;
    int resets = 0;
    void FixedRaycasts() override { ++raycasts; }
    void Resetting() override { ++resets; }
};

TEST_F(AICarControllerTest, DerivedDriversOverrideSensingAndRecovery) {
    SceneObject::Destroy(ai);
    auto* quiet = controller->Owner().AddComponent<QuietDriver>();
    quiet->waypointContainer = container;
    quiet->rayInput = 0.4f; // its own sensing's correction is added to the steering
    quiet->ignoreWaypointNow = true;
    Run(1.f);
    EXPECT_EQ(quiet->raycasts, quiet->resets);
    EXPECT_GT(quiet->raycasts, 40);
    EXPECT_NEAR(controller->steerInput, 0.4f, 0.02f)
        << "only the correction steers while the waypoints are ignored";
}

} // namespace
