#pragma once
// Pulses a widget's scale to draw the eye: it swells to `target`, shrinks
// back to normal, and again, until stopped.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ScalePingPong : public engine::Component {
public:
    // The pulse turns back once the scale is this close to its goal.
    static constexpr float TURN_DISTANCE = 0.1f;

    float target = 1.2f;
    float speed = 1.f; // share of the way per second
    bool isScaling = false;
    engine::Vector3 targetScale{1.f};
    engine::Vector3 normalScale{1.f};
    engine::Vector3 currentTargetScale{1.f};

    void StartPingPong();
    // Back to the normal scale at once.
    void StopPingPong();

    void OnCreate() override;
    void OnUpdate() override;
};
