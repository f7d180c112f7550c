#pragma once
// Traffic at a fixed place, on demand: when started (its detector's
// player-enter, as the scene wires it) it puts a few budgeted cars on free
// waypoints of its list, drawn without repetition until the list runs out.

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/Essentials/PlayerDetector.h"

#include <vector>

class Waypoint;

class AISpawner : public PlayerDetector {
public:
    static constexpr int ATTEMPTS = 3;
    static constexpr float FREE_RADIUS = 5.f; // metres around a place that must be clear
    static constexpr float PLACE_GAP = 1.f;   // seconds after each car placed

    std::vector<engine::Ref<Waypoint>> wp;
    std::vector<engine::Ref<Waypoint>> wpBackup;
    engine::LayerMask mask = engine::Layers::ALL; // what makes a place occupied

    AISpawner();
    void Spawn();

private:
    engine::Routine Places();
};
