#pragma once
// A trickle of traffic from one waypoint: `totalAI` budgeted cars, one
// every RELEASE_GAP seconds (the wait runs on when the budget gives none).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Waypoint;

class CrowdArea : public engine::Component {
public:
    static constexpr float RELEASE_GAP = 1.5f;

    engine::Ref<Waypoint> spawnPoint;
    int totalAI = 5;

    CrowdArea();
    void Populate();

private:
    engine::Routine Trickle();
};
