/*
 * Drives a fuel pump through a bus's visit: halting at it, pressing the engine button, paying and
 * leaving. Entering on the kerb side shows a warning and puts a listener on the engine button, and
 * switching the engine off then opens the refill panel. Leaving takes the listener and the warning
 * away, but neither closes the panel nor stops a refill under way.
 */
#include "game/CheckSpeed/PomBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/game/Manager/FuelStationKit.h"

#include <gtest/gtest.h>

using namespace gametest;

namespace {

class PumpTest : public FuelStationFixture {
protected:
    // Counts the pump's engine-off events from a scene listener, so that a press that starts the
    // engine can be told from one that stops it.
    PumpTest() {
        pom->OnEngineOff.AddSceneListener([this] { ++engineOffs; });
    }
    void Heading(float degrees) {
        bus.root->GetTransform().SetRotation(engine::Math::Euler(0.f, degrees, 0.f));
    }
    int engineOffs = 0;
};

TEST_F(PumpTest, WarnsOnlyWithThePumpsOnTheKerbSide) {
    engine::LogCapture log;
    Heading(180.f);
    HaltAtPump();
    EXPECT_TRUE(log.Contains("masuk pom"));
    EXPECT_EQ(log.Count("wrong side"), 1u);
    EXPECT_FALSE(Warned());
    pom->OnTriggerExit(player);
    Heading(0.f);
    HaltAtPump();
    EXPECT_TRUE(Warned());
    EXPECT_TRUE(log.Contains("Touch-Player Player")) << "the collider's name and tag";
}

// Three presses make off, start and off, so both counters end at 2. The fuel is changed before the
// last press to show that the panel reads the level afresh and drops the amount chosen before.
TEST_F(PumpTest, EachEngineOffPressReopensThePanelFromTheLevelNow) {
    Fuel(20.f);
    HaltAtPump();
    engine::LogCapture log;
    PressEngine();
    EXPECT_FALSE(bus.vehicle->engineRunning);
    EXPECT_TRUE(PanelOpen());
    EXPECT_FALSE(Warned());
    EXPECT_EQ(transactions, 1);
    EXPECT_EQ(log.Count("masuk nih"), 1u);
    Choose(10.f);

    PressEngine(); // starts the engine: it cranks, and the pump does nothing
    EXPECT_TRUE(bus.vehicle->engineStarting);
    EXPECT_EQ(transactions, 1);
    EXPECT_EQ(engineOffs, 1);

    Fuel(30.f);
    PressEngine(); // off again while the panel is open
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(transactions, 2) << "a transaction opens again";
    EXPECT_EQ(engineOffs, 2);
    EXPECT_FLOAT_EQ(panel->defaultValue, 30.f / TANK) << "from the level now";
    EXPECT_FLOAT_EQ(panel->amount, 0.f);
}

// An empty tank is ordered full. It holds about 26 two seconds after leaving and is full by 5.5 s.
TEST_F(PumpTest, LeavingTakesTheListenerAndWarningButNotTheRefill) {
    Fuel(0.f);
    HaltAtPump();
    PressEngine();
    panel->amountSlider->SetValue(1.f);
    panel->CheckMoney();
    ASSERT_TRUE(panel->isRefill);
    pom->OnTriggerExit(player);
    EXPECT_FALSE(Warned());
    Run(2.f);
    EXPECT_TRUE(panel->isRefill) << "leaving does not stop the refill";
    EXPECT_NEAR(bus.bus->fuel, 26.f, 0.3f);
    Run(3.5f);
    EXPECT_NEAR(bus.bus->fuel, TANK, 1e-3f);
}

TEST_F(PumpTest, LeavingWithThePanelOpenLeavesItOpen) {
    HaltAtPump();
    PressEngine();
    pom->OnTriggerExit(player);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(engineButton->onClick.AddedListenerCount(), 0u);
    // Two presses include both a start and a stop, so a listener left behind would have opened
    // another transaction.
    PressEngine();
    PressEngine();
    EXPECT_EQ(transactions, 1) << "away from the pump the button only switches the engine";
}

TEST_F(PumpTest, OnlyTheBusCounts) {
    engine::Collider& car = Touching("Untagged");
    pom->OnTriggerEnter(car);
    EXPECT_EQ(engineButton->onClick.AddedListenerCount(), 0u);
    HaltAtPump();
    pom->OnTriggerExit(car);
    EXPECT_EQ(engineButton->onClick.AddedListenerCount(), 1u) << "a car leaving is not the bus leaving";
    EXPECT_TRUE(Warned());
}

} // namespace
