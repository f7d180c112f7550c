// The end of the world in a real drive of Jakarta: driven at the edge of
// the ground, the bus stops at its wall; put off the map (or below it) it
// is towed back at once to where the drive began, with the tow's log line;
// and a bus in the air counts no distance and burns no fuel.

#include "content/scenes/DriveScenes.h"
#include "content/scenes/GameSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/GameLayers.h"
#include "game/Essentials/MapBounds.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

using engine::Vector3;

// Runs the real drive scene headless, frame by frame, and moves the bus by force to places where
// driving would hardly take it. The fixture's constructor loads the scene and waits until the bus
// is settled, then keeps its resting position as the reference for the tow and the fall. The tests
// place the bus with Put, step time with Frames and sample the bus after each step, since a tow or
// a landing can be over within a frame or two. Scene loading may fail to produce a bus, so each
// test checks that pointer before using it.
class WorldEdge : public ::testing::Test {
protected:
    WorldEdge() {
        // The test's own name goes into the directory, so no test starts from a save another one
        // left behind. The stores are closed before the engine is built because they are static
        // and could still be open on earlier data.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        engine::Paths::SetDataDir(testkit::FreshDir(std::string("world-edge-") + info->name()));
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::DashboardInput::Clear();
        engine_ = std::make_unique<engine::Engine>();
        content::GameSystemsConfig systems;
        systems.audio.output = engine::eAudioOutput::None;
        content::GameSystems::Add(*engine_, systems);
        content::DriveScenes::Register(engine_->Scenes(), {});
        engine_->Scenes().Load(content::DriveScenes::ESSENTIAL);
        // Waits up to 900 frames, 15 seconds of game time, and stops at the first frame that finds
        // the bus placed.
        for (int i = 0; i < 900 && !Placed(); ++i)
            Frames(1);
        Frames(60); // settled on its wheels at the start point
        if (BusElementAssistant* b = BusElementAssistant::_Instance.Get()) {
            bus = b;
            vehicle = b->vehicle.Get();
            body = b->rb.Get();
            start = b->GetTransform().Position();
        }
    }
    ~WorldEdge() override {
        // Scenes go while the engine still exists; the static input and stores are reset
        // afterwards, so a held pedal or an open store can't reach the next test.
        engine_->Scenes().UnloadAll();
        engine_.reset();
        engine::DashboardInput::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    // The callback runs after each frame, so it sees the state that frame produced.
    void Frames(int n, const std::function<void()>& each = {}) {
        for (int i = 0; i < n; ++i) {
            engine_->Frame(1.f / 60.f);
            if (each) each();
        }
    }
    // A body that is no longer kinematic is taken as the sign that the drive has finished placing
    // the bus.
    bool Placed() const {
        const BusElementAssistant* b = BusElementAssistant::_Instance.Get();
        return b && b->rb && !b->rb->IsKinematic();
    }
    // One wheel touching is enough. Needs the vehicle pointer, so call it only once the bus is
    // known to exist.
    bool Grounded() const {
        for (const auto& w : vehicle->wheels)
            if (w.collider && w.collider->IsGrounded()) return true;
        return false;
    }
    // Both velocities are zeroed so that motion from before the move does not carry on at the new
    // place.
    void Put(const Vector3& at, float yaw) {
        body->SetPose(at, engine::Math::Euler(0.f, yaw, 0.f));
        body->SetVelocity(Vector3(0.f));
        body->SetAngularVelocity(Vector3(0.f));
        engine::Physics::SyncTransforms();
    }
    // A spot on the ground 30 m in from its western edge with open grass
    // out to the wall, found by looking.
    std::optional<Vector3> NearTheWesternEdge() const {
        // The ground bounds are two-dimensional: their y is the world's z. The search keeps 40 m
        // from both corners and tries a spot every 20 m.
        const MapBounds* bounds = engine_->Scenes().FindObjectOfType<MapBounds>();
        if (!bounds) return std::nullopt;
        const engine::LayerMask road = engine::Layers::Bit(GameLayers::ROAD);
        for (float z = bounds->groundMin.y + 40.f; z < bounds->groundMax.y - 40.f; z += 20.f) {
            const Vector3 above(bounds->groundMin.x + 30.f, 10.f, z);
            engine::RayHit ground, wall;
            if (!engine::Physics::Raycast(above, {0, -1, 0}, ground, 20.f, road)) continue;
            // Nothing but the wall between it and the edge, at the bus's height and on either side.
            bool open = true;
            for (float side : {-3.f, 0.f, 3.f}) {
                const Vector3 from = ground.point + Vector3(0.f, 1.5f, side);
                // The wall should be about 30 m away, so a hit at 12 m means an obstacle and
                // rejects the spot. A ray that hits nothing within 60 m rejects it too, as there
                // would be no wall to test.
                open = open && engine::Physics::Raycast(from, {-1, 0, 0}, wall, 60.f, road) &&
                       wall.distance > 28.f;
            }
            // One metre above the ground, so the bus drops onto its wheels instead of starting
            // inside the road.
            if (open) return ground.point + Vector3(0.f, 1.f, 0.f);
        }
        return std::nullopt;
    }

    std::unique_ptr<engine::Engine> engine_;
    BusElementAssistant* bus = nullptr;
    engine::VehicleController* vehicle = nullptr;
    engine::RigidBody* body = nullptr;
    Vector3 start{0.f};
};

TEST_F(WorldEdge, DrivenAtTheEdgeTheBusStopsAtTheWall) {
    ASSERT_NE(bus, nullptr) << "the drive placed the bus";
    const std::optional<Vector3> spot = NearTheWesternEdge();
    ASSERT_TRUE(spot) << "no open ground near the western edge";
    const MapBounds* bounds = engine_->Scenes().FindObjectOfType<MapBounds>();
    Put(*spot, -90.f); // facing west, the wall 30 m ahead
    Frames(60);
    engine::LogCapture log;
    engine::DashboardInput::gasHeld = true;
    float lowest = 1e9f;
    // The lowest height is kept over all 20 seconds, so a fall that a tow then undid would still
    // show.
    Frames(60 * 20, [&] { lowest = std::min(lowest, bus->GetTransform().Position().y); });
    engine::DashboardInput::gasHeld = false;
    const Vector3 at = bus->GetTransform().Position();
    EXPECT_GE(at.x, bounds->groundMin.x) << "still on the ground";
    EXPECT_GT(lowest, spot->y - 2.f) << "never dropped";
    EXPECT_TRUE(Grounded());
    // With the wall 30 m ahead, 40 m leaves room for pushing and sliding but not for a tow to a
    // distant start.
    EXPECT_LT(glm::length(at - *spot), 40.f) << "pushing at the wall, not towed anywhere";
    EXPECT_FALSE(log.Contains("left the map"));
}

TEST_F(WorldEdge, OffTheMapOrBelowItTheBusIsTowedBackCountingNothing) {
    ASSERT_NE(bus, nullptr) << "the drive placed the bus";
    const MapBounds* bounds = engine_->Scenes().FindObjectOfType<MapBounds>();
    ASSERT_NE(bounds, nullptr);
    struct Case {
        const char* what;
        Vector3 at;
    } cases[] = {
        {"in the air beyond the western edge",
         {bounds->groundMin.x - 60.f, 5.f, (bounds->groundMin.y + bounds->groundMax.y) * 0.5f}},
        {"below the ground in the middle of the city", {start.x, -MapBounds::DEPTH - 5.f, start.z}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        // Read anew for each case, since settling after the previous tow may have changed them.
        const float distance = BusElementAssistant::Distance();
        const float fuel = BusElementAssistant::Fuel();
        Put(c.at, 0.f);
        int frames = 0;
        // -1 stands for "not back yet"; if the bus never returns it stays, and the check for zero
        // or more fails.
        float distanceAtTow = -1.f, fuelAtTow = -1.f;
        Frames(60, [&] {
            // Freezes the readings at the first frame back within 2 m of the start, so what
            // happens while the bus settles is not counted.
            if (distanceAtTow >= 0.f) return;
            ++frames;
            if (glm::length(bus->GetTransform().Position() - start) > 2.f) return;
            distanceAtTow = BusElementAssistant::Distance();
            fuelAtTow = BusElementAssistant::Fuel();
        });
        EXPECT_GE(distanceAtTow, 0.f) << "back at the start point (no checkpoint passed)";
        EXPECT_LE(frames, 2) << "at once";
        EXPECT_TRUE(log.Contains("the bus left the map: towing it back"));
        EXPECT_NEAR(distanceAtTow, distance, 1e-6f) << "km counted on the way";
        EXPECT_NEAR(fuelAtTow, fuel, 1e-5f) << "litres burnt on the way";
        Frames(60);
        EXPECT_TRUE(Grounded()) << "standing on the road again";
        EXPECT_LT(vehicle->speed, 1.f);
        EXPECT_TRUE(MapBounds::OnAnyMap(bus->GetTransform().Position()));
    }
}

TEST_F(WorldEdge, AFallingBusCountsNoDistanceAndBurnsNoFuel) {
    ASSERT_NE(bus, nullptr) << "the drive placed the bus";
    // Dropped from 40 m over the start point: nearly three seconds in the
    // air at up to 100 km/h, on the map the whole time.
    const float distance = BusElementAssistant::Distance();
    const float fuel = BusElementAssistant::Fuel();
    Put(start + Vector3(0.f, 40.f, 0.f), 0.f);
    engine::LogCapture log;
    float fastest = 0.f;
    bool landed = false;
    float distanceAtLanding = -1.f, fuelAtLanding = -1.f;
    Frames(60 * 5, [&] {
        if (landed) return;
        fastest = std::max(fastest, vehicle->speed);
        // The height is checked as well as the wheels, so a contact reported while the bus is
        // still high up does not pass for a landing.
        landed = Grounded() && bus->GetTransform().Position().y < start.y + 2.f;
        distanceAtLanding = BusElementAssistant::Distance();
        fuelAtLanding = BusElementAssistant::Fuel();
    });
    ASSERT_TRUE(landed);
    // Keeps the next checks meaningful: 80 km/h takes about 25 m of free fall, and the whole drop
    // of 40 m would add 0.04 km if it were counted, far above the tolerance.
    EXPECT_GT(fastest, 80.f) << "km/h: it did fall";
    EXPECT_NEAR(distanceAtLanding, distance, 1e-6f) << "km counted in the air";
    EXPECT_NEAR(fuelAtLanding, fuel, 1e-5f) << "litres burnt in the air";
    EXPECT_FALSE(log.Contains("left the map")) << "it never left the map";
}

} // namespace
