/*
 * Draws small UI scenes into an offscreen 640x180 device and judges them by counting coloured
 * pixels or sampling single ones. The fixture sets up the device, engine, scene, systems, camera
 * and canvas in that order; a test then adds widgets under root, calls Render and looks at frame.
 * A widget can be changed and rendered again within a test, since Render replaces the earlier
 * picture. After a failure the last frame is saved as a PNG before the engine and then the device
 * are released.
 */
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Color;
using engine::Vector2;

// The UI drawn over a black frame, offscreen; a failing test leaves its picture.
class UiPicture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 180;

    void SetUp() override {
        device = engine::GraphicsDevice::CreateOffscreen(WIDTH, HEIGHT, 0);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // device. The renderer below takes the device by reference and would have nothing to bind
        // to.
        ASSERT_NE(device, nullptr) << engine::GraphicsDevice::LastError();
        core = std::make_unique<engine::Engine>();
        core->Scenes().Register("Test", [](engine::SceneBuild&) {});
        core->Scenes().Load("Test");
        core->AddSystem<engine::Renderer>(*device);
        core->AddSystem<engine::InputSystem>();
        core->AddSystem<engine::UiSystem>();
        auto* cameraObject = engine::SceneObject::Create("Camera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->clearFlags = engine::eCameraClear::SolidColor;
        // Black makes an unpainted pixel read 0 in its colour channels, which the checks for
        // exactly 0 below depend on.
        camera->backgroundColor = Color::Black();
        // A reference as tall as the frame: one canvas unit is one pixel.
        canvas = engine::UiBuilder::AddCanvas("Canvas");
        canvas->referenceResolution = Vector2(WIDTH, HEIGHT);
        root = &canvas->Owner();
    }

    void TearDown() override {
        // The frame is still empty when SetUp failed or a test gave up before its first Render,
        // and then there is no picture to save.
        if (HasFailure() && !frame.Empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const auto path = testkit::OutputDir() / (std::string("UiPicture.") + info->name() + ".png");
            frame.SavePng(path.string());
            std::printf("picture of the failed test: %s\n", path.string().c_str());
        }
        // The renderer inside the engine was handed a reference to the device, so the engine has
        // to go first. Both resets also work on null after a failed SetUp.
        core.reset();
        device.reset();
    }

    // Runs one step of 1/60 s and then copies the pixels, so a change to a widget shows up in
    // frame after the next call.
    void Render() {
        core->Frame(1.f / 60.f);
        frame = device->ReadPixels();
    }

    // Declared before core: members are destroyed in reverse order, which keeps the device alive
    // longer than the engine here too.
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::Engine> core;
    engine::Canvas* canvas = nullptr;
    engine::SceneObject* root = nullptr;
    engine::Image frame;
};

TEST_F(UiPicture, ColourMarkupPaintsTheMarkedNumberInItsColour) {
    engine::TextLabel* label = engine::UiBuilder::AddLabel(root, "message", {0, 0.5f}, {20, 0}, {600, 120},
                                                           "UANG ANDA KURANG <color=red>700</color>", 44,
                                                           Color::White(), engine::eTextAnchor::MiddleLeft);
    ASSERT_NE(engine::Font::Default(), nullptr) << "the default font is missing";
    Render();
    int whiteCount = 0, redCount = 0;
    // The start values lie outside the picture, so the first matching pixel replaces them. With no
    // red at all the span would be -1 - 640 = -641 and pass the width check; the count check is
    // what catches that case.
    int whiteRight = -1, redLeft = WIDTH, redRight = -1;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const engine::Color32 c = frame.At(x, y);
            // Blended edge pixels, such as a grey of 128, fall into neither class, so the counts
            // and the left and right limits rest on solidly painted pixels.
            if (c.r > 200 && c.g > 200 && c.b > 200) {
                ++whiteCount;
                whiteRight = std::max(whiteRight, x);
            } else if (c.r > 200 && c.g < 60 && c.b < 60) {
                ++redCount;
                redLeft = std::min(redLeft, x);
                redRight = std::max(redRight, x);
            }
        }
    }
    EXPECT_GT(whiteCount, 500) << "the words are white";
    EXPECT_GT(redCount, 150) << "the number is red";
    EXPECT_GT(redLeft, whiteRight) << "only the number, which comes last, is red";
    // 120 pixels leave 40 for a digit at font size 44, so colour spilling over onto the words
    // before the number would go past it.
    EXPECT_LT(redRight - redLeft, 120) << "three digits' width of red, no more";

    // Without markup the same text is all in the label's colour.
    label->richText = false;
    // White text has as much green as red, so any pixel with strong red and weak green would be
    // colour left over from the markup.
    label->text = "700";
    Render();
    int red = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (frame.At(x, y).r > 200 && frame.At(x, y).g < 60) ++red;
    EXPECT_EQ(red, 0);
}

TEST_F(UiPicture, AnchoredImagesLandWhereTheirAnchorsSay) {
    // Bottom left red, top right green, a half-filled blue gauge in the middle.
    engine::UiBuilder::AddImage(root, "bl", {0, 0}, {10, 10}, {40, 30}, engine::UiSprites::White(),
                                Color(1, 0, 0, 1));
    engine::UiBuilder::AddImage(root, "tr", {1, 1}, {-10, -10}, {40, 30}, engine::UiSprites::White(),
                                Color(0, 1, 0, 1));
    // Centred and 200 wide, the gauge spans x 220 to 420. Filled halfway from the left it ends at
    // 320, so the samples at 270 and 370 fall in the middle of each half.
    auto* gauge = engine::UiBuilder::AddImage(root, "gauge", {0.5f, 0.5f}, {0, 0}, {200, 40},
                                              engine::UiSprites::White(), Color(0, 0, 1, 1));
    gauge->type = engine::UiImage::eType::Filled;
    gauge->fillAmount = 0.5f;
    Render();
    // The picture's first row is its top.
    EXPECT_GT(frame.At(30, HEIGHT - 25).r, 250);
    // The red image spans 10 to 50 across and 10 to 40 up from the bottom, so a point 5 in from
    // both edges lies in the gap.
    EXPECT_EQ(frame.At(5, HEIGHT - 5).r, 0) << "the offset keeps it off the corner";
    // The green image spans x 590 to 630 and rows 10 to 40, which puts this sample at its centre.
    EXPECT_GT(frame.At(WIDTH - 30, 25).g, 250);
    EXPECT_GT(frame.At(WIDTH / 2 - 50, HEIGHT / 2).b, 250) << "the filled half";
    EXPECT_EQ(frame.At(WIDTH / 2 + 50, HEIGHT / 2).b, 0) << "the empty half";
}

TEST_F(UiPicture, ClippedListContentStaysInsideItsViewport) {
    auto* list = engine::UiBuilder::AddScrollList(root, "list", {0.5f, 0.5f}, {0, 0}, {200, 100});
    // The rows go under the list's content rather than the list itself. Six rows of 40 come to
    // 240, more than the viewport's height of 100, and their width of 400 is twice the viewport's.
    for (int i = 0; i < 6; ++i)
        engine::UiBuilder::AddImage(&list->content->Owner(), "row", {0, 1}, {0, 0}, {400, 40},
                                    engine::UiSprites::White(), Color(1, 1, 1, 1));
    Render();
    EXPECT_GT(frame.At(WIDTH / 2, HEIGHT / 2 - 30).r, 250) << "inside the viewport";
    // The viewport spans x 220 to 420 and rows 40 to 140. A row starting at 220 would reach 620 if
    // it were not cut, so x 470 shows whether the side clips; row 160 does the same for the
    // bottom.
    EXPECT_EQ(frame.At(WIDTH / 2 + 150, HEIGHT / 2).r, 0)
        << "the rows are wider than the viewport but clipped";
    EXPECT_EQ(frame.At(WIDTH / 2, HEIGHT / 2 + 70).r, 0) << "later rows hang below it, clipped";
}

} // namespace
