// The on-screen dashboard through the UI's real finger routing.
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/BrakePedal.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/GasPedal.h"
#include "engine/vehicle/GearLever.h"
#include "engine/vehicle/PlayerVehicleInput.h"
#include "engine/vehicle/Speedometer.h"
#include "engine/vehicle/SteerButtons.h"
#include "engine/vehicle/SteeringWheelControl.h"
#include "engine/vehicle/Tachometer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Drives on-screen controls with injected touches and checks what reaches the bus. A touch enters
// the InputSystem, a frame lets the UI route it to a widget, the widget's state goes into
// DashboardInput, and the vehicle's player input picks it up from there; this is why checks follow
// one or more frames. DashboardInput is static, so the fixture clears it before and after each
// test. Input and UI share one screen size, which lets a widget's centre serve as a touch
// position.
class DashboardTest : public ::testing::Test {
protected:
    DashboardTest() : input(engine.AddSystem<InputSystem>()), ui(engine.AddSystem<UiSystem>()) {
        DashboardInput::Clear();
        input.SetScreenSize(1280, 720);
        ui.SetScreenSize(1280, 720);
        engine.Scenes().Register("Dash", [](SceneBuild&) {});
        engine.Scenes().Load("Dash");
        root = &UiBuilder::AddCanvas("Canvas")->Owner();
        SceneObject* busObject = SceneObject::Create("Bus");
        bus = busObject->AddComponent<VehicleController>();
        busObject->AddComponent<PlayerVehicleInput>(); // the player's vehicle
    }
    ~DashboardTest() override { DashboardInput::Clear(); }

    // The image comes first because it brings the rectangle that touches are tested against; the
    // control is then added to the same object.
    template <class T>
    T* Widget(const std::string& name, const Vector2& anchor, const Vector2& position,
              const Vector2& size = {120, 120}) {
        UiImage* image = UiBuilder::AddImage(root, name, anchor, position, size);
        return image->Owner().AddComponent<T>();
    }
    // Layout runs first so that the rectangle is current even when no frame has passed since the
    // widget was made or moved.
    Vector2 Centre(Component* c) {
        ui.Layout();
        return c->GetComponent<AnchoredRect>()->ScreenRect().Center();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.f / 60.f);
    }

    // Must stay declared before the two references: members are initialised in declaration order,
    // and both are obtained from the engine.
    Engine engine;
    InputSystem& input;
    UiSystem& ui;
    SceneObject* root = nullptr;
    VehicleController* bus = nullptr;
};

TEST_F(DashboardTest, PedalsHoldWhileFingersAreOnThemAndFeedThePlayersVehicle) {
    auto* gas = Widget<GasPedal>("Gas", {1, 0}, {-100, 100});
    auto* brake = Widget<BrakePedal>("Brake", {0, 0}, {100, 100});
    int gasClicks = 0;
    gas->onClick.AddListener(this, [&] { ++gasClicks; });

    // The first argument tells the fingers apart. Finger 1 stays down while finger 2 comes and
    // goes, so the gas must follow its own finger and not the latest event.
    input.InjectTouch(1, eTouchPhase::Began, Centre(gas));
    Frame(3);
    EXPECT_TRUE(gas->pressed);
    EXPECT_TRUE(DashboardInput::gasHeld);
    EXPECT_FLOAT_EQ(bus->gasInput, 1.f) << "the player's vehicle reads the pedal";

    // A second finger on the brake: the gas stays held.
    input.InjectTouch(2, eTouchPhase::Began, Centre(brake));
    Frame(2);
    EXPECT_TRUE(gas->pressed);
    EXPECT_TRUE(brake->pressed);
    EXPECT_FLOAT_EQ(bus->brakeInput, 1.f);
    input.InjectTouch(2, eTouchPhase::Ended, Centre(brake));
    Frame(2);
    EXPECT_FALSE(DashboardInput::brakeHeld);
    EXPECT_TRUE(DashboardInput::gasHeld);

    // Sliding off the pedal and letting go there releases it without a click.
    input.InjectTouch(1, eTouchPhase::Moved, {640, 400});
    // The move gets a frame of its own, so the finger is already off the pedal when the release
    // arrives.
    Frame();
    input.InjectTouch(1, eTouchPhase::Ended, {640, 400});
    Frame(2);
    EXPECT_FALSE(gas->pressed);
    EXPECT_FALSE(DashboardInput::gasHeld);
    EXPECT_FLOAT_EQ(bus->gasInput, 0.f);
    EXPECT_EQ(gasClicks, 0);
}

TEST_F(DashboardTest, KeysPressButtonsAndAReleaseClicksOnce) {
    auto* horn = Widget<DashboardButton>("Horn", {0.5f, 0.5f}, {0, 0});
    int clicks = 0;
    std::vector<bool> changes;
    horn->onClick.AddListener(this, [&] { ++clicks; });
    horn->onPressChanged.AddListener(this, [&](bool b) { changes.push_back(b); });
    // The repeated Press and Release change nothing: one click and one pair of press changes come
    // out of the four calls.
    horn->Press();
    horn->Press();
    EXPECT_TRUE(horn->pressed);
    horn->Release();
    horn->Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // A tap with a finger clicks the same way.
    input.InjectTouch(3, eTouchPhase::Began, Centre(horn));
    Frame();
    input.InjectTouch(3, eTouchPhase::Ended, Centre(horn));
    Frame();
    // The count runs on from the code-driven press above: one click from there and one from the
    // tap.
    EXPECT_EQ(clicks, 2);
    // Hiding a held button lets go of it, without a click.
    horn->Press();
    horn->Owner().SetActive(false);
    EXPECT_FALSE(horn->pressed);
    EXPECT_EQ(clicks, 2);
}

TEST_F(DashboardTest, SteerButtonsRampInsteadOfJumping) {
    auto* left = Widget<DashboardButton>("Left", {0, 0}, {80, 250});
    auto* right = Widget<DashboardButton>("Right", {0, 0}, {240, 250});
    auto* steer = root->AddComponent<SteerButtons>();
    steer->left = left;
    steer->right = right;
    right->Press();
    Frame();
    EXPECT_GT(DashboardInput::buttonSteer, 0.f);
    // The ramp has had a sixtieth of a second, so the value has left zero but must still be small;
    // a jump straight to 1 fails here.
    EXPECT_LT(DashboardInput::buttonSteer, 0.2f) << "one frame in, far from full lock";
    Frame(60);
    EXPECT_FLOAT_EQ(DashboardInput::buttonSteer, 1.f);
    EXPECT_FLOAT_EQ(bus->steerInput, 1.f);
    right->Release();
    // Right is let go before left goes down, so the two are not held together. The ramp then has
    // to go from 1 through the centre to -1, hence 120 frames instead of 60.
    left->Press();
    Frame(120);
    EXPECT_FLOAT_EQ(DashboardInput::buttonSteer, -1.f);
    left->Release();
    Frame(60);
    EXPECT_FLOAT_EQ(DashboardInput::buttonSteer, 0.f);
}

TEST_F(DashboardTest, SteeringWheelTurnsWithTheFingerSpringsBackAndMirrors) {
    auto* wheel = Widget<SteeringWheelControl>("Wheel", {0, 0}, {200, 200}, {240, 240});
    // The method is a static setting, and the bus takes its steering from the wheel only while it
    // is chosen. The test sets it back to 0 at its end.
    VehicleSettings::SetSteerMethod(1);
    const Vector2 c = Centre(wheel);
    // A quarter turn clockwise: from the top of the wheel to its right.
    input.InjectTouch(4, eTouchPhase::Began, c + Vector2(0, 100));
    Frame();
    // The finger moves in steps of 10 degrees with a frame after each, so the wheel can add up
    // small turns. The angle falls from 90 to 0 degrees as clockwise runs against the mathematical
    // direction: deg 0 is the offset (0, 100), deg 90 is (100, 0).
    for (int deg = 0; deg <= 90; deg += 10) {
        const float a = (90.f - static_cast<float>(deg)) * Math::DEG2RAD;
        input.InjectTouch(4, eTouchPhase::Moved, c + Vector2(std::cos(a), std::sin(a)) * 100.f);
        Frame();
    }
    EXPECT_NEAR(wheel->WheelAngle(), 90.f, 1.f);
    // 90 degrees giving 0.5 means that full lock lies at 180 degrees with the default settings.
    EXPECT_NEAR(wheel->Value(), 0.5f, 0.01f);
    Frame(); // the controller reads it in its next physics step
    EXPECT_NEAR(bus->steerInput, 0.5f, 0.01f) << "the wheel steers when it is the chosen method";
    EXPECT_NEAR(wheel->GetComponent<AnchoredRect>()->LocalRotation(), -90.f, 1.f)
        << "the picture turns clockwise";
    input.InjectTouch(4, eTouchPhase::Ended, c + Vector2(100, 0));
    // A second is enough for the spring to bring the wheel back to exactly zero, not merely close
    // to it.
    Frame(60);
    EXPECT_FLOAT_EQ(wheel->Value(), 0.f);

    const Vector2 before = Centre(wheel);
    // Mirroring reflects the centre across the screen's width, so an x of 200 would become 1080.
    // The second call must not reflect it back: the argument is a state, not a toggle.
    wheel->SetMirrored(true);
    wheel->SetMirrored(true); // twice is still once
    const Vector2 after = Centre(wheel);
    EXPECT_NEAR(after.x, 1280.f - before.x, 1.f);
    EXPECT_NEAR(after.y, before.y, 1.f);
    wheel->SetMirrored(false);
    EXPECT_NEAR(Centre(wheel).x, before.x, 1.f);
    VehicleSettings::SetSteerMethod(0);
}

TEST_F(DashboardTest, GearLeverSetsTheDirectionAndReportsOnlyReverseCrossings) {
    Scrollbar* bar = UiBuilder::AddScrollbar(root, "Gear", {1, 0.5f}, {-60, 0}, {60, 240}, true, 0.33f);
    auto* lever = bar->Owner().AddComponent<GearLever>();
    lever->target = bus;
    std::vector<float> reported;
    // The event is static and the listener writes to a local vector, so it has to be unsubscribed
    // before the test returns.
    GearLever::OnValueChanged.Subscribe(this, [&](float v) { reported.push_back(v); });

    // The low end is drive, the middle neutral and the top reverse; neutral leaves the direction
    // at 1. Moves between drive and neutral are not reported, which is why 0.5 at the start and 0
    // after neutral are missing from the list below. The last step sets 0.1 and is reported as 0,
    // the position it snaps to.
    struct Step {
        float value;
        int direction;
        bool neutral;
    } steps[] = {{0.5f, 1, true}, {1.f, -1, false}, {0.5f, 1, true},
                 {0.f, 1, false}, {1.f, -1, false}, {0.1f, 1, false}};
    for (const Step& s : steps) {
        bar->SetValue(s.value);
        EXPECT_EQ(bus->direction, s.direction) << s.value;
        EXPECT_EQ(bus->neutral, s.neutral) << s.value;
    }
    // Into R, out of R, into R, out of R: four flips of the HUD's icon.
    EXPECT_EQ(reported, (std::vector<float>{1.f, 0.5f, 1.f, 0.f}));

    // The gear key reverses the bus: the lever follows and reports it too.
    bus->direction = -1;
    // The direction was changed behind the lever's back, so it needs a frame to notice; SetValue
    // above acted at once without one.
    Frame();
    EXPECT_EQ(lever->Position(), GearLever::ePosition::Reverse);
    EXPECT_FLOAT_EQ(bar->Value(), 1.f);
    EXPECT_EQ(reported.size(), 5u);
    GearLever::OnValueChanged.Unsubscribe(this);
}

TEST_F(DashboardTest, NeedlesPointAtTheirValueOnTheDial) {
    auto* speedo = Widget<Speedometer>("Speed", {0.5f, 0.f}, {-200, 100});
    auto* tacho = Widget<Tachometer>("Rpm", {0.5f, 0.f}, {200, 100});
    speedo->target = tacho->target = bus;
    // Without smoothing the needle stands at its value after a single update, so the angles can be
    // compared directly.
    speedo->smoothing = tacho->smoothing = 0.f;
    bus->speed = 70.f; // half of 140
    bus->engineRPM = 3000.f;
    bus->aiMode = true;
    Frame();
    // The controller refreshes its read-outs in its physics step; set them
    // again in case a step ran.
    bus->speed = 70.f;
    bus->engineRPM = 3000.f;
    Frame(0);
    // The updates are called by hand so that the needles read the figures just written, before a
    // physics step can replace them.
    speedo->OnUpdate();
    tacho->OnUpdate();
    // 70 is the middle of a dial that runs to 140, and the middle is angle 0. The tachometer is
    // given the end of its scale, so 3000 rpm lands on maxAngle.
    EXPECT_NEAR(speedo->Angle(), 0.f, 0.01f);
    EXPECT_NEAR(tacho->Angle(), tacho->maxAngle, 0.01f);
    EXPECT_NEAR(speedo->GetComponent<AnchoredRect>()->LocalRotation(), 0.f, 0.01f);
    EXPECT_FLOAT_EQ(speedo->AngleFor(1000.f), speedo->maxAngle) << "pinned at the end of the dial";
    EXPECT_FLOAT_EQ(speedo->AngleFor(-5.f), speedo->minAngle);
    // NaN has to be caught explicitly, as comparisons with it are false and a plain clamp could
    // let it through to the rotation.
    EXPECT_FLOAT_EQ(speedo->AngleFor(std::nanf("")), speedo->minAngle);
}

} // namespace
