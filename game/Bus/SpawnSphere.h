#pragma once
// The traffic spawner that travels with the bus. Its volumes around the bus
// make nearby waypoints offer themselves as places to put new cars; it
// keeps the few most recent. (The spawn cycles that use the list come with
// the traffic.)

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

class Waypoint;

class SpawnSphere : public engine::Component {
public:
    static constexpr std::size_t MAX_CANDIDATES = 4;
    static inline engine::Ref<SpawnSphere> Instance;

    // Candidate nodes, oldest first. A node may stand here more than once.
    std::vector<engine::Ref<Waypoint>> wp;

    void AddWaypoint(Waypoint* p);
    // Removes the first occurrence only.
    void RemoveWaypoint(Waypoint* p);

    void OnCreate() override;
};
