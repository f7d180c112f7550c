/*
 * Runs the UI demo scene on a real offscreen device and checks it from two sides: which widgets it
 * holds, and whether a touch gets through to one of them. The fixture sets up the device, the
 * engine with its renderer, input and UI, and then the scene, and runs a few frames so that both
 * tests start from a scene already laid out and drawn. A touch is injected into the input system,
 * taken up in the next frame, and its effect read from the sprite of the door button's icon.
 */
#include "content/demos/UiDemoScene.h"
#include "content/ui/IconAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class UiDemo : public ::testing::Test {
protected:
    void SetUp() override {
        device = engine::GraphicsDevice::CreateOffscreen(1280, 720);
        // Fatal on purpose: when SetUp fails this way, gtest skips the test body, which uses the
        // scene without checking it.
        ASSERT_NE(device, nullptr) << engine::GraphicsDevice::LastError();
        core = std::make_unique<engine::Engine>();
        core->AddSystem<engine::Renderer>(*device);
        input = &core->AddSystem<engine::InputSystem>();
        // The same size as the device, so that positions taken from screen rectangles can be
        // injected as touches unchanged.
        input->SetScreenSize(1280, 720);
        ui = &core->AddSystem<engine::UiSystem>();
        content::RegisterUiDemoScene();
        scene = core->Scenes().Load(content::UI_DEMO_SCENE);
        ASSERT_NE(scene, nullptr);
        Frames(3);
    }
    void TearDown() override {
        // The engine goes first, because its renderer was given the device by reference.
        core.reset();
        device.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            core->Frame(1.f / 60.f);
            device->Present();
        }
    }
    template <class T> std::size_t Count() const { return scene->FindComponents<T>(true).size(); }

    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::Engine> core;
    engine::InputSystem* input = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::Scene* scene = nullptr;
};

// Lower bounds leave the demo free to grow, while the exact counts hold for widgets it should show
// just once.
TEST_F(UiDemo, ShowsEveryWidget) {
    EXPECT_GE(Count<engine::Button>(), 10u);
    EXPECT_GE(Count<engine::Toggle>(), 6u);
    EXPECT_EQ(Count<engine::ToggleGroup>(), 1u);
    EXPECT_EQ(Count<engine::Slider>(), 1u);
    EXPECT_GE(Count<engine::Scrollbar>(), 2u);
    EXPECT_EQ(Count<engine::ScrollList>(), 1u);
    EXPECT_EQ(Count<engine::TextInput>(), 1u);
    EXPECT_GE(Count<engine::OpacityGroup>(), 1u);
    EXPECT_GE(Count<engine::PointerEvents>(), 3u);
    int radial = 0, horizontal = 0, vertical = 0, sliced = 0;
    for (auto* image : scene->FindComponents<engine::UiImage>(true)) {
        if (image->type == engine::UiImage::eType::Sliced) ++sliced;
        // The fill method is counted only for images that are really filled; on others it may be
        // set without showing. Sliced images are counted before this line, which would otherwise
        // pass them over.
        if (image->type != engine::UiImage::eType::Filled) continue;
        if (image->fillMethod == engine::UiImage::eFillMethod::Radial360) ++radial;
        if (image->fillMethod == engine::UiImage::eFillMethod::Horizontal) ++horizontal;
        if (image->fillMethod == engine::UiImage::eFillMethod::Vertical) ++vertical;
    }
    EXPECT_GE(radial, 1);
    EXPECT_GE(horizontal, 1);
    EXPECT_GE(vertical, 1);
    EXPECT_GE(sliced, 5);
    // One label with colour markup is enough.
    bool markup = false;
    for (auto* label : scene->FindComponents<engine::TextLabel>(true))
        markup = markup || label->text.find("<color=") != std::string::npos;
    EXPECT_TRUE(markup);
    // One atlas, one font page, a few clip changes: a handful of draw batches.
    EXPECT_LT(ui->LastStats().batches, 60);

    // Kept for looking at; no check depends on the picture's content.
    const engine::Image frame = device->ReadPixels();
    frame.SavePngRgb((testkit::OutputDir() / "ui-demo.png").string());
}

TEST_F(UiDemo, TheDoorButtonSwitchesItsPicture) {
    engine::SceneObject* door = scene->Find("HUD Canvas/HUD/door_open");
    ASSERT_NE(door, nullptr);
    auto* icon = door->FindChild("Icon")->GetComponent<engine::UiImage>();
    // Pins the picture before the touch, so that the check at the end proves a change and not
    // merely a state.
    ASSERT_EQ(icon->sprite, content::IconAtlas::Get().Icon(content::eIcon::DoorOpen));
    const engine::Vector2 at = door->GetComponent<engine::AnchoredRect>()->ScreenRect().Center();
    // Press and release happen at the same point with a frame between them, so that the UI sees
    // two separate phases that together make a tap.
    input->InjectTouch(0, engine::eTouchPhase::Began, at);
    Frames(1);
    input->InjectTouch(0, engine::eTouchPhase::Ended, at);
    Frames(1);
    EXPECT_EQ(icon->sprite, content::IconAtlas::Get().Icon(content::eIcon::DoorClosed));
}

} // namespace
