// The driving HUD as the drive builds it: it wakes when the bus is placed,
// shows the bus's seats and the gear, its camera button walks the views,
// the cabin view puts the driver's own view in place of the dashboard
// panel, and its door button works the bus's door.

#include "DriveFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DriveHud, GearReadsDriveWithItsNumberReverseAndNeutral) {
    engine::Engine engine;
    engine.Scenes().Register("S", [](engine::SceneBuild&) {});
    engine.Scenes().Load("S");
    auto* v = engine::SceneObject::Create("Bus")->AddComponent<engine::VehicleController>();
    struct Case {
        int direction, gear;
        bool neutral;
        const char* shown;
    };
    for (const Case& c :
         {Case{1, 0, false, "D1"}, Case{1, 3, false, "D4"}, Case{-1, 0, false, "R"}, Case{1, 2, true, "N"}}) {
        v->direction = c.direction;
        v->currentGear = c.gear;
        v->neutral = c.neutral;
        EXPECT_EQ(v->GearLabel(), c.shown);
    }
}

TEST(DriveHud, WakesWithTheBusAndSwitchesViews) {
    drivetest::DriveFixture drive({});
    auto* hud = drive.Engine().Scenes().FindObjectOfType<UIManager>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->Owner().ActiveInHierarchy()) << "dark until the bus is on the road";
    ASSERT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600));
    drive.Frames(5);
    EXPECT_TRUE(hud->Owner().ActiveInHierarchy());

    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    ASSERT_TRUE(bus->totalChairLabel);
    EXPECT_EQ(bus->totalChairLabel->text, "22") << "usable seats of the standard body";
    EXPECT_EQ(bus->totalChairLabel2->text, "22");
    ASSERT_TRUE(bus->fuelImg);
    EXPECT_GT(bus->fuelImg->fillAmount, 0.f);
    ASSERT_EQ(UIManager::Instance.Get(), hud);
    ASSERT_TRUE(hud->passengerLabel);
    EXPECT_EQ(hud->gearLabel->text, "D1");
    EXPECT_EQ(hud->speedLabel->text, std::to_string(static_cast<int>(std::lround(bus->vehicle->speed))));
    ASSERT_TRUE(bus->doorButton) << "the HUD's door button is the bus's";

    engine::VehicleCamera* rig = bus->cam.Get();
    ASSERT_NE(rig, nullptr);
    engine::SceneObject* camera = hud->Owner().FindChild("Camera");
    ASSERT_NE(camera, nullptr);
    auto* cameraButton = camera->GetComponent<engine::DashboardButton>();
    ASSERT_NE(cameraButton, nullptr);
    EXPECT_EQ(rig->CurrentView(), engine::VehicleCamera::VIEW_TOP);
    EXPECT_TRUE(hud->dashboardGO->ActiveSelf());
    // A tap on the camera button, as a finger makes it.
    cameraButton->Press();
    cameraButton->Release();
    EXPECT_EQ(rig->CurrentView(), engine::VehicleCamera::VIEW_CABIN);
    EXPECT_FALSE(hud->dashboardGO->ActiveSelf()) << "the cabin has its own dashboard";
    EXPECT_TRUE(hud->supirIndicatorGO->ActiveSelf());
    for (int i = 0; i < 4 && rig->CurrentView() != engine::VehicleCamera::VIEW_TOP; ++i) {
        cameraButton->Press();
        cameraButton->Release();
        EXPECT_NE(rig->CurrentView(), engine::VehicleCamera::VIEW_DOOR)
            << "the button never picks the door view";
    }
    EXPECT_EQ(rig->CurrentView(), engine::VehicleCamera::VIEW_TOP);
    EXPECT_TRUE(hud->dashboardGO->ActiveSelf());
    EXPECT_FALSE(hud->supirIndicatorGO->ActiveSelf());

    auto* door = bus->doorButton->GetComponent<engine::DashboardButton>();
    ASSERT_NE(door, nullptr);
    door->Press();
    door->Release();
    EXPECT_TRUE(BusElementAssistant::DoorOpen()) << "the door button swings the bus's door";
}

} // namespace

namespace {

TEST(DriveHud, TouchControlsGiveWayToAGamepadAndComeBackAtTheNextTouch) {
    drivetest::DriveFixture drive({});
    ASSERT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600));
    drive.Frames(2);
    UIManager* hud = UIManager::Instance.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->touchControls.empty());
    auto* input = drive.Engine().GetSystem<engine::InputSystem>();
    ASSERT_NE(input, nullptr);
    auto shown = [&] {
        int active = 0;
        for (const auto& control : hud->touchControls)
            active += control && control->ActiveSelf() ? 1 : 0;
        return active;
    };
    const int all = static_cast<int>(hud->touchControls.size());
    EXPECT_EQ(shown(), all);

    input->InjectGamepadConnected(7);
    drive.Frames(1);
    EXPECT_EQ(shown(), all) << "a pad plugged in but not used changes nothing";
    input->InjectGamepadAxis(7, engine::eGamepadAxis::LeftX, 0.1f);
    drive.Frames(1);
    EXPECT_EQ(shown(), all) << "a stick resting inside its dead zone is no one driving";
    input->InjectGamepadAxis(7, engine::eGamepadAxis::RightTrigger, 0.8f);
    drive.Frames(1);
    EXPECT_EQ(shown(), 0) << "the trigger gives gas: the pedals give way";

    input->InjectTouch(0, engine::eTouchPhase::Began, {640, 40});
    drive.Frames(1);
    EXPECT_EQ(shown(), all);
    input->InjectTouch(0, engine::eTouchPhase::Ended, {640, 40});
    input->InjectGamepadButton(7, engine::eGamepadButton::A, true);
    drive.Frames(2);
    EXPECT_EQ(shown(), 0) << "any button counts";
}

} // namespace
