#pragma once
// A light mover of the traffic (motorcycles, carts): it sets its own
// position and rotation instead of driving wheel physics. Every frame it
// looks ahead with four rays, slows quickly when something is there and
// speeds up slowly when the way is clear, turns toward its waypoint at a
// limited rate and moves on. The player's bus knocking into it stops it
// for good; it goes back to the pool RECYCLE_AFTER seconds after each
// enabling unless a scene event cancels that, or at the end of its path.
//
// It never counts against the traffic budget: the registry hands out only
// wheel cars under it, and its recycling gives back no place it never took.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Waypoint;

class SimpleAI : public engine::Component {
public:
    static constexpr float RECYCLE_AFTER = 20.f;

    engine::Ref<Waypoint> waypoint;
    float speed = 0.f; // the vehicle moves speed x 0.5 metres a second
    float maxSpeed = 25.f;
    float angularSpeed = 8.f; // degrees a second; each reached waypoint sets its own
    float waypointArriveDistance = 5.f;
    engine::Vector3 targetPos{0.f};
    engine::Quaternion targetRot{1, 0, 0, 0};
    bool canMove = true;
    bool isDamage = false;
    engine::LayerMask obstacleLayer = engine::Layers::ALL;
    int wideRayLength = 5;  // metres, +-25 degrees
    int tightRayLength = 8; // metres, +-7 degrees

    SimpleAI();
    void StartRecycle(float d);
    void CancelRecycle();
    void Recycling();

    void OnEnable() override;
    void OnLateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Sense(float dt);
    void Move(float dt);
};
