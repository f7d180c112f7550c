// The HUD's own behaviour: the dashboard gives way to the driver's view in
// the cabin and comes back in the top view, the read-outs follow the bus,
// and the empty screen area hands the cabin view the finger that came down.

#include "game/Manager/UIManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

using namespace gametest;

namespace {

class UIManagerTest : public DriveFixture {
protected:
    // The HUD as the builder leaves it: asleep until the bus is placed.
    UIManager* MakeHud() {
        engine::SceneObject* canvas = engine::SceneObject::Create("HUD");
        canvas->SetActive(false);
        auto* hud = canvas->AddComponent<UIManager>();
        hud->dashboardGO = engine::SceneObject::Create("Dashboard", canvas);
        hud->supirIndicatorGO = engine::SceneObject::Create("Supir indicator", canvas);
        hud->supirIndicatorGO->SetActive(false);
        hud->speedLabel = engine::SceneObject::Create("Speed", canvas)->AddComponent<engine::TextLabel>();
        hud->gearLabel = engine::SceneObject::Create("Gear", canvas)->AddComponent<engine::TextLabel>();
        return hud;
    }
    static bool Dashboard(const UIManager& hud) { return hud.dashboardGO->ActiveSelf(); }
    static bool Indicator(const UIManager& hud) { return hud.supirIndicatorGO->ActiveSelf(); }
};

TEST_F(UIManagerTest, TheCabinViewSwapsTheDashboardForTheDriversView) {
    Bus b = MakeBus();
    UIManager* hud = MakeHud();
    hud->Owner().SetActive(true);
    EXPECT_TRUE(Dashboard(*hud));

    struct Step {
        int view;
        bool dashboard, indicator;
    };
    // Only the cabin has its own dashboard: every view outside shows the
    // HUD's, whichever view it was reached from.
    const Step steps[] = {
        {engine::VehicleCamera::VIEW_CABIN, false, true}, {engine::VehicleCamera::VIEW_SIDE, true, false},
        {engine::VehicleCamera::VIEW_CABIN, false, true}, {engine::VehicleCamera::VIEW_DOOR, true, false},
        {engine::VehicleCamera::VIEW_CABIN, false, true}, {engine::VehicleCamera::VIEW_TOP, true, false},
        {engine::VehicleCamera::VIEW_SIDE, true, false},  {engine::VehicleCamera::VIEW_CABIN, false, true}};
    for (const Step& s : steps) {
        b.cam->SwitchView(s.view);
        EXPECT_EQ(Dashboard(*hud), s.dashboard) << "view " << s.view;
        EXPECT_EQ(Indicator(*hud), s.indicator) << "view " << s.view;
    }

    // Asleep, it hears nothing; woken, it shows what the rig shows now.
    hud->Owner().SetActive(false);
    b.cam->SwitchView(engine::VehicleCamera::VIEW_TOP);
    EXPECT_FALSE(Dashboard(*hud));
    hud->Owner().SetActive(true);
    EXPECT_TRUE(Dashboard(*hud));
    EXPECT_FALSE(Indicator(*hud));
}

TEST_F(UIManagerTest, TheHudWokenInTheCabinShowsTheDriversView) {
    Bus b = MakeBus();
    b.cam->SwitchView(engine::VehicleCamera::VIEW_CABIN);
    UIManager* hud = MakeHud();
    hud->Owner().SetActive(true);
    EXPECT_FALSE(Dashboard(*hud));
    EXPECT_TRUE(Indicator(*hud));
}

TEST_F(UIManagerTest, TheReadOutsFollowTheBus) {
    Bus b = MakeBus();
    UIManager* hud = MakeHud();
    hud->Owner().SetActive(true);
    struct Case {
        float kmh;
        int direction, gear;
        bool neutral;
        const char* speed;
        const char* shown;
    };
    const Case cases[] = {
        {0.f, 1, 0, false, "0", "D1"},  {42.4f, 1, 2, false, "42", "D3"}, {42.6f, 1, 3, false, "43", "D4"},
        {7.5f, -1, 0, false, "8", "R"}, {3.2f, 1, 1, true, "3", "N"},
    };
    for (const Case& c : cases) {
        b.vehicle->speed = c.kmh;
        b.vehicle->direction = c.direction;
        b.vehicle->currentGear = c.gear;
        b.vehicle->neutral = c.neutral;
        Run(FRAME);
        EXPECT_EQ(hud->speedLabel->text, c.speed) << c.kmh << " km/h";
        EXPECT_EQ(hud->gearLabel->text, c.shown) << c.kmh << " km/h";
    }
}

TEST_F(UIManagerTest, TheEmptyAreaHandsTheCabinViewTheFingerThatCameDown) {
    auto& input = engine.AddSystem<engine::InputSystem>();
    Bus b = MakeBus();
    UIManager* hud = MakeHud();
    hud->Owner().SetActive(true);
    EXPECT_FALSE(UIManager::IsTouch());

    // One finger holds a pedal; a second comes down on the empty area.
    input.InjectTouch(0, engine::eTouchPhase::Began, {100, 100});
    input.InjectTouch(1, engine::eTouchPhase::Began, {700, 400});
    Run(FRAME);
    hud->ToggleTouch(true);
    EXPECT_TRUE(UIManager::IsTouch());
    EXPECT_TRUE(b.cam->isTouchEmptyArea);
    EXPECT_EQ(b.cam->touchId, 2) << "the second finger turns the view, not the one on the pedal";

    hud->ToggleTouch(false);
    EXPECT_FALSE(UIManager::IsTouch());
    EXPECT_FALSE(b.cam->isTouchEmptyArea);
}

} // namespace
