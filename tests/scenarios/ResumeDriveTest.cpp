// A drive through a checkpoint, ended and taken up again: the second drive
// must find the bus where the checkpoint saw it, with the distance, fuel
// and passengers the first drive left behind.

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinition.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Bus/IntereriorChair.h"
#include "game/Bus/SpawnPoint.h"
#include "game/EnvironmentElement/CheckPoint.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Essentials/Prefab.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MapManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Fifty frames to a simulated second, so Run(1.f) is about 50 frames and Run(STEP) exactly one.
constexpr float STEP = 0.02f;
constexpr float CHECKPOINT_Z = 60.f;

// The prefab is a function that makes a bare object with the behaviour on it; seating and counting
// need no model.
Prefab<PassengerBehaviour> PassengerTemplate() {
    return Prefab<PassengerBehaviour>("Passenger", [] {
        return engine::SceneObject::Create("Passenger")->AddComponent<PassengerBehaviour>();
    });
}

// The player's bus as its prefab puts it together: the vehicle, seats,
// camera rig and HUD canvas, kinematic and dark until it is placed.
void BuildBus() {
    // Built 30 m behind the start point, which stands at z 0, but still over the road, whose near
    // end is at z -100.
    engine::SceneObject* root = engine::VehicleDefinition::Bus().Build("Bus", {0.f, 0.f, -30.f});
    root->SetTag("Player");
    root->FindChild("Body")->SetTag("Player");
    auto* body = root->GetComponent<engine::RigidBody>();
    // Kinematic keeps physics from moving the bus before it is placed. The test also reads this
    // flag to tell whether something has placed it yet.
    body->SetKinematic(true);
    // The test drives through the inputs, as a driver component would.
    root->GetComponent<engine::VehicleController>()->aiMode = true;

    engine::SceneObject* interior = engine::SceneObject::Create("Interior", root);
    auto* chairs = interior->AddComponent<IntereriorChair>();
    for (int i = 0; i < 30; ++i) {
        engine::SceneObject* seat = engine::SceneObject::Create("Seat" + std::to_string(i), interior);
        // Two columns and fifteen rows: the remainder picks the side and the integer division the
        // row. Seat 5 is at x 0.6 in row 2, so z is 4 - 0.5 * 2 = 3; the last row ends at z -3.
        seat->GetTransform().SetLocalPosition({(i % 2) ? 0.6f : -0.6f, 1.4f, 4.f - 0.5f * (i / 2)});
        chairs->chairs.emplace_back(seat);
    }
    engine::SceneObject* rig = engine::SceneObject::Create("CameraRig");
    auto* cam = rig->AddComponent<engine::VehicleCamera>();
    cam->target = root->GetComponent<engine::VehicleController>();
    // The rig starts switched off, so finding it active after the second drive resumes shows that
    // resuming turned it on.
    rig->SetActive(false);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->SetActive(false);

    auto* bus = root->AddComponent<BusElementAssistant>();
    bus->rb = body;
    bus->cam = cam;
    bus->uiCanvas = canvas;
    bus->bonusDistance = 20;
}

// The drive scene: a straight test road with a start point and a
// checkpoint across it, the bus, the hub and the registry of passengers.
void BuildDrive(engine::SceneBuild& build) {
    // The builder runs again for the second drive and makes every object anew, so nothing on the
    // first bus's components carries over by itself.
    build.Step([](engine::Scene&) {
        engine::SceneObject* road = engine::SceneObject::Create("Road");
        road->AddComponent<engine::BoxCollider>()->SetSize({14.f, 1.f, 400.f});
        // The slab is 1 m thick and centred at y -0.5, which puts its surface at y 0. Its 400 m
        // run from z -100 to z 300, leaving room to brake beyond the checkpoint.
        road->GetTransform().SetPosition({0.f, -0.5f, 100.f});

        engine::SceneObject::Create("GameManager")->AddComponent<GameManager>();
        // The same key as the start point's location below; the test expects to read it back as
        // the start location.
        engine::SceneObject::Create("MapManager")->AddComponent<MapManager>()->startMap = "BDG";
        engine::SceneObject::Create("AIManager")
            ->AddComponent<AIManager>()
            ->passengers.push_back(PassengerTemplate());
        BuildBus();

        engine::SceneObject* start = engine::SceneObject::Create("SpawnPoint");
        // The road surface is y 0, so the ride height alone is the right height for the bus.
        start->GetTransform().SetPosition({0.f, engine::VehicleDefinition::Bus().RideHeight(), 0.f});
        start->AddComponent<SpawnPoint>()->location = "BDG";

        engine::SceneObject* gate = engine::SceneObject::Create("CheckPoint");
        gate->GetTransform().SetPosition({0.f, 2.f, CHECKPOINT_Z});
        auto* box = gate->AddComponent<engine::BoxCollider>();
        // As wide as the road and reaching from y -0.5 to 4.5, so a bus driving straight on cannot
        // miss it.
        box->SetSize({14.f, 5.f, 1.f});
        // A trigger reports the crossing without blocking it; a solid box would stop the bus here.
        box->SetTrigger(true);
        gate->AddComponent<CheckPoint>()->map = "Bandung";
    });
}

class ResumeDriveScenario : public ::testing::Test {
protected:
    ResumeDriveScenario() {
        engine::Paths::SetDataDir(testkit::FreshDir("scenario-resume-drive"));
        // Stores still open from an earlier test would go on answering with its data, so both are
        // closed once the new directory is set.
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine.AddSystem<engine::PhysicsWorld>();
        engine.Scenes().Register("Drive", BuildDrive);
        // An empty scene is enough here: loading it takes the drive scene down, which is how the
        // test leaves a drive.
        engine.Scenes().Register("Home", [](engine::SceneBuild&) {});
    }
    ~ResumeDriveScenario() override {
        // Scenes go while the stores are still open, since leaving a drive writes to them. The
        // engine member itself is destroyed only after this body.
        engine.Scenes().UnloadAll();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }

    // Steps frames until the condition holds and returns the simulated seconds spent. The
    // condition is tested before each frame, so one that already holds costs no frame. A result of
    // at least the limit means time ran out, which is why callers compare with it.
    float RunUntil(const std::function<bool()>& done, float limit) {
        float t = 0.f;
        for (; t < limit && !done(); t += STEP)
            engine.Frame(STEP);
        return t;
    }
    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // Looked up on every call because the second drive has a different bus. Valid only while a
    // drive scene is loaded, so a reference must not be kept across a scene change.
    static BusElementAssistant& Bus() { return *BusElementAssistant::_Instance; }
    static engine::VehicleController& Vehicle() { return *BusElementAssistant::Vehicle(); }
    static engine::Transform& Pose() { return Bus().Owner().GetTransform(); }

    engine::Engine engine;
};

TEST_F(ResumeDriveScenario, ADriveEndedAfterACheckpointResumesThere) {
    // ---- the first drive: placed by the start point, three passengers aboard ----
    engine.Scenes().Load("Drive");
    Run(0.5f);
    ASSERT_NE(BusElementAssistant::_Instance.Get(), nullptr);
    EXPECT_FALSE(Bus().rb->IsKinematic()) << "the start point placed the bus";
    EXPECT_EQ(EasySaveManager::Start_Location(), "BDG");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ObjectPool::Spawn(AIManager::Passenger())->SitOnBus());

    Vehicle().gasInput = 1.f;
    // Stops right after the frame that stored the snapshot, so the pose read next is the stored
    // one. One frame later would already be off: at 10 m/s a step covers 0.2 m, far over the 0.01
    // m allowed below.
    const float toCheckpoint = RunUntil([] { return EasySaveManager::HasLastPosition(); }, 30.f);
    ASSERT_LT(toCheckpoint, 30.f) << "the bus never reached the checkpoint; it stands at z "
                                  << Pose().Position().z;
    const engine::Vector3 savedAt = Pose().Position();
    const engine::Quaternion savedRotation = Pose().Rotation();
    EXPECT_LT(engine::Math::Distance(EasySaveManager::LastPosition(), savedAt), 0.01f)
        << "the pose of the moment of crossing";
    EXPECT_GT(engine::SaveStore::LoadFloat("lastdistance"), 0.f);
    EXPECT_EQ(engine::SaveStore::LoadInt("lastpassenger"), 3);
    EXPECT_EQ(EasySaveManager::LastMap(), "Bandung");

    // On a little past it, stop, and leave the drive.
    RunUntil([] { return Pose().Position().z > CHECKPOINT_Z + 15.f; }, 10.f);
    Vehicle().gasInput = 0.f;
    Vehicle().brakeInput = 1.f;
    RunUntil([] { return Vehicle().speed < 0.5f; }, 20.f);
    // Taken before the scene goes, as the bus goes with it.
    const float drivenDistance = Bus().totalDistance;
    const float fuelLeft = Bus().fuel;
    EXPECT_LT(fuelLeft, 100.f);
    // The total has to exceed the checkpoint's figure, otherwise the resumed distance could not
    // show which of the two was restored.
    EXPECT_GT(drivenDistance, engine::SaveStore::LoadFloat("lastdistance"));
    engine.Scenes().Load("Home");
    Run(0.1f);
    EXPECT_EQ(BusElementAssistant::_Instance.Get(), nullptr) << "the drive scene is gone";

    // ---- the second drive: the city loader resumes one frame after the city is in ----
    engine.Scenes().Load("Drive");
    // A single frame: the scene is built and the start point has had its chance to act, yet
    // nothing has resumed the bus.
    Run(STEP);
    EXPECT_TRUE(Bus().rb->IsKinematic()) << "with a snapshot the start point leaves the bus alone";
    ASSERT_TRUE(EasySaveManager::HasLastPosition());
    // This scene has no city loader, so the test makes the call itself.
    BusElementAssistant::ContinueLastSession();

    // The pose comes from the checkpoint although the bus halted further up the road, while
    // distance and fuel below are those at the end of the first drive.
    EXPECT_LT(engine::Math::Distance(Pose().Position(), savedAt), 0.01f);
    EXPECT_LT(engine::Math::Angle(Pose().Rotation(), savedRotation), 0.1f);
    EXPECT_FLOAT_EQ(BusElementAssistant::Distance(), drivenDistance);
    EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), fuelLeft);
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 3);
    // The count above could be restored as a bare number, so the passengers sitting under the bus
    // are counted too.
    int seated = 0;
    for (PassengerBehaviour* p : Bus().Owner().GetComponentsInChildren<PassengerBehaviour>())
        seated += p->Seated();
    EXPECT_EQ(seated, 3);
    EXPECT_FALSE(Bus().rb->IsKinematic());
    EXPECT_TRUE(Bus().cam->Owner().ActiveSelf());

    // Physics takes over from the restored pose without a jump.
    Vehicle().brakeInput = 1.f;
    // With the brake held for a second, the bus may settle on its wheels but not roll off, or be
    // thrown by a pose that sinks into the road.
    Run(1.f);
    EXPECT_LT(engine::Math::Distance(Pose().Position(), savedAt), 0.5f);
    EXPECT_LT(Vehicle().speed, 1.f);
}

} // namespace
