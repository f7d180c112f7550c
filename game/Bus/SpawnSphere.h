#pragma once
// The traffic spawner that travels with the bus. Its volumes around the bus
// make nearby waypoints offer themselves as places to put new cars; it
// keeps the few most recent, and in cycles puts its probe on one of them
// after another: where nothing stands, a car comes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <vector>

class SpawnCheck;
class Waypoint;

class SpawnSphere : public engine::Component {
public:
    static constexpr std::size_t MAX_CANDIDATES = 4;
    static constexpr int ATTEMPTS = 3;        // places tried per cycle
    static constexpr float ATTEMPT_GAP = 1.f; // seconds between them
    static constexpr float CYCLE_PAUSE = 3.f; // seconds after a cycle's last attempt
    static inline engine::Ref<SpawnSphere> Instance;

    // Candidate nodes, oldest first. A node may stand here more than once.
    std::vector<engine::Ref<Waypoint>> wp;
    engine::Ref<SpawnCheck> checker;
    // What it travels with (the bus): its object, with the add and remove
    // volumes below it, follows every physics step.
    engine::Ref<engine::SceneObject> carrier;

    void AddWaypoint(Waypoint* p);
    // Removes the first occurrence only.
    void RemoveWaypoint(Waypoint* p);

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;

private:
    engine::Routine Cycles();
    void Attempt();
};
