// A key works an on-screen button as a finger would: the click comes
// once, when the key goes down, and letting the key go lifts the button.

#include "game/Essentials/KeyboardInput.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/vehicle/DashboardButton.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyboardInputTest, TheKeyClicksOnceWhenItGoesDownAndLiftsTheButtonWhenItComesUp) {
    engine::Engine engine;
    engine::InputSystem& input = engine.AddSystem<engine::InputSystem>();
    engine.Scenes().Register("Keys", [](engine::SceneBuild&) {});
    engine.Scenes().Load("Keys");
    engine::SceneObject* object = engine::SceneObject::Create("Camera button");
    auto* button = object->AddComponent<engine::DashboardButton>();
    auto* keys = object->AddComponent<KeyboardInput>();
    keys->key = engine::eKey::C;
    EXPECT_EQ(keys->rccBtn.Get(), button) << "it finds the button on its own object";
    int clicks = 0;
    button->onClick.AddSceneListener([&] { ++clicks; });

    struct Step {
        engine::eKey key;
        bool down;
        bool pressed;
        int clicks;
    } steps[] = {
        {engine::eKey::C, true, true, 1},   // down: pressed and clicked
        {engine::eKey::T, true, true, 1},   // another key: nothing
        {engine::eKey::C, false, false, 1}, // up: lifted without a second click
        {engine::eKey::C, true, true, 2},   {engine::eKey::C, false, false, 2},
    };
    for (const Step& s : steps) {
        input.InjectKey(s.key, s.down);
        engine.Frame(1.f / 60.f);
        engine.Frame(1.f / 60.f); // held for a while: still one click
        EXPECT_EQ(button->pressed, s.pressed) << engine::KeyName(s.key) << (s.down ? " down" : " up");
        EXPECT_EQ(clicks, s.clicks) << engine::KeyName(s.key) << (s.down ? " down" : " up");
    }
}

} // namespace
