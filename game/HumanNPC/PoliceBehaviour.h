#pragma once
// The police officer of a ticket, who walks up to the driver's window. He
// belongs to the bus's ticket props, which the hub shows for a ticket:
// each showing starts his walk again from where the props put him, at most
// `speed` metres a frame, and he stands once within 0.1 m of the window.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class NPCAnimation;
class Waypoint;

class PoliceBehaviour : public engine::Component {
public:
    static constexpr int STAND_ANIMATION = 0;
    static constexpr int WALK_ANIMATION = 1;
    static constexpr float ARRIVED = 0.1f; // metres

    engine::Ref<NPCAnimation> anim;
    engine::Ref<Waypoint> target; // the bus's driver-window waypoint
    float speed = 2.f;            // metres a frame, whatever the frame's length
    bool canMove = false;
    engine::Vector3 targetRotation{0.f}; // the point he faces

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Vector3 startPosition_{0.f};
    engine::Quaternion startRotation_{1.f, 0.f, 0.f, 0.f};
};
