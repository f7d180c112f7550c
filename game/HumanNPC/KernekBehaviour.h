#pragma once
// The bus's conductor (kernek): he rides in the stairwell, steps down to
// the kerb along the bus's door path when the door opens and climbs back
// in when it closes. Each door event restarts his walk from its first node,
// wherever he stands, so closing the door half-way sends him straight back.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class NPCAnimation;
class PassengerWaypoint;

class KernekBehaviour : public engine::Component {
public:
    static constexpr int WALK_ANIMATION = 1;
    static constexpr int DOWN_ANIMATION = 3;   // at the foot of the steps
    static constexpr int INSIDE_ANIMATION = 4; // back in the stairwell
    static constexpr float ARRIVED = 0.1f;     // metres

    engine::Ref<NPCAnimation> anim;
    engine::Ref<PassengerWaypoint> targetWaypoint;
    engine::Ref<PassengerWaypoint> stairWaypoint; // first node stepping down (then Prev to the kerb)
    engine::Ref<PassengerWaypoint> doorWaypoint;  // first node climbing in (then Next inside)
    float speed = 2.f;                            // m/s
    bool canMove = false;
    bool isDown = false;
    engine::Vector3 targetRotation{0.f};

    KernekBehaviour();

    void SetKernekTurun(); // the door opened: down to the kerb
    void SetKernekNaik();  // the door closed: back in
    void StopMoving();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void SetOff(PassengerWaypoint* first, bool down);
    void Arrive();
};
