// The autopilot drives a bus with a nearly dry tank: the tank runs empty on
// the road, the empty-tank dialog opens and the bus comes to a halt and
// stays there, whatever the autopilot asks; buying the rescue puts 15 % of
// the tank in, charges its price and lets the bus drive on.

#include "content/demos/DemoDrive.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/UIManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(EmptyTank, TheDialogHaltsTheAutopilotsBusUntilTheRescueIsBought) {
    scenario::FreshPlayer(testkit::FreshDir("empty-tank"));
    engine::Random::Seed(7);
    // Half a litre: some 70 m of road.
    EasySaveManager::SetFuel(0.5f);
    auto engine = scenario::StartAutopilotDrive();
    int emptied = 0;
    GameManager::OnEmptyFuelStart.Subscribe(&emptied, [&] { ++emptied; });
    auto step = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i)
            engine->Frame(1.f / 60.f);
    };

    for (int frame = 0; frame < 60 * 120 && emptied == 0; ++frame)
        engine->Frame(1.f / 60.f);
    ASSERT_EQ(emptied, 1) << "the tank never ran empty";
    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    engine::VehicleController* vehicle = bus->vehicle.Get();
    const float distanceAtEmpty = bus->totalDistance;
    EXPECT_GT(vehicle->speed, 5.f) << "it ran dry while driving";
    UIManager* hud = UIManager::Instance.Get();
    ASSERT_TRUE(hud && hud->emptyFuelGo);
    EXPECT_TRUE(hud->emptyFuelGo->ActiveInHierarchy());
    EXPECT_EQ(hud->emptyFuelPrice, 2924);

    step(8.f);
    EXPECT_LT(vehicle->speed, 0.5f) << "halted";
    const float halted = bus->totalDistance;
    step(4.f);
    EXPECT_LT((bus->totalDistance - halted) * 1000.f, 0.2f) << "and held, metres moved";
    EXPECT_LT((halted - distanceAtEmpty) * 1000.f, 40.f) << "metres to a halt";
    EXPECT_EQ(emptied, 1) << "an empty tank opens one dialog";

    const int coins = MoneyManager::_Instance->money;
    engine::SceneObject* pay = hud->emptyFuelGo->FindChild("Window/Panel/Buttons/Pay");
    ASSERT_NE(pay, nullptr);
    pay->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(hud->emptyFuelGo->ActiveSelf());
    EXPECT_NEAR(BusElementAssistant::Fuel(), 0.15f * bus->maxFuel, 0.01f);
    EXPECT_EQ(MoneyManager::_Instance->money, coins - 2924);
    step(10.f);
    EXPECT_GT((bus->totalDistance - halted) * 1000.f, 20.f) << "the autopilot drives on";

    GameManager::OnEmptyFuelStart.Unsubscribe(&emptied);
    engine->Scenes().UnloadAll();
    engine.reset();
    engine::DashboardInput::Clear();
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
}

} // namespace
