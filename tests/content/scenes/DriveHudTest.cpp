// The driving HUD as the drive builds it: it wakes when the bus is placed,
// shows the bus's seats and the gear, its camera button (and the C key)
// walks the views, the cabin view puts the driver's own view in place of
// the dashboard panel, every view shows the same HUD however it was
// reached, its door button works the bus's door and its tow button (and
// the T key) takes the bus back.

#include "DriveFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

// Needs no drive, only a controller whose fields are set by hand. Gears count from 0 and the label
// from 1, so currentGear 3 reads "D4". Reverse shows no number, and neutral wins over the gear:
// direction 1 with gear 2 still reads "N".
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
    // The argument true makes the search include inactive objects. It is needed because the HUD is
    // still switched off at this point.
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
    // The label shows the speed rounded to the nearest whole number, so a speed of 7.6 reads "8".
    // The expected text is worked out from the vehicle after the same frames, not from a fixed
    // value.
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
    // The view is expected to change within the press and release themselves; no frame runs before
    // the checks below.
    cameraButton->Release();
    EXPECT_EQ(rig->CurrentView(), engine::VehicleCamera::VIEW_CABIN);
    EXPECT_FALSE(hud->dashboardGO->ActiveSelf()) << "the cabin has its own dashboard";
    EXPECT_TRUE(hud->supirIndicatorGO->ActiveSelf());
    // The presses are capped at four, so a button that never returns to the top view fails the
    // check after the loop instead of hanging the test.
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
    // The door, too, has to answer at once, without a frame in between.
    door->Press();
    door->Release();
    EXPECT_TRUE(BusElementAssistant::DoorOpen()) << "the door button swings the bus's door";
}

// Which of the HUD's pieces show: what a player sees of it in a view.
std::string HudShown(const UIManager& hud) {
    // Only the direct children of the HUD's root are listed, by their own active flag and in child
    // order, for example "Camera; Tow; ". Two results are equal only if the same pieces show in
    // the same order.
    std::string shown;
    const engine::SceneObject& root = hud.Owner();
    for (int i = 0; i < root.ChildCount(); ++i) {
        const engine::SceneObject* piece = root.Child(i);
        if (piece->ActiveSelf()) shown += piece->Name() + "; ";
    }
    return shown;
}

// Runs a separate drive that starts in the given view and returns what its HUD shows, as the
// reference for that view. The drive is gone by the time the text is returned, so only one drive
// exists at a time.
std::string HudStartedIn(int view) {
    drivetest::DriveFixture::Setup setup;
    setup.options.startView = view;
    drivetest::DriveFixture drive(setup);
    // This has to be EXPECT and not ASSERT, since a fatal assertion returns without a value and
    // this function returns a string.
    EXPECT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600));
    drive.Frames(3);
    const UIManager* hud = UIManager::Instance.Get();
    return hud ? HudShown(*hud) : std::string();
}

TEST(DriveHud, EveryViewShowsTheSameHudHoweverItIsReached) {
    using engine::VehicleCamera;
    const int views[] = {VehicleCamera::VIEW_TOP, VehicleCamera::VIEW_CABIN, VehicleCamera::VIEW_SIDE};
    // Keyed by view. Looking up a view that was never started gives an empty string, so arriving
    // in a view outside the list above fails the comparison further down.
    std::map<int, std::string> started;
    for (int view : views)
        started[view] = HudStartedIn(view);
    EXPECT_NE(started[VehicleCamera::VIEW_TOP], started[VehicleCamera::VIEW_CABIN])
        << "the cabin has its own dashboard";
    // Together with the check before it, this shows that the comparison can tell views apart: the
    // cabin differs, while the two outside views agree.
    EXPECT_EQ(started[VehicleCamera::VIEW_TOP], started[VehicleCamera::VIEW_SIDE]);

    // Walking the views from the chase view, by the camera button and by
    // the C key, twice round, and in and out of the door view on the way.
    drivetest::DriveFixture drive({});
    ASSERT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600));
    drive.Frames(3);
    const UIManager* hud = UIManager::Instance.Get();
    ASSERT_NE(hud, nullptr);
    VehicleCamera* rig = BusElementAssistant::_Instance->cam.Get();
    auto* input = drive.Engine().GetSystem<engine::InputSystem>();
    auto* cameraButton = hud->Owner().FindChild("Camera")->GetComponent<engine::DashboardButton>();
    // Each way has to leave the camera in another view than before; the loop below relies on that.
    struct Way {
        const char* what;
        std::function<void()> next;
    } ways[] = {
        {"camera button",
         [&] {
             cameraButton->Press();
             cameraButton->Release();
         }},
        {"C key",
         [&] {
             // The key is held for one frame so that the input system sees it go down, and then
             // released. Without the release the next step would bring no new key press.
             input->InjectKey(engine::eKey::C, true);
             drive.Frames(1);
             input->InjectKey(engine::eKey::C, false);
         }},
        {"door view and back, then the camera button",
         [&] {
             // Returning to the remembered view first means the button moves on from there, as if
             // the door view had never been opened. Anything the door view left hidden or shown on
             // the HUD would then appear in the comparison.
             const int before = rig->CurrentView();
             rig->SwitchView(VehicleCamera::VIEW_DOOR);
             drive.Frames(1);
             rig->SwitchView(before);
             cameraButton->Press();
             cameraButton->Release();
         }},
    };
    for (const Way& way : ways) {
        // Six steps take the three views twice round, so a piece of the HUD that goes wrong only
        // on the second visit is caught as well.
        for (int step = 0; step < 6; ++step) {
            const int before = rig->CurrentView();
            way.next();
            drive.Frames(2);
            // Fatal on purpose: if the view did not change, the HUD comparison would succeed
            // without having tested anything.
            ASSERT_NE(rig->CurrentView(), before) << way.what;
            EXPECT_EQ(HudShown(*hud), started[rig->CurrentView()])
                << way.what << ": view " << rig->CurrentView() << " reached from view " << before;
        }
    }
}

TEST(DriveHud, TheTowButtonAndTheTKeyTakeTheBusBackToTheCheckpoint) {
    drivetest::DriveFixture drive({});
    ASSERT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600));
    drive.Frames(3);
    engine::SceneObject* bus = drive.Bus();
    // Taken a few frames after the bus was placed, so it is the position at which the bus really
    // stands, not the one it was dropped from.
    const engine::Vector3 start = bus->GetTransform().Position();
    const UIManager* hud = UIManager::Instance.Get();
    ASSERT_NE(hud, nullptr);
    engine::SceneObject* tow = hud->Owner().FindChild("Tow");
    ASSERT_NE(tow, nullptr);
    auto* towButton = tow->GetComponent<engine::DashboardButton>();
    auto* input = drive.Engine().GetSystem<engine::InputSystem>();
    struct Way {
        const char* what;
        std::function<void()> tow;
    } ways[] = {
        {"tow button",
         [&] {
             towButton->Press();
             towButton->Release();
         }},
        {"T key",
         [&] {
             input->InjectKey(engine::eKey::T, true);
             drive.Frames(1);
             input->InjectKey(engine::eKey::T, false);
         }},
    };
    for (const Way& way : ways) {
        // Somewhere the bus cannot drive out of: 30 m aside, turned round.
        auto* body = bus->GetComponent<engine::RigidBody>();
        // The pose is set on the rigid body, which is what the simulation moves. Both ways start
        // from this same displacement, so the T key cannot profit from the button having already
        // brought the bus back.
        body->SetPose(start + engine::Vector3(30.f, 0.f, 0.f), engine::Math::Euler(0.f, 90.f, 0.f));
        drive.Frames(2);
        way.tow();
        drive.Frames(2);
        // A distance below 1 m leaves room for the bus settling on its wheels, yet is far from the
        // 30 m it was moved.
        EXPECT_LT(engine::Math::Distance(bus->GetTransform().Position(), start), 1.f)
            << way.what << ": with no checkpoint passed yet, back at the start point";
    }
}

// One drive goes through the whole sequence, and each step builds on the state the last one left:
// the controls are shown, survive an idle pad, vanish when the pad is used, return at a touch and
// vanish again at a button.
TEST(DriveHud, TouchControlsGiveWayToAGamepadAndComeBackAtTheNextTouch) {
    drivetest::DriveFixture drive({});
    ASSERT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600));
    drive.Frames(2);
    UIManager* hud = UIManager::Instance.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->touchControls.empty());
    auto* input = drive.Engine().GetSystem<engine::InputSystem>();
    ASSERT_NE(input, nullptr);
    // Counts the controls that are switched on themselves; an empty reference counts as hidden.
    auto shown = [&] {
        int active = 0;
        for (const auto& control : hud->touchControls)
            active += control && control->ActiveSelf() ? 1 : 0;
        return active;
    };
    // The expected number comes from the list itself, so adding a touch control to the HUD does
    // not break this test.
    const int all = static_cast<int>(hud->touchControls.size());
    EXPECT_EQ(shown(), all);

    input->InjectGamepadConnected(7);
    drive.Frames(1);
    EXPECT_EQ(shown(), all) << "a pad plugged in but not used changes nothing";
    input->InjectGamepadAxis(7, engine::eGamepadAxis::LeftX, 0.1f);
    drive.Frames(1);
    EXPECT_EQ(shown(), all) << "a stick resting inside its dead zone is no one driving";
    // At 0.8 the trigger is far beyond a resting position, unlike the 0.1 on the stick before it.
    input->InjectGamepadAxis(7, engine::eGamepadAxis::RightTrigger, 0.8f);
    drive.Frames(1);
    EXPECT_EQ(shown(), 0) << "the trigger gives gas: the pedals give way";

    input->InjectTouch(0, engine::eTouchPhase::Began, {640, 40});
    drive.Frames(1);
    EXPECT_EQ(shown(), all);
    // The finger is lifted before the pad's button goes down. A touch still held could count as
    // touch input and blur which of the two decided the result.
    input->InjectTouch(0, engine::eTouchPhase::Ended, {640, 40});
    input->InjectGamepadButton(7, engine::eGamepadButton::A, true);
    drive.Frames(2);
    EXPECT_EQ(shown(), 0) << "any button counts";
}

} // namespace
