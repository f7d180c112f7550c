#pragma once
// A crowd put in place at once: one ordinary car on each of its crowd
// points, outside the budget (a jam at a market, a queue at a gate that
// must be full whatever else drives about).

#include "engine/core/Object.h"
#include "game/Essentials/PlayerDetector.h"

#include <vector>

class CrowdPoint;

class AISpawner2 : public PlayerDetector {
public:
    std::vector<engine::Ref<CrowdPoint>> cp;

    AISpawner2();
    void Populate();
};
