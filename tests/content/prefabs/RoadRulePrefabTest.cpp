// The road rules' prefabs as they are wired: the coach's ticket kit (the
// two detectors across its bumpers, the spot, the officer walking up in the
// ticket props), a red-phase volume meeting the coach's detectors on the
// physics, and a crossing's lamps flashing in turn while its arms are down.

#include "content/meshes/BusShape.h"
#include "content/prefabs/BusPrefab.h"
#include "content/prefabs/CrossingPrefab.h"
#include "content/prefabs/RoadRuleArt.h"
#include "content/prefabs/TrafficLightPrefab.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/Waypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/EnvironmentElement/TrafficLamp.h"
#include "game/EnvironmentElement/TrainGate.h"
#include "game/Essentials/GameLayers.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/PoliceBehaviour.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/TilangDetector.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using engine::Vector3;
namespace Math = engine::Math;

// Builds the prefabs behind the road rules in an empty scene and lets physics, animation and the
// game's own components act on them frame by frame. SetUp prepares only the engine, layers and
// sounds; each test builds the coach, lamp or crossing it needs and runs frames before it looks at
// them. In the traffic light test the coach is moved by hand, contact with the volume reaches the
// detectors, and the outcome is read from a static flag in GameManager and from the vehicle's
// controls. TearDown resets that flag, since it outlives the engine.
class RoadRulePrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.AddSystem<engine::AnimationSystem>();
        engine_.AddSystem<engine::PhysicsWorld>();
        engine_.Scenes().Register("Road", [](engine::SceneBuild&) {});
        engine_.Scenes().Load("Road");
        GameLayers::Define();
        content::RegisterSoundBank();
    }
    void TearDown() override {
        engine_.Scenes().UnloadAll();
        // Cleared last, after the scenes are gone, so nothing done while unloading can leave it
        // set. A leftover true would make the red volume test note the coach on its first step, at
        // z = -20.
        GameManager::masukTilangArea = false;
    }
    void Frames(int n) { engine_.RunFrames(n, 1.f / 60.f); }
    template <class T> std::vector<T*> All() { return engine_.Scenes().FindObjectsOfType<T>(); }

    engine::Engine engine_;
};

TEST_F(RoadRulePrefabTest, TheCoachCarriesItsTicketKit) {
    SceneObject* bus = content::BusPrefab::Build(Vector3(0.f), 0.f);
    Frames(1);
    const content::BusShape& shape = content::BusPrefab::Shape();
    TilangDetector* entry = nullptr;
    TilangDetector* exit = nullptr;
    // Sorts the detectors by their flag: the conditional picks which of the two pointers is
    // assigned. Either one stays null if its kind is absent, which the next check catches.
    for (TilangDetector* d : bus->GetComponentsInChildren<TilangDetector>())
        (d->isEnter ? entry : exit) = d;
    ASSERT_TRUE(entry && exit);
    // Measured in the bus's frame, where z runs along its length. For a coach 12 long, the front
    // detector must lie beyond 5 and the rear one below -5.
    const auto local = [&](const TilangDetector* d) {
        return bus->GetTransform().InverseTransformPoint(d->GetTransform().Position());
    };
    EXPECT_GT(local(entry).z, shape.length * 0.5f - 1.f) << "across the front bumper";
    EXPECT_LT(local(exit).z, -shape.length * 0.5f + 1.f) << "across the rear bumper";
    ASSERT_TRUE(entry->tilangSpot);
    // Both detectors must share one spot, not own a copy each.
    EXPECT_EQ(entry->tilangSpot, exit->tilangSpot);
    EXPECT_LT(Math::Angle(entry->forward, bus->GetTransform().Forward()), 0.1f)
        << "the spot's up axis is the way the bus faces";

    // The officer comes with the ticket props and walks up to the window.
    BusElementAssistant* assistant = bus->GetComponent<BusElementAssistant>();
    SceneObject* props = assistant->sceneTilangGO.Get();
    ASSERT_TRUE(props);
    PoliceBehaviour* officer = props->GetComponentInChildren<PoliceBehaviour>(true);
    ASSERT_TRUE(officer);
    ASSERT_TRUE(officer->anim);
    EXPECT_EQ(officer->anim->clipName.size(), 2u) << "standing, walking";
    props->GetTransform().SetLocalPosition(Vector3(-2.f, 0.f, 5.5f)); // where the hub puts them
    props->SetActive(true);
    const Vector3 window = assistant->driverSeat->GetTransform().Position();
    // Measured after the props are moved and switched on, since the officer is their child and
    // moves with them. The range makes sure he has a real walk ahead, yet one he can finish in the
    // ten seconds allowed below.
    const float from = Math::Distance(officer->GetTransform().Position(), window);
    EXPECT_GT(from, 3.f) << "he has some way to walk";
    EXPECT_LT(from, 8.f);
    Frames(600);
    // Having stopped is not enough, as he could have halted on the way; the distance check shows
    // that he stopped at the window.
    EXPECT_FALSE(officer->canMove);
    EXPECT_LT(Math::Distance(officer->GetTransform().Position(), window), PoliceBehaviour::ARRIVED);
}

// The coach driven through a red-phase volume: its front detector notes
// it on the way in, and its rear detector leaving the volume stops it.
TEST_F(RoadRulePrefabTest, ARedVolumeMeetsTheCoachsDetectorsOnTheWay) {
    content::TrafficLightPrefab::Phases phases;
    // Long enough to outlast the whole pass: at most 500 steps of one frame each, a little over
    // eight seconds.
    phases.red = 60.f;
    TrafficLamp* lamp = content::TrafficLightPrefab::Build(Vector3(0.f, 0.f, 0.f), 0.f, 3.5f, 7.4f, phases);
    SceneObject* bus = content::BusPrefab::Build(Vector3(0.f, 0.f, -20.f), 0.f);
    auto* body = bus->GetComponent<engine::RigidBody>();
    // Kinematic, so that gravity and the wheels do not work against the positions set by hand in
    // the loop.
    body->SetKinematic(true);
    engine::VehicleController* vehicle = bus->GetComponent<engine::VehicleController>();
    Frames(2);
    ASSERT_TRUE(lamp->lampCollider->ActiveSelf());
    // The huge value means "not yet"; comparing with 1e8 tests for that without asking for exact
    // equality of floats.
    float notedAt = 1e9f, stoppedAt = 1e9f;
    // Moves 0.1 m a frame, which is 6 m/s, small enough steps for the volume to be met and not
    // jumped over. The loop ends as soon as the coach is stopped, or at z = 30 if it never is.
    for (float z = -20.f; z < 30.f && stoppedAt > 1e8f; z += 0.1f) {
        bus->GetTransform().SetPosition(Vector3(0.f, 0.f, z));
        Frames(1);
        // Only the first frame with the flag set is recorded, as it may stay set for the rest of
        // the drive.
        if (GameManager::masukTilangArea && notedAt > 1e8f) notedAt = z;
        if (!vehicle->canControl) stoppedAt = z;
    }
    // The recorded positions are those of the coach's origin, so half its length leads to the
    // front or the tail. At a length of 12, being noted at z = -6 puts the front on the line at 0,
    // and being stopped at 13.4 puts the tail at 7.4, the depth given to the lamp.
    const float front = content::BusPrefab::Shape().length * 0.5f;
    EXPECT_NEAR(notedAt + front, 0.f, 0.8f) << "noted as the front crosses the stop line";
    EXPECT_NEAR(stoppedAt - front, 7.4f, 0.8f) << "stopped as the tail leaves the volume";
    EXPECT_TRUE(vehicle->throttleCut);
}

TEST_F(RoadRulePrefabTest, ACrossingsLampsFlashInTurnWhileItsArmsAreDown) {
    content::CrossingPrefab::Layout layout;
    TrainGate* crossing = content::CrossingPrefab::Build("test", Vector3(0.f), 0.f, layout);
    Frames(2);
    ASSERT_EQ(crossing->posAnim.size(), 2u);
    // The crossing has two posts; the first stands for both here.
    SceneObject* group = &crossing->posAnim.front()->Owner();
    SceneObject* left = &group->GetTransform().Find(content::RoadRuleArt::BLINK_LEFT)->Owner();
    SceneObject* right = &group->GetTransform().Find(content::RoadRuleArt::BLINK_RIGHT)->Owner();
    SceneObject* arm = &group->GetTransform().Find(content::RoadRuleArt::CROSSING_ARM)->Owner();
    EXPECT_FALSE(left->ActiveSelf() || right->ActiveSelf()) << "dark while the road is open";
    EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().z, content::RoadRuleArt::ARM_UP_DEGREES, 0.5f);

    crossing->SetTrain();
    // Each condition adds one for a frame in which it holds. More than 60 of the 180 frames are
    // asked for on either side, which leaves room for frames with both lamps dark but none for
    // both lit.
    int leftOnly = 0, rightOnly = 0, both = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        leftOnly += left->ActiveSelf() && !right->ActiveSelf();
        rightOnly += right->ActiveSelf() && !left->ActiveSelf();
        both += left->ActiveSelf() && right->ActiveSelf();
    }
    EXPECT_GT(leftOnly, 60);
    EXPECT_GT(rightOnly, 60);
    EXPECT_EQ(both, 0) << "in turn, never together";
    // Folds the angle into -180 to 180, because an arm just short of level may read 359.8: adding
    // 180 gives 539.8, the remainder by 360 is 179.8, and taking 180 off leaves -0.2, which passes
    // as near zero.
    const float down = std::fmod(arm->GetTransform().LocalEulerAngles().z + 180.f, 360.f) - 180.f;
    EXPECT_NEAR(down, 0.f, 0.5f) << "the arm across the lane";

    crossing->SkipTrain();
    // A little over three seconds for the arm to rise fully again; by then both lamps must be
    // dark, whichever of them was lit last.
    Frames(200);
    EXPECT_FALSE(left->ActiveSelf() || right->ActiveSelf());
    EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().z, content::RoadRuleArt::ARM_UP_DEGREES, 0.5f);
}

} // namespace
