// A drive taken up again with passengers aboard: the city loader resumes
// the snapshot, the drive's AI registry hands out the passengers and each
// takes a seat before the bus is placed; the next checkpoint stores them.

#include "engine/storage/SaveStore.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "tests/scenarios/StreetDrive.h"

namespace {

using engine::Vector3;
using scenario::StreetDrive;

class ResumePassengers : public StreetDrive {};

TEST_F(ResumePassengers, ADriveResumedWithFivePassengersHasFiveSeatedAndTheNextCheckpointKeepsThem) {
    // The snapshot of a drive left with five aboard, 160 m up the street.
    const Vector3 at(-1.75f, content::BusPrefab::RideHeight() + 0.3f, -190.f);
    EasySaveManager::SetLastPosition(at);
    EasySaveManager::SetLastRotation(engine::Math::Identity());
    engine::SaveStore::SaveFloat(EasySaveManager::LAST_DISTANCE, 0.16f);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_PASSENGER, 5);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_BIMBARO, 0);
    EasySaveManager::SetStart_Location("Jalan");
    Start();

    EXPECT_LT(engine::Math::Distance(Pose().Position(), at), 0.5f) << "placed at the snapshot";
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 5);
    int seated = 0;
    for (PassengerBehaviour* p : Bus().Owner().GetComponentsInChildren<PassengerBehaviour>()) {
        EXPECT_TRUE(p->Seated());
        EXPECT_TRUE(p->Owner().ActiveInHierarchy());
        ++seated;
    }
    EXPECT_EQ(seated, 5);
    EXPECT_EQ(UIManager::Instance->passengerLabel->text, "5");

    // On through the checkpoint at 420 m (z = 70).
    engine::SaveStore::SaveInt(EasySaveManager::LAST_PASSENGER, -1);
    ASSERT_TRUE(DriveTo(Vector3(-1.75f, 0.f, 100.f), 60.f));
    EXPECT_EQ(engine::SaveStore::LoadInt(EasySaveManager::LAST_PASSENGER), 5);
}

} // namespace
