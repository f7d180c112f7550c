#pragma once
// Steps every enabled animator in the animation phase of the frame, with
// game time (or real time for animators that ask for it).

#include "engine/core/EngineSystem.h"

namespace engine {

class AnimationSystem : public EngineSystem {
public:
    void OnAnimate(float dt) override;
};

} // namespace engine
