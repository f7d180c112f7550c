#pragma once
// The probe of the traffic spawner that travels with the bus: a trigger
// volume put on a candidate waypoint. If nothing enters it for
// PLACE_DELAY seconds after it is switched on, a budgeted car is placed
// on that waypoint; anything solid that enters first means the place is
// taken.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Waypoint;

class SpawnCheck : public engine::Component {
public:
    static constexpr float PLACE_DELAY = 1.5f;

    engine::Ref<Waypoint> waypoint; // the candidate the probe stands on

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Place();
};
