#pragma once
// A dummy wheel (a tag axle's) that follows a real wheel's spring travel
// and rolling, but not its steering.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

class CopyWheel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> wheel;
    engine::Quaternion targetRot{1.f, 0.f, 0.f, 0.f};
    engine::Vector3 rotEuler{0.f};

    void OnUpdate() override;
};
