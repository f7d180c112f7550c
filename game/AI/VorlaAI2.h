#pragma once
// The simplest mover: every physics step it turns toward one fixed
// waypoint, by a step that grows with how far off to the side the waypoint
// lies, and moves forward at a constant speed. For a vehicle crossing a
// scene on a set line (a train of carts, a car behind a gate).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Waypoint;

class VorlaAI2 : public engine::Component {
public:
    engine::Ref<Waypoint> wp;
    float maxSteerAngle = 45.f; // degrees, the scale of the turning step
    float speed = 2.f;          // metres a second
    float newsteer = 0.f;       // degrees, the current step's scale (signed)

    void OnFixedUpdate() override;
};
