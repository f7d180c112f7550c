#pragma once
// Keeps a sky camera turned the way another object (the main camera) looks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

class SkyCamManager : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;

    void OnUpdate() override;
};
