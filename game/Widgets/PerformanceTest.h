#pragma once
// Drives a performance test scene: the main camera hops between fixed
// stops, and the scene's buttons switch objects and scenes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class PerformanceTest : public engine::Component {
public:
    std::vector<engine::Vector3> camPos; // the camera's stops
    int camIndex = 0;
    // The scenes a test build holds, by number.
    std::vector<std::string> buildScenes;

    // The next stop, round and round.
    void SetCamera();
    // Scene number i in place of every loaded scene; a number without a scene is logged.
    void GotoScene(int i);
    void ToggleObject(engine::SceneObject* object);

    void OnCreate() override;
};
