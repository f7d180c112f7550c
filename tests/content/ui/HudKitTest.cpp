// The HUD kit's promises to the screens built with it: whatever is only for
// looks lets a finger through to the control beneath, every control takes
// the finger itself, and pedals sit with their middles where the control
// layouts put them.

#include "content/ui/HudKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/GasPedal.h"
#include "engine/vehicle/Speedometer.h"
#include "engine/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using content::eIcon;
using content::ePanel;
using content::HudKit;
using engine::SceneObject;
using engine::Vector2;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
// Half of WIDTH by HEIGHT, so it must change with them. A piece anchored at (0.5, 0.5) with no
// offset has its middle here.
const Vector2 MIDDLE(640, 360);

class HudKitTest : public ::testing::Test {
protected:
    // Input and UI get the same screen size, so an injected touch and a laid-out rect speak of the
    // same pixels. The "Hud" scene builds nothing itself, so each load gives a blank scene and a
    // test has to add its own canvas.
    HudKitTest() {
        input = &engine.AddSystem<engine::InputSystem>();
        ui = &engine.AddSystem<engine::UiSystem>();
        input->SetScreenSize(WIDTH, HEIGHT);
        ui->SetScreenSize(WIDTH, HEIGHT);
        engine.Scenes().Register("Hud", [](engine::SceneBuild&) {});
        engine.Scenes().Load("Hud");
        root = &engine::UiBuilder::AddCanvas("Canvas")->Owner();
    }
    // A finger held down at `at` over a frame.
    void Touch(const Vector2& at) {
        // The touch is injected before the frame so that this frame handles it. The finger stays
        // down afterwards, until the test injects Ended for the same finger 0.
        input->InjectTouch(0, engine::eTouchPhase::Began, at);
        engine.Frame(1.f / 60.f);
    }
    // A control in the middle of the screen for a piece to cover.
    engine::DashboardButton* Beneath() {
        // At 200 a side it lies wholly under the 300 x 300 covers, so a touch in the middle can
        // only reach it through the cover.
        return engine::UiBuilder::AddImage(root, "Beneath", {0.5f, 0.5f}, {0, 0}, {200, 200})
            ->Owner()
            .AddComponent<engine::DashboardButton>();
    }

    engine::Engine engine;
    engine::InputSystem* input = nullptr;
    engine::UiSystem* ui = nullptr;
    // Belongs to the scene that is loaded now. A test that loads "Hud" again must point this at
    // the new canvas before it builds anything.
    SceneObject* root = nullptr;
};

struct Cover {
    const char* what;
    std::function<void(SceneObject* parent)> build; // 300 x 300 over the middle of the screen
};

TEST_F(HudKitTest, WhatIsOnlyForLooksLetsTheFingerThrough) {
    // The builders below capture these by reference, which holds because they run only within this
    // test.
    const Vector2 anchor(0.5f, 0.5f), at(0, 0), size(300, 300);
    const Cover covers[] = {
        {"decoration",
         [&](SceneObject* p) { HudKit::Decor(p, "Decor", anchor, at, size, engine::UiSprites::White()); }},
        {"atlas decoration",
         [&](SceneObject* p) { HudKit::Decor(p, "Pill", anchor, at, size, ePanel::Pill); }},
        {"icon", [&](SceneObject* p) { HudKit::Icon(p, "Icon", eIcon::Coin, anchor, at, 300); }},
        {"label",
         [&](SceneObject* p) { HudKit::Label(p, "Label", anchor, at, size, "WWWWWWWW", {.fontSize = 90}); }},
        {"panel", [&](SceneObject* p) { HudKit::Panel(p, "Panel", anchor, at, size); }},
        {"gauge",
         [&](SceneObject* p) { HudKit::Gauge(p, "Gauge", anchor, at, size, engine::Color::White()); }},
        {"dial",
         [&](SceneObject* p) {
             HudKit::Dial<engine::Speedometer>(p, "Dial", anchor, at, 300, "km/h", nullptr);
         }},
    };
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.what);
        // A fresh scene each turn keeps the cover of the turn before from lying over this turn's
        // control.
        engine::Scene* scene = engine.Scenes().Load("Hud");
        ASSERT_NE(scene, nullptr);
        root = &engine::UiBuilder::AddCanvas("Canvas")->Owner();
        engine::DashboardButton* control = Beneath();
        c.build(root); // built later, so drawn and hit on top
        engine.Frame(1.f / 60.f);
        Touch(MIDDLE);
        // Read while the finger is still down. A cover that took the touch for itself would leave
        // the control unpressed.
        EXPECT_TRUE(control->pressed) << c.what << " took the finger meant for the control beneath";
        // Lifting the finger lets the next turn begin a new touch with the same finger 0.
        input->InjectTouch(0, engine::eTouchPhase::Ended, MIDDLE);
        engine.Frame(1.f / 60.f);
    }
}

struct Control {
    const char* what;
    // Returns the base type so that one list can hold plain buttons and the pedal alike.
    std::function<engine::DashboardButton*(SceneObject* parent)> build; // centred on the screen
};

// Built on the first call and shared by the tests that go through every control. The anchor is
// static too, which is why the builders can use it without capturing it.
const std::vector<Control>& Controls() {
    static const Vector2 anchor(0.5f, 0.5f);
    static const std::vector<Control> controls = {
        {"round control",
         [](SceneObject* p) {
             return HudKit::RoundControl<engine::DashboardButton>(p, "Round", anchor, {0, 0}, 120,
                                                                  eIcon::Horn, engine::Color::White());
         }},
        {"icon button with a label",
         [](SceneObject* p) {
             return HudKit::IconButton<engine::DashboardButton>(
                 p, "Button", anchor, {0, 0}, {160, 110}, eIcon::Camera, "CAMERA", engine::Color::White());
         }},
        {"pedal",
         [](SceneObject* p) {
             return HudKit::Pedal<engine::GasPedal>(p, "Gas", anchor, {0, 0}, {130, 250}, eIcon::GasPedal,
                                                    "GAS", engine::Color::White());
         }},
    };
    return controls;
}

TEST_F(HudKitTest, EveryControlTakesTheFingerOverItsPicture) {
    for (const Control& c : Controls()) {
        SCOPED_TRACE(c.what);
        engine.Scenes().Load("Hud");
        root = &engine::UiBuilder::AddCanvas("Canvas")->Owner();
        engine::DashboardButton* control = c.build(root);
        engine.Frame(1.f / 60.f);
        // On the picture in its middle, and on its own face off the picture.
        for (const Vector2& at : {MIDDLE, MIDDLE + Vector2(0, -40)}) {
            // The second point is (640, 320). Even the lowest control, the icon button at 110
            // high, reaches 55 from its middle, so 40 off is still on its face.
            Touch(at);
            EXPECT_TRUE(control->pressed) << c.what << " at " << at.x << ", " << at.y;
            input->InjectTouch(0, engine::eTouchPhase::Ended, at);
            engine.Frame(1.f / 60.f);
            // The release has to show before the next point is tried, or a press left over from
            // the first point would pass for one at the second.
            EXPECT_FALSE(control->pressed) << c.what;
        }
    }
}

// The HUD hides the door button until a stop offers the door and moves the
// pedals between the two layouts: nothing of a control may stay behind.
TEST_F(HudKitTest, AControlHoldsEverythingItDraws) {
    for (const Control& c : Controls()) {
        engine.Scenes().Load("Hud");
        root = &engine::UiBuilder::AddCanvas("Canvas")->Owner();
        engine::DashboardButton* control = c.build(root);
        const auto drawn = root->GetComponentsInChildren<engine::Graphic>(true);
        const auto held = control->Owner().GetComponentsInChildren<engine::Graphic>(true);
        // With a single graphic the comparison below would prove little: there has to be at least
        // one more piece that could have been left outside.
        EXPECT_GT(held.size(), 1u) << c.what;
        // What the control holds is part of what the canvas holds, so equal counts mean that
        // nothing was drawn beside it. Hiding or moving the control's object then takes all of it
        // along.
        EXPECT_EQ(held.size(), drawn.size()) << c.what << " left something outside its own object";
    }
}

// The anchor is a fraction of the screen, the position an offset in pixels from that point, and
// the centre the expected screen pixel. With anchor (1, 0) and x = -123 the middle belongs at 1280
// - 123 = 1157.
struct PedalPlace {
    Vector2 anchor, position, centre;
};

TEST_F(HudKitTest, APedalsMiddleIsWhereTheLayoutPutsIt) {
    // The normal and the mirrored control layouts of the driving HUD.
    const PedalPlace places[] = {
        {{0, 0}, {343.f, 186.4f}, {343.f, 186.4f}},
        {{0, 0}, {123.f, 158.1f}, {123.f, 158.1f}},
        {{1, 0}, {-123.f, 186.4f}, {WIDTH - 123.f, 186.4f}},
        {{1, 0}, {-343.f, 158.1f}, {WIDTH - 343.f, 158.1f}},
    };
    // The pedals pile up on one canvas, which does no harm because each is measured by its own
    // rect and no touch is sent.
    for (const PedalPlace& p : places) {
        auto* pedal = HudKit::Pedal<engine::GasPedal>(root, "Gas", p.anchor, p.position, {130, 250},
                                                      eIcon::GasPedal, "GAS", engine::Color::White());
        // No frame runs in this test, so the layout is asked for directly before the rect is read.
        ui->Layout();
        const Vector2 centre = pedal->GetComponent<engine::AnchoredRect>()->ScreenRect().Center();
        EXPECT_NEAR(centre.x, p.centre.x, 0.01f) << p.position.x;
        EXPECT_NEAR(centre.y, p.centre.y, 0.01f) << p.position.y;
    }
}

TEST_F(HudKitTest, APedalsPictureSinksInWhileHeldAndComesBackWhenLetGo) {
    auto* pedal = HudKit::Pedal<engine::GasPedal>(root, "Gas", {0.5f, 0.5f}, {0, 0}, {130, 250},
                                                  eIcon::GasPedal, "GAS", engine::Color::White());
    ASSERT_TRUE(pedal->pressPicture);
    engine::Graphic* picture = pedal->pressPicture.Get();
    ui->Layout();
    // Kept as copies, because the picture's rect changes with every press and has to be compared
    // with how it stood at first.
    const engine::Rect rest = picture->GetRect()->ScreenRect();
    const engine::Rect plate = pedal->GetComponent<engine::AnchoredRect>()->ScreenRect();
    // By a finger, and (as the keyboard does) by code; twice, to see it come back each time.
    struct Hold {
        const char* what;
        std::function<void(bool down)> hold;
    } holds[] = {
        {"finger",
         [&](bool down) {
             // Goes the whole way from the input system through a frame to the pedal, where the
             // other way calls the pedal directly.
             input->InjectTouch(0, down ? engine::eTouchPhase::Began : engine::eTouchPhase::Ended, MIDDLE);
             engine.Frame(1.f / 60.f);
         }},
        {"code", [&](bool down) { down ? pedal->Press() : pedal->Release(); }},
    };
    // The second round would show a drift, such as a press that starts from the sunken picture
    // instead of its resting place.
    for (int round = 0; round < 2; ++round) {
        for (const Hold& h : holds) {
            SCOPED_TRACE(h.what);
            h.hold(true);
            // Holding by code runs no frame, so without this the rect would still be the old one.
            ui->Layout();
            const engine::Rect pressed = picture->GetRect()->ScreenRect();
            // Screen y grows upwards, so a smaller y is further down. The picture must move by
            // more than 4 pixels, enough to be seen.
            EXPECT_LT(pressed.Center().y, rest.Center().y - 4.f) << "pushed down";
            EXPECT_LT(pressed.size.y, rest.size.y) << "and in";
            EXPECT_LT(picture->Tint().r, 1.f) << "and darker";
            // Both rects are upright, so two opposite corners inside the plate put the whole
            // picture inside it.
            EXPECT_TRUE(plate.Contains(pressed.min) && plate.Contains(pressed.Max())) << "still on its plate";
            h.hold(false);
            ui->Layout();
            const engine::Rect back = picture->GetRect()->ScreenRect();
            EXPECT_NEAR(back.min.x, rest.min.x, 0.01f);
            EXPECT_NEAR(back.min.y, rest.min.y, 0.01f);
            EXPECT_NEAR(back.size.y, rest.size.y, 0.01f);
            EXPECT_FLOAT_EQ(picture->Tint().r, 1.f);
        }
    }
    // Hidden while held, it lets go and its picture comes back too.
    pedal->Press();
    // Release is not called here: switching the object off has to end the press by itself, or the
    // pedal would come back with its picture still sunken.
    pedal->Owner().SetActive(false);
    pedal->Owner().SetActive(true);
    ui->Layout();
    EXPECT_NEAR(picture->GetRect()->ScreenRect().min.y, rest.min.y, 0.01f);
}

} // namespace
