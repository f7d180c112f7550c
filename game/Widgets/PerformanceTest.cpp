/*
 * Gives a test scene its actions: stepping the camera through its stops, loading a scene by number
 * and flipping an object's active state. The first two are also registered by name.
 */
#include "game/Widgets/PerformanceTest.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

void PerformanceTest::OnCreate() {
    RegisterOperation("SetCamera", &PerformanceTest::SetCamera);
    RegisterOperation("GotoScene", &PerformanceTest::GotoScene);
}

void PerformanceTest::SetCamera() {
    // Without stops the modulo below would divide by zero.
    if (camPos.empty()) return;
    const int stops = static_cast<int>(camPos.size());
    // The second modulo brings a negative index back in range: with 3 stops, 2 goes on to 0, and
    // -5 gives (-1 + 3) % 3 = 2.
    camIndex = ((camIndex + 1) % stops + stops) % stops;
    if (engine::Camera* camera = engine::Camera::Main())
        camera->GetTransform().SetPosition(camPos[static_cast<std::size_t>(camIndex)]);
}

void PerformanceTest::GotoScene(int i) {
    if (i < 0 || i >= static_cast<int>(buildScenes.size())) {
        engine::Log::Warning("no scene number ", i, " in the test build");
        return;
    }
    engine::Engine::Current().Scenes().Load(buildScenes[static_cast<std::size_t>(i)]);
}

void PerformanceTest::ToggleObject(engine::SceneObject* object) {
    if (object) object->SetActive(!object->ActiveSelf());
}
