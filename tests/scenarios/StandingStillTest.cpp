// The player's bus standing on the road of a built city, held on its
// brakes for a minute: the speedometer reads 0 the whole time, the trip
// counts no distance and the tank loses nothing. A tremble in the wheels
// would show here as a speed reading, and through it as distance and
// fuel, long before anyone saw the bus move.

#include "content/city/CityBuilder.h"
#include "content/city/CityModel.h"
#include "content/city/MapParser.h"
#include "content/prefabs/BusPrefab.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using engine::Vector3;

// Sets up an engine by hand with a single straight road parsed from an inline map, puts a bus on
// it, and checks that nothing creeps while the brake is held. The fixture's constructor does the
// building, Run steps the engine frame by frame, and the test drives the bus through the static
// DashboardInput flags and reads its speed, distance, fuel and position back. Both cases use the
// same bus in turn, so the second starts wherever the first left it.
constexpr float FRAME = 1.f / 60.f;

// One straight two-lane road, 400 m long, nothing on it.
constexpr const char* ROAD_MAP = R"({
  "format": 1,
  "name": "Lurus",
  "decor": {"seed": 7, "groundMargin": 30},
  "roadDefaults": {"lanes": [1, 1], "laneWidth": 3.5, "sidewalk": 3, "trees": 0, "lamps": 0},
  "nodes": [{"id": "a", "position": [0, -200]}, {"id": "b", "position": [0, 200]}],
  "roads": [{"id": "lurus", "from": "a", "to": "b"}]
})";

class StandingStill : public ::testing::Test {
protected:
    StandingStill() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        engine::Paths::SetDataDir(testkit::FreshDir(std::string("standing-") + info->name()));
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::DashboardInput::Clear();
        core.AddSystem<engine::AnimationSystem>();
        engine::AudioConfig audio;
        audio.output = engine::eAudioOutput::None;
        core.AddSystem<engine::AudioSystem>(audio);
        content::RegisterSoundBank();
        core.AddSystem<engine::PhysicsWorld>();
        core.AddSystem<engine::InputSystem>();
        // The scene's builder adds nothing; the constructor makes the road and the bus itself
        // further down.
        core.Scenes().Register("Road", [](engine::SceneBuild&) {});
        core.Scenes().Load("Road");

        auto parsed = content::MapParser::Parse(ROAD_MAP, "Lurus.json");
        if (!parsed.Ok()) {
            // ASSERT macros cannot be used in a constructor, so a failed step records a failure
            // and returns. The test body still runs after that, with bus left null, and its
            // ASSERT_NE stops it.
            ADD_FAILURE() << parsed.errors.front();
            return;
        }
        auto model = std::make_shared<const content::CityModel>(std::move(*parsed.map));
        if (!content::CityBuilder::BuildNow(model)) {
            ADD_FAILURE() << "the city did not build";
            return;
        }
        // No frame has run since the city was built, so the new transforms are handed to physics
        // here, before the raycast looks for the road.
        engine::Physics::SyncTransforms();
        // The road's own surface under the right-hand lane.
        engine::RayHit road;
        // Half of the 3.5 m lane width right of the centre line, and 80 m from the south end at z
        // = -200, which leaves 320 m of road ahead.
        const Vector3 above(1.75f, 5.f, -120.f);
        if (!engine::Physics::Raycast(above, {0.f, -1.f, 0.f}, road, 10.f)) {
            ADD_FAILURE() << "no road under the lane";
            return;
        }
        ground = road.point;
        engine::SceneObject* root = content::BusPrefab::Build(ground);
        bus = root->GetComponent<BusElementAssistant>();
        vehicle = root->GetComponent<engine::VehicleController>();
        body = root->GetComponent<engine::RigidBody>();
        core.RunFrames(2, FRAME);
        // As a start point places it: just above the road, then let go.
        BusElementAssistant::SpawnBus(ground + Vector3(0.f, content::CityBuilder::SPAWN_LIFT, 0.f),
                                      engine::Quaternion(1, 0, 0, 0));
    }
    // Runs before the member core is destroyed, so the scenes unload while the engine still
    // exists. The test ends with the brake held, and that static flag must not reach the next
    // test.
    ~StandingStill() override {
        core.Scenes().UnloadAll();
        engine::DashboardInput::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }

    // Rounds to whole frames, so Run(FRAME) is exactly one frame and 60 s is 3600. The callback
    // comes after each frame and sees that frame's result.
    void Run(float seconds, const std::function<void()>& each = {}) {
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            core.Frame(FRAME);
            if (each) each();
        }
    }

    engine::Engine core;
    Vector3 ground{0.f};
    // Not owned here: these point into the bus's scene object and stay null if the constructor
    // returned early.
    BusElementAssistant* bus = nullptr;
    engine::VehicleController* vehicle = nullptr;
    engine::RigidBody* body = nullptr;
};

TEST_F(StandingStill, BusHeldOnItsBrakesForAMinuteReadsZeroAndCountsNothing) {
    struct Case {
        const char* name;
        float driveTo; // km/h before braking; 0 stands from placement
    } cases[] = {
        {"held from the moment it is placed", 0.f},
        {"braked to a stop from 30 km/h", 30.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(bus, nullptr);
        engine::DashboardInput::brakeHeld = true;
        Run(2.f); // drops onto its wheels
        if (c.driveTo > 0.f) {
            engine::DashboardInput::brakeHeld = false;
            engine::DashboardInput::gasHeld = true;
            float top = 0.f;
            // Nothing presses the gas again once 30 km/h is reached, so the bus coasts for the
            // rest of the 30 s.
            Run(30.f, [&] {
                top = std::max(top, vehicle->speed);
                if (vehicle->speed >= c.driveTo) engine::DashboardInput::gasHeld = false;
            });
            // Without this, a bus that never moved would pass the braking case.
            ASSERT_GE(top, c.driveTo);
            engine::DashboardInput::gasHeld = false;
            engine::DashboardInput::brakeHeld = true;
        }
        // Waits at most 600 frames, 10 s. A bus still rolling after that shows up below as a speed
        // above 0.
        for (int i = 0; i < 600 && vehicle->speed > 0.f; ++i)
            Run(FRAME);
        Run(1.f);

        // Taken only after the stop, since dropping, driving and braking may change them.
        const float distance = BusElementAssistant::Distance();
        const float fuel = BusElementAssistant::Fuel();
        const Vector3 held = body->GetTransform().Position();
        float fastest = 0.f;
        int moving = 0;
        Run(60.f, [&] {
            fastest = std::max(fastest, vehicle->speed);
            moving += vehicle->speed > 0.f;
        });
        EXPECT_EQ(fastest, 0.f) << "the speedometer of a standing bus, moving in " << moving << " frames";
        EXPECT_EQ(BusElementAssistant::Distance(), distance) << "trip distance (km) of a standing bus";
        EXPECT_EQ(BusElementAssistant::Fuel(), fuel) << "fuel (l) of a standing bus";
        // Compared exactly, with no tolerance, so even a creep too slow for the speedometer fails.
        EXPECT_EQ(body->GetTransform().Position(), held)
            << "drifted " << glm::length(body->GetTransform().Position() - held) << " m";

        // Let go: it drives off as before.
        engine::DashboardInput::brakeHeld = false;
        // A bus frozen in place would pass every check above, so it must also pick up more than 5
        // km/h within 3 s.
        engine::DashboardInput::gasHeld = true;
        Run(3.f);
        engine::DashboardInput::gasHeld = false;
        EXPECT_GT(vehicle->speed, 5.f) << "drives on once the brake is released";
        engine::DashboardInput::brakeHeld = true;
        for (int i = 0; i < 600 && vehicle->speed > 0.f; ++i)
            Run(FRAME);
    }
}

} // namespace
