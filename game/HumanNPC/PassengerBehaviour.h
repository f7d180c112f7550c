#pragma once
// A pooled passenger, so far as the bus deals with it: taking a seat (at the
// end of the boarding path, or at once when a drive is resumed), getting
// off at a terminal, and going back to the pool. Walking to the bus and
// along its paths comes with the bus stops.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PassengerWaypoint;

class PassengerBehaviour : public engine::Component {
public:
    engine::Ref<PassengerWaypoint> target;
    bool isWalk = false;
    bool isDrop = false;
    float walkSpeed = 1.5f;
    float stairSpeed = 1.f;
    float speed = 0.f;

    // Sets off along the bus's alighting path; closing the trip result
    // removes the passenger wherever it has got to.
    void GetOffBus();
    // Takes a free seat and rides as its child. With no usable seat free
    // the passenger stays where it stands (false).
    bool SitOnBus();
    void RecyclePassenger();
    bool Seated() const { return seated_; }

    void OnDisable() override;

private:
    bool seated_ = false;
};
