/*
 * While isScaling is set, moves the scale a share of the way to currentTargetScale each frame and
 * swaps that goal between the swollen and the normal size.
 */
#include "game/Widgets/ScalePingPong.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

void ScalePingPong::OnCreate() {
    RegisterOperation("StartPingPong", &ScalePingPong::StartPingPong);
    RegisterOperation("StopPingPong", &ScalePingPong::StopPingPong);
}

void ScalePingPong::StartPingPong() {
    isScaling = true;
    targetScale = currentTargetScale = engine::Vector3(target);
}

void ScalePingPong::StopPingPong() {
    isScaling = false;
    GetTransform().SetLocalScale(normalScale);
}

void ScalePingPong::OnUpdate() {
    if (!isScaling) return;
    engine::Transform& t = GetTransform();
    const float f = engine::Math::Clamp01(engine::Time::DeltaTime() * speed);
    const engine::Vector3 scale = t.LocalScale() + (currentTargetScale - t.LocalScale()) * f;
    t.SetLocalScale(scale);
    // The distance spans all three axes: for an even scale and a target of 1.2, each axis has to
    // come within about 0.058, so the swelling turns back near 1.14.
    if (glm::length(scale - currentTargetScale) < TURN_DISTANCE)
        currentTargetScale = currentTargetScale.x != targetScale.x ? targetScale : normalScale;
}
