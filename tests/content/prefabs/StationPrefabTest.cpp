// Stops and terminals as their prefabs build them: the stop's zone turned
// so that its reference direction points at the road, its places on the
// bench and before it, the passengers a population puts there; the
// terminal's zone, meeting point and marker.

#include "content/prefabs/HaltePrefab.h"
#include "content/prefabs/PassengerPrefab.h"
#include "content/prefabs/TerminalPrefab.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/CheckSpeed/HalteBehaviour.h"
#include "game/CheckSpeed/KerbSide.h"
#include "game/CheckSpeed/TerminalBehaviour.h"
#include "game/Essentials/GameLayers.h"
#include "game/Essentials/PlayerDetector.h"
#include "game/HumanNPC/HumanSpawnPoint.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/AIManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;
using engine::Vector3;
namespace Math = engine::Math;

// Each test gets a fresh engine with only animation and physics, one empty scene, and an AIManager
// holding the passenger templates. Prefabs are then built straight into that scene, so whatever a
// test finds there was put there by the constructor or by the test itself.
class StationPrefabTest : public ::testing::Test {
protected:
    StationPrefabTest() {
        // The terminal's marker reads where the trip started from the store:
        // a store of its own, not the player's.
        engine::Paths::SetDataDir(testkit::FreshDir("station-prefab"));
        // Both stores are closed after the folder is switched and before anything is built, so
        // nothing an earlier test left open is carried into this one.
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine_.AddSystem<engine::AnimationSystem>();
        engine_.AddSystem<engine::PhysicsWorld>();
        engine_.Scenes().Register("Street", [](engine::SceneBuild&) {});
        // The scene's builder is empty, but it has to be loaded before the AIManager below is
        // created, since that object needs a scene to belong to.
        engine_.Scenes().Load("Street");
        GameLayers::Define();
        SceneObject::Create("AIManager")->AddComponent<AIManager>()->passengers =
            content::PassengerPrefab::Templates();
    }
    ~StationPrefabTest() override {
        // Objects are unloaded while the engine and its systems still exist; engine_ itself is
        // destroyed only after this body has run.
        engine_.Scenes().UnloadAll();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    // Steps are fixed at 1/60 s, so Frames(2) is about 33 ms of game time, whatever the speed of
    // the machine.
    void Frames(int n) { engine_.RunFrames(n, 1.f / 60.f); }

    content::StationLayout layout; // 3 m of sidewalk to the kerb, a 3.5 m lane
    engine::Engine engine_;
};

TEST_F(StationPrefabTest, AStopOnTheLeftKerbOfANorthboundRoadFacesItsRoad) {
    // Heading north: the road lies east of the stop.
    HalteBehaviour* halte =
        content::HaltePrefab::Build("PASAR", Vector3(-8.f, 0.15f, 50.f), 0.f, layout, 3.5f);
    Frames(1);
    // With a yaw of 0 the stop's road runs along +z, so the direction from kerb to road has to be
    // +x. The small tolerance only absorbs rounding from the rotation.
    EXPECT_LT(Math::Distance(halte->forward, Math::RIGHT), 1e-4f) << "from the kerb towards the road";
    // The same stop is asked about both headings. A check that ignored the bus's heading would
    // pass one of these two expectations and fail the other.
    EXPECT_TRUE(KerbSide::RightOfBus(Math::FORWARD, halte->forward))
        << "a northbound bus stands on its kerb side";
    EXPECT_FALSE(KerbSide::RightOfBus(-Math::FORWARD, halte->forward));
    EXPECT_EQ(halte->Owner().Layer(), GameLayers::ZONE);
    EXPECT_EQ(halte->maxNPC, 6);
    ASSERT_EQ(halte->spawnPoint.size(), 6u);
    int bench = 0;
    // With the stop at x = -8 and the kerb 3 m away, each place has to lie between x = -9 and x =
    // -5.
    for (const auto& place : halte->spawnPoint) {
        const Vector3 p = place->GetTransform().Position();
        // A place with a non-zero defaultAnimation is counted as a bench seat; the other three of
        // the six are the places before the bench.
        bench += place->defaultAnimation != 0 ? 1 : 0;
        EXPECT_GT(p.x, -8.f - 1.f) << "under the shelter or before it";
        EXPECT_LT(p.x, -8.f + layout.kerb) << "on the sidewalk, short of the kerb";
    }
    EXPECT_EQ(bench, 3);
    // The zone lies over the lane beside the kerb, reaching further back
    // than ahead, as a halted bus does from its door.
    auto* box = halte->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    const Vector3 middle = halte->GetTransform().Position();
    // The kerb is at -8 + 3 = -5 and half of the 3.5 m lane is 1.75, so the zone's middle is
    // expected at x = -3.25.
    EXPECT_NEAR(middle.x, -8.f + layout.kerb + 1.75f, 1e-3f);
    // North is +z, so a middle below the stop's own z of 50 means that the zone reaches further
    // back than ahead.
    EXPECT_LT(middle.z, 50.f);
}

TEST_F(StationPrefabTest, APopulationPutsPassengersOnItsPlacesLookingAtTheRoad) {
    HalteBehaviour* halte =
        content::HaltePrefab::Build("PASAR", Vector3(-8.f, 0.15f, 50.f), 0.f, layout, 3.5f);
    Frames(2);
    halte->Populate();
    // Between two and five passengers are allowed for six places, so a population never fills the
    // stop. The exact number is left open, and the checks below therefore hold for each passenger
    // and not for a fixed list.
    ASSERT_GE(halte->spawnedNPC.size(), 2u);
    ASSERT_LE(halte->spawnedNPC.size(), 5u);
    for (const auto& ref : halte->spawnedNPC) {
        PassengerBehaviour* p = ref.Get();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->Owner().ActiveInHierarchy());
        // Passengers may turn up to 45 degrees away from the road; the extra 0.01 keeps one at
        // exactly 45 from failing through rounding.
        EXPECT_LT(Math::Angle(p->GetTransform().Forward(), Math::RIGHT), 45.01f);
        bool onAPlace = false;
        // A passenger's position has to match one of the places to within a millimetre; which one
        // does not matter.
        for (const auto& place : halte->spawnPoint)
            onAPlace |=
                Math::Distance(place->GetTransform().Position(), p->GetTransform().Position()) < 1e-3f;
        EXPECT_TRUE(onAPlace);
        ASSERT_NE(p->skinRenderer.Get(), nullptr);
        EXPECT_EQ(p->skinRenderer->GetComponentsInChildren<engine::MeshRenderer>().size(), 11u)
            << "a jointed body";
    }
}

TEST_F(StationPrefabTest, TheDetectorPopulatesTheStopWhenTheBusPasses) {
    HalteBehaviour* halte =
        content::HaltePrefab::Build("PASAR", Vector3(-8.f, 0.15f, 50.f), 0.f, layout, 3.5f);
    // The detector stands 150 m south of the stop, at z = -100 against 50, so a northbound bus
    // reaches it well before the stop.
    PlayerDetector* detector =
        content::HaltePrefab::AddDetector(*halte, Vector3(-3.f, 0.f, -100.f), 0.f, 4.5f);
    Frames(2);
    EXPECT_EQ(detector->Owner().Layer(), GameLayers::ZONE);
    EXPECT_TRUE(halte->spawnedNPC.empty());
    // The event is raised by hand, so no bus or collision is needed: this checks the link from the
    // detector to the stop. The list was empty just before, so the passengers can only come from
    // this call.
    detector->OnPlayerEnter.Invoke();
    EXPECT_FALSE(halte->spawnedNPC.empty());
}

TEST_F(StationPrefabTest, ATerminalKeepsItsZoneOverTheLaneAndItsMeetingPointAtTheHall) {
    // A yaw of 180 makes this a southbound terminal, the mirror of the stop above. Passing
    // std::nullopt leaves the choice of the meeting point to the prefab.
    TerminalBehaviour* terminal = content::TerminalPrefab::Build("Kalideres", Vector3(20.f, 0.15f, 0.f),
                                                                 180.f, layout, 3.5f, std::nullopt);
    Frames(1);
    EXPECT_EQ(terminal->map, "Kalideres");
    // Heading south, the road lies west of it: its +x points there.
    EXPECT_LT(Math::Distance(terminal->forward, -Math::RIGHT), 1e-4f);
    EXPECT_TRUE(KerbSide::RightOfBus(-Math::FORWARD, terminal->forward));
    ASSERT_NE(terminal->rendevouzPoint.Get(), nullptr);
    const Vector3 meeting = terminal->rendevouzPoint->GetTransform().Position();
    // The road lies towards -x here, so an x above the terminal's own 20 is on the side away from
    // the road.
    EXPECT_GT(meeting.x, 20.f) << "at the hall, behind the sidewalk";
    ASSERT_NE(terminal->instruction.Get(), nullptr);
    EXPECT_TRUE(terminal->instruction->ActiveSelf()) << "the trip did not start here";

    // A meeting point that is passed in has to be used exactly as given, in world coordinates and
    // without an offset from the terminal. It is already in place when Build returns, so no frame
    // is run first.
    TerminalBehaviour* placed = content::TerminalPrefab::Build("Jakarta", Vector3(0.f, 0.15f, 0.f), 0.f,
                                                               layout, 3.5f, Vector3(-2.f, 0.15f, 4.f));
    EXPECT_EQ(placed->rendevouzPoint->GetTransform().Position(), Vector3(-2.f, 0.15f, 4.f));
}

} // namespace
