#pragma once
// Spins a visual wheel of a kinematic mover by its speed: `rotation`
// degrees per frame for each unit of the mover's speed, while it may move.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class SimpleAI;

class AIWheel : public engine::Component {
public:
    engine::Ref<SimpleAI> ai;
    engine::Vector3 rotation{0.f};

    void OnCreate() override;
    void OnUpdate() override;
};
