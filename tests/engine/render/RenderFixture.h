/*
 * Gives each test a small offscreen device, an engine with an empty scene and a renderer, and
 * takes them down afterwards. A test fills the scene through AddCamera, AddSun and AddBox, then
 * calls Render, which steps the engine and copies the device's pixels into frame. At, Brightness
 * and BrightCentre read that copy, so they show the last Render and not later changes to the
 * scene. Render and quality settings are static and outlive a test, which is why they are reset on
 * both sides of it.
 */
#pragma once
// A small offscreen frame with an engine and a renderer, and helpers to
// read its pixels. A failing test leaves its picture in the test output
// folder, named after the test.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rendertest {

// Channels as int, 0..255, so gtest prints them as numbers and differences may go below zero.
struct Rgb {
    int r, g, b;
};

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    void SetUp() override {
        engine::RenderSettings::Reset();
        engine::QualitySettings::Reset();
        // Flat, predictable lighting unless a test asks for more.
        engine::RenderSettings::ambientLight = engine::Color::Black();
        device = engine::GraphicsDevice::CreateOffscreen(WIDTH, HEIGHT, 0);
        // A fatal failure here leaves SetUp at once and gtest skips the test body, but TearDown
        // still runs. It then meets a null core and an empty frame.
        ASSERT_NE(device, nullptr) << engine::GraphicsDevice::LastError();
        core = std::make_unique<engine::Engine>();
        core->Scenes().Register("Test", [](engine::SceneBuild&) {});
        core->Scenes().Load("Test");
        renderer = &core->AddSystem<engine::Renderer>(*device);
    }

    void TearDown() override {
        if (HasFailure() && !frame.Empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            // Parameterised tests have slashes in their names, which a path would take for
            // folders: Axes/Placement becomes Axes_Placement.
            for (char& c : name)
                if (c == '/') c = '_';
            const auto path = testkit::OutputDir() / (name + ".png");
            frame.SavePng(path.string());
            std::printf("picture of the failed test: %s\n", path.string().c_str());
        }
        // The renderer was built with a reference to the device, so the engine goes first.
        core.reset();
        device.reset();
        engine::RenderSettings::Reset();
        engine::QualitySettings::Reset();
    }

    // A camera at `position` looking along +z unless turned.
    engine::Camera* AddCamera(const engine::Vector3& position, const engine::Vector3& euler = {0, 0, 0}) {
        auto* object = engine::SceneObject::Create("Camera");
        object->SetTag("MainCamera");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        auto* camera = object->AddComponent<engine::Camera>();
        // With a black clear, brightness in the picture comes from what was drawn. The sky tests
        // change the flag afterwards.
        camera->clearFlags = engine::eCameraClear::SolidColor;
        camera->backgroundColor = engine::Color::Black();
        return camera;
    }

    engine::Light* AddSun(const engine::Vector3& euler, float intensity = 1.f) {
        auto* object = engine::SceneObject::Create("Sun");
        object->GetTransform().SetEulerAngles(euler);
        auto* light = object->AddComponent<engine::Light>();
        light->type = engine::eLightType::Directional;
        light->intensity = intensity;
        return light;
    }

    engine::MeshRenderer* AddBox(const engine::Vector3& position, const engine::Color& color,
                                 const engine::Vector3& size = {1, 1, 1}, const char* shader = "Lit") {
        auto* object = engine::SceneObject::Create("Box");
        object->GetTransform().SetPosition(position);
        // This local hides the fixture's member of the same name, which is the engine system and
        // not a box's component.
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(engine::Primitives::Box(size));
        auto material = engine::Material::Create(shader);
        material->SetColor(color);
        renderer->SetMaterial(material);
        return renderer;
    }

    // Runs frames and keeps the last picture.
    const engine::Image& Render(int frames = 1) {
        // A fixed step keeps the simulated time independent of how fast the machine draws.
        core->RunFrames(frames, 1.f / 60.f);
        frame = device->ReadPixels();
        return frame;
    }

    Rgb At(int x, int y) const {
        const auto c = frame.At(x, y);
        return {c.r, c.g, c.b};
    }
    // Mean brightness of a block around (x, y), 0..255.
    double Brightness(int x, int y, int half = 2) const {
        // The default half of 2 averages 5 by 5 = 25 pixels. The block is not clipped to the
        // picture.
        double sum = 0;
        int n = 0;
        for (int j = y - half; j <= y + half; ++j)
            for (int i = x - half; i <= x + half; ++i) {
                const auto c = frame.At(i, j);
                sum += (c.r + c.g + c.b) / 3.0;
                ++n;
            }
        return sum / n;
    }
    // Centre of the pixels brighter than `threshold` (-1, -1 when none).
    std::pair<double, double> BrightCentre(int threshold = 40) const {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) {
                const auto c = frame.At(x, y);
                // The division is on integers: at threshold 40 a channel sum of 122 gives 40 and
                // is left out, while 123 gives 41 and counts.
                if ((c.r + c.g + c.b) / 3 > threshold) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        if (n == 0) return {-1, -1};
        return {sx / n, sy / n};
    }

    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::Engine> core;
    // Not owned: it points at the system inside core and is valid only while core lives.
    engine::Renderer* renderer = nullptr;
    engine::Image frame;
};

} // namespace rendertest
