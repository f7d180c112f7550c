// The autopilot's whole trip through Jakarta, as `lintas --autopilot`
// plays it: from the start point past both checkpoints, halting at each
// stop on its side of the road to let the waiting passengers in, to the far
// terminal, where the door ends the trip and everyone gets off.

#include "content/demos/DemoDrive.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(AutopilotTrip, CarriesPassengersFromTheFirstStopToTheFarTerminal) {
    scenario::FreshPlayer(testkit::FreshDir("autopilot-trip"));
    engine::Random::Seed(18);
    auto engine = scenario::StartAutopilotDrive();

    // Aboard each time the door closes behind a stop, and the trip's end.
    std::vector<int> aboard;
    int tripEnds = 0;
    BusElementAssistant::OnBusDoorClose.Subscribe(
        &aboard, [&] { aboard.push_back(BusElementAssistant::TotalPassenger()); });
    GameManager::OnTripEnd.Subscribe(&tripEnds, [&] { ++tripEnds; });

    content::DemoDrive* demo = nullptr;
    // Ten minutes: with the traffic it queues at Semanggi and behind the
    // cars on the west ring, and its red light costs it a ticket.
    for (int frame = 0; frame < 60 * 600 && !(demo && demo->Arrived()); ++frame) {
        engine->Frame(1.f / 60.f);
        if (!demo) demo = engine->Scenes().FindObjectOfType<content::DemoDrive>();
    }
    BusElementAssistant::OnBusDoorClose.Unsubscribe(&aboard);
    GameManager::OnTripEnd.Unsubscribe(&tripEnds);
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->Arrived()) << demo->Summary();

    EXPECT_EQ(demo->StopsServed(), 3) << "Bank Indonesia, Sarinah and Grogol lie on its way";
    ASSERT_EQ(aboard.size(), 4u) << "three stops and the terminal";
    EXPECT_GT(aboard.front(), 0) << "passengers came aboard at the first stop";
    for (std::size_t i = 1; i + 1 < aboard.size(); ++i)
        EXPECT_GE(aboard[i], aboard[i - 1]) << "nobody gets off before the terminal";
    EXPECT_EQ(demo->PassengersCarried(), aboard[2]);
    EXPECT_EQ(tripEnds, 1);
    EXPECT_EQ(EasySaveManager::Start_Location(), "Kalideres") << "the next trip starts there";
    for (PassengerBehaviour* p :
         BusElementAssistant::_Instance->Owner().GetComponentsInChildren<PassengerBehaviour>())
        ADD_FAILURE() << p->Owner().Name() << " is still aboard";
    const std::string summary = demo->Summary();
    EXPECT_NE(summary.find("carried " + std::to_string(demo->PassengersCarried()) + " passenger"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("from 3 stops to Kalideres"), std::string::npos) << summary;

    engine->Scenes().UnloadAll();
    engine.reset();
    engine::DashboardInput::Clear();
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
}

} // namespace
