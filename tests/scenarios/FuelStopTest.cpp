// The autopilot refuels on its trip as a player would: on a street with a
// fuel station before the far terminal, a bus with 35 litres in its 65
// litre tank halts by the pumps, switches the engine off with the HUD's
// engine button, drags the panel's slider to full, pays for it, watches
// the tank rise at a fifth of the tank a second, starts the engine and
// drives on to end its trip.

#include "content/demos/DemoDrive.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/CheckSpeed/PomBehaviour.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/SPBUManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

const char* FuelStreet() {
    return R"({
  "format": 1,
  "name": "Jalan",
  "decor": { "seed": 5, "buildingHeight": [7, 14], "towerChance": 0, "groundMargin": 60 },
  "roadDefaults": { "lanes": [1, 1], "laneWidth": 3.5, "sidewalk": 4, "trees": 0, "lamps": 0 },
  "nodes": [ { "id": "selatan", "position": [0, -350] }, { "id": "utara", "position": [0, 350] } ],
  "roads": [ { "id": "jalan", "from": "selatan", "to": "utara" } ],
  "startPoints": [ { "location": "Jalan", "road": "jalan", "at": 40, "lane": 0 } ],
  "checkpoints": [ { "id": "cp", "road": "jalan", "at": 150 } ],
  "fuelStations": [ { "id": "spbu-jalan", "road": "jalan", "at": 300, "offset": -5.5 } ],
  "terminals": [
    { "id": "terminal-ujung", "map": "Ujung", "road": "jalan", "at": 520, "offset": -7,
      "meetingPoint": [-8, 170] }
  ]
})";
}

TEST(FuelStop, TheAutopilotSwitchesOffBuysAFullTankAndWatchesItFill) {
    const auto dir = testkit::FreshDir("fuel-stop");
    std::ofstream(dir / "Jalan.json") << FuelStreet();
    setenv("LINTAS_MAPS_DIR", dir.c_str(), 1);
    scenario::FreshPlayer(dir / "data");
    engine::Random::Seed(7);
    EasySaveManager::SetStartCity("Jalan");
    EasySaveManager::SetFuel(35.f);

    auto engine = scenario::StartAutopilotDrive();

    // What happens at the pump, as the panel and the bus see it.
    int engineOffs = 0, transactions = 0;
    bool engineRanWhileOpen = false;
    float fuelAtPay = -1.f;
    int coinsAtPay = -1;
    GameManager::OnTransactionStart.Subscribe(&transactions, [&] { ++transactions; });
    content::DemoDrive* demo = nullptr;
    PomBehaviour* pump = nullptr;
    bool refilling = false;
    float fuelBefore = 0.f; // as the last frame left it
    for (int frame = 0; frame < 60 * 240 && !(demo && demo->Arrived()); ++frame) {
        engine->Frame(1.f / 60.f);
        if (!demo) demo = engine->Scenes().FindObjectOfType<content::DemoDrive>();
        if (!pump) {
            pump = engine->Scenes().FindObjectOfType<PomBehaviour>();
            if (pump) pump->OnEngineOff.AddSceneListener([&] { ++engineOffs; });
        }
        const SPBUManager* panel = SPBUManager::_Instance.Get();
        const float fuel = BusElementAssistant::Fuel();
        if (!panel) continue;
        if (panel->spbuAmount && panel->spbuAmount->ActiveSelf() &&
            BusElementAssistant::Vehicle()->engineRunning)
            engineRanWhileOpen = true;
        if (panel->isRefill && !refilling) {
            fuelAtPay = fuelBefore;
            coinsAtPay = MoneyManager::Money();
        }
        refilling = panel->isRefill;
        fuelBefore = fuel;
    }
    GameManager::OnTransactionStart.Unsubscribe(&transactions);
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->Arrived()) << demo->Summary();

    EXPECT_EQ(engineOffs, 1) << "the engine went off at the pump";
    EXPECT_FALSE(engineRanWhileOpen) << "the panel is open only with the engine off";
    EXPECT_EQ(transactions, 1);
    EXPECT_NEAR(demo->LitresBought(), 32.f, 1.5f) << "from what it had left to a full 65";
    EXPECT_NEAR(fuelAtPay, 65.f - demo->LitresBought(), 0.01f);
    EXPECT_EQ(coinsAtPay, MoneyManager::START_MONEY - static_cast<int>(demo->LitresBought() * 250.f))
        << "paid for the litres, truncated";
    EXPECT_NEAR(demo->RefillRate(), 13.f, 0.5f) << "a fifth of 65 litres a second";
    EXPECT_GT(BusElementAssistant::Fuel(), 60.f) << "it drove on to the terminal on a full tank";
    EXPECT_TRUE(BusElementAssistant::Vehicle()->engineRunning) << "the engine started again";
    EXPECT_EQ(demo->Summary().find("stopped"), std::string::npos) << demo->Summary();

    engine->Scenes().UnloadAll();
    engine.reset();
    engine::DashboardInput::Clear();
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
    unsetenv("LINTAS_MAPS_DIR");
}

} // namespace
