/*
 * Tests that crossing a checkpoint stores a snapshot of the drive, which the tests read back key
 * by key from the save store. The player's tag decides just whether OnPlayerEnter is raised; the
 * saving needs a bus in the scene, whatever touched the volume. The snapshot is written whole or
 * not at all, so one value that cannot be stored leaves the previous snapshot in place.
 */
#include "game/EnvironmentElement/CheckPoint.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "tests/game/Bus/DriveFixture.h"
#include "tests/game/Bus/PassengerKit.h"

#include <gtest/gtest.h>

#include <limits>

using namespace gametest;

namespace {

// The fixture makes no bus, so that a test can place its own or go without one.
class CheckPointTest : public DriveFixture {
protected:
    CheckPointTest() {
        checkpoint = engine::SceneObject::Create("CheckPoint")->AddComponent<CheckPoint>();
        checkpoint->map = "Bandung";
        checkpoint->OnPlayerEnter.AddSceneListener([this] { ++entered; });
    }
    CheckPoint* checkpoint;
    int entered = 0;
};

TEST_F(CheckPointTest, TheBusCrossingStoresTheDriveOfThatMoment) {
    // Stored before the bus is made and has run its first frame; the snapshot has to write the
    // same 42 back, so a bus starting with another level would fail the check below.
    engine::SaveStore::SaveFloat("lastfuel", 42.f);
    Bus b = MakeBus();
    Run(FRAME);
    b.root->GetTransform().SetPositionAndRotation({310.f, 1.5f, -75.f}, engine::Math::Euler(0.f, -30.f, 0.f));
    b.bus->totalDistance = 1.25f;
    BusElementAssistant::IncreaseBimbaroScore(4);
    const Prefab<PassengerBehaviour> passenger = PassengerPrefab();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ObjectPool::Spawn(passenger)->SitOnBus());

    // Read after the setup, so that commits made by the fuel save or the passengers are not
    // counted as the crossing's.
    const std::uint64_t commits = engine::SaveStore::CommitCount();
    checkpoint->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(engine::SaveStore::CommitCount(), commits + 1) << "the seven keys are one transaction";
    EXPECT_EQ(engine::SaveStore::LoadVector3("lastposition"), engine::Vector3(310.f, 1.5f, -75.f));
    // Compared by the angle between them, since a quaternion and its negative are the same
    // rotation and the conversion from degrees rounds.
    EXPECT_LT(engine::Math::Angle(engine::SaveStore::LoadQuaternion("lastrotation"),
                                  engine::Math::Euler(0.f, -30.f, 0.f)),
              0.01f);
    EXPECT_FLOAT_EQ(engine::SaveStore::LoadFloat("lastdistance"), 1.25f) << "unscaled";
    EXPECT_FLOAT_EQ(engine::SaveStore::LoadFloat("lastfuel"), 42.f);
    EXPECT_EQ(engine::SaveStore::LoadInt("lastpassenger"), 3);
    EXPECT_EQ(engine::SaveStore::LoadInt("lastbimbaro"), 4);
    EXPECT_EQ(engine::SaveStore::LoadString("lastmap"), "Bandung");
}

TEST_F(CheckPointTest, AnythingLetIntoTheVolumeSavesWhereTheBusIs) {
    Bus b = MakeBus();
    b.root->GetTransform().SetPosition({9.f, 0.f, 9.f});
    checkpoint->OnTriggerEnter(Touching("Untagged"));
    EXPECT_EQ(entered, 0) << "only the bus is announced";
    EXPECT_EQ(engine::SaveStore::LoadVector3("lastposition"), engine::Vector3(9.f, 0.f, 9.f));
}

TEST_F(CheckPointTest, ASnapshotThatCannotBeStoredWhollyLeavesTheLastOneWhole) {
    Bus b = MakeBus();
    Run(FRAME);
    b.root->GetTransform().SetPosition({10.f, 0.5f, 20.f});
    b.bus->totalDistance = 1.f;
    b.bus->fuel = 50.f;
    checkpoint->OnTriggerEnter(Touching("Player"));

    // The next one has a fuel level no store takes.
    b.root->GetTransform().SetPosition({300.f, 0.5f, 400.f});
    // Distance, score and map change along with the position, each to a value that could be stored
    // by itself. If the keys were written one by one, some of these would replace the old ones
    // before or after the fuel is refused, and the checks below would show it.
    b.bus->totalDistance = 2.f;
    b.bus->fuel = std::numeric_limits<float>::quiet_NaN();
    BusElementAssistant::IncreaseBimbaroScore(5);
    checkpoint->map = "Jakarta";
    checkpoint->OnTriggerEnter(Touching("Player"));

    EXPECT_EQ(engine::SaveStore::LoadVector3("lastposition"), engine::Vector3(10.f, 0.5f, 20.f));
    EXPECT_FLOAT_EQ(engine::SaveStore::LoadFloat("lastdistance"), 1.f);
    EXPECT_FLOAT_EQ(engine::SaveStore::LoadFloat("lastfuel"), 50.f);
    EXPECT_EQ(engine::SaveStore::LoadInt("lastbimbaro"), 0);
    EXPECT_EQ(engine::SaveStore::LoadString("lastmap"), "Bandung");
}

TEST_F(CheckPointTest, WithoutABusNothingIsStored) {
    checkpoint->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(entered, 1);
    // Other tests store these same keys, so this holds only if the store starts empty for each
    // test.
    EXPECT_FALSE(engine::SaveStore::Exists("lastposition"));
    EXPECT_FALSE(engine::SaveStore::Exists("lastmap"));
}

} // namespace
