#pragma once
// An engine with input and UI and an empty scene, a screen of a chosen
// size, and fingers to press with.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 1280, int height = 720)
        : input(engine.AddSystem<engine::InputSystem>()), ui(engine.AddSystem<engine::UiSystem>()) {
        Resize(width, height);
        engine.Scenes().Register("Test", [](engine::SceneBuild&) {});
        engine.Scenes().Load("Test");
        canvas = engine::UiBuilder::AddCanvas("Canvas");
        root = &canvas->Owner();
    }

    void Resize(int width, int height) {
        input.SetScreenSize(width, height);
        ui.SetScreenSize(width, height);
    }
    void Frame() { engine.Frame(1.f / 60.f); }
    // Canvas units of the 1280x720 reference to screen pixels, for this screen.
    void Touch(int finger, engine::eTouchPhase phase, const engine::Vector2& screen) {
        input.InjectTouch(finger, phase, screen);
    }
    void Tap(int finger, const engine::Vector2& screen) {
        Touch(finger, engine::eTouchPhase::Began, screen);
        Frame();
        Touch(finger, engine::eTouchPhase::Ended, screen);
        Frame();
    }
    engine::Vector2 Centre(engine::SceneObject* o) {
        ui.Layout();
        return o->GetComponent<engine::AnchoredRect>()->ScreenRect().Center();
    }

    engine::Engine engine;
    engine::InputSystem& input;
    engine::UiSystem& ui;
    engine::Canvas* canvas = nullptr;
    engine::SceneObject* root = nullptr;
};

} // namespace uitest
