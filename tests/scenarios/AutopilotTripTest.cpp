// The autopilot's whole trip through each city, as `lintas --autopilot`
// plays it: from the start point past every checkpoint, halting at each
// stop on its side of the road to let the waiting passengers in, through
// the toll and the lights on its way, to the far terminal, where the door
// ends the trip and everyone gets off.

#include "content/demos/DemoDrive.h"
#include "content/demos/RoadRuleDriver.h"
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
#include <string>
#include <vector>

namespace {

struct Trip {
    const char* city;
    unsigned seed;
    int stops; // on its side of the road, on its way
    const char* terminal;
    int tolls;   // paid on its way
    int tickets; // the first red light on its way is run on purpose
};

class AutopilotTrip : public ::testing::TestWithParam<Trip> {};

TEST_P(AutopilotTrip, CarriesPassengersFromTheFirstStopToTheFarTerminal) {
    const Trip trip = GetParam();
    scenario::FreshPlayer(testkit::FreshDir(std::string("autopilot-trip-") + trip.city));
    EasySaveManager::SetStartCity(trip.city);
    engine::Random::Seed(trip.seed);
    auto engine = scenario::StartAutopilotDrive();

    // Aboard each time the door closes behind a stop, and the trip's end.
    std::vector<int> aboard;
    int tripEnds = 0;
    BusElementAssistant::OnBusDoorClose.Subscribe(
        &aboard, [&] { aboard.push_back(BusElementAssistant::TotalPassenger()); });
    GameManager::OnTripEnd.Subscribe(&tripEnds, [&] { ++tripEnds; });

    content::DemoDrive* demo = nullptr;
    // Twelve minutes: with the traffic it queues at Semanggi and behind the
    // cars on the west ring, and each city's first red costs it a ticket.
    for (int frame = 0; frame < 60 * 720 && !(demo && demo->Arrived()); ++frame) {
        engine->Frame(1.f / 60.f);
        if (!demo) demo = engine->Scenes().FindObjectOfType<content::DemoDrive>();
    }
    BusElementAssistant::OnBusDoorClose.Unsubscribe(&aboard);
    GameManager::OnTripEnd.Unsubscribe(&tripEnds);
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->Arrived()) << demo->Summary();

    EXPECT_EQ(demo->StopsServed(), trip.stops);
    ASSERT_NE(demo->RoadRules(), nullptr);
    EXPECT_EQ(demo->RoadRules()->TollsPaid(), trip.tolls);
    EXPECT_EQ(demo->RoadRules()->Tickets(), trip.tickets);
    ASSERT_EQ(aboard.size(), static_cast<std::size_t>(trip.stops) + 1) << "each stop and the terminal";
    EXPECT_GT(aboard.front(), 0) << "passengers came aboard at the first stop";
    for (std::size_t i = 1; i + 1 < aboard.size(); ++i)
        EXPECT_GE(aboard[i], aboard[i - 1]) << "nobody gets off before the terminal";
    EXPECT_EQ(demo->PassengersCarried(), aboard[aboard.size() - 2]);
    EXPECT_EQ(tripEnds, 1);
    EXPECT_EQ(EasySaveManager::Start_Location(), trip.terminal) << "the next trip starts there";
    for (PassengerBehaviour* p :
         BusElementAssistant::_Instance->Owner().GetComponentsInChildren<PassengerBehaviour>())
        ADD_FAILURE() << p->Owner().Name() << " is still aboard";
    const std::string summary = demo->Summary();
    EXPECT_NE(summary.find("carried " + std::to_string(demo->PassengersCarried()) + " passenger"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("from " + std::to_string(trip.stops) + " stops to " + trip.terminal),
              std::string::npos)
        << summary;

    engine->Scenes().UnloadAll();
    engine.reset();
    engine::DashboardInput::Clear();
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
}

// Jakarta: Bank Indonesia, Sarinah and Grogol lie on its way; Bandung:
// Sudirman, Asia-Afrika and Dago, with the Pasteur toll and two signalled
// junctions between them.
INSTANTIATE_TEST_SUITE_P(Cities, AutopilotTrip,
                         ::testing::Values(Trip{"Jakarta", 18, 3, "Kalideres", 1, 1},
                                           Trip{"Bandung", 18, 3, "Ledeng", 1, 1}),
                         [](const auto& info) { return std::string(info.param.city); });

} // namespace
