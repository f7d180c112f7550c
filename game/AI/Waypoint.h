#pragma once
// A node of a waypoint graph: AI cars follow `Next` from node to node, and
// the traffic spawner near the bus collects the nodes its volumes touch.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

class Waypoint : public engine::Component {
public:
    std::vector<engine::Ref<Waypoint>> nextTargets;
    float targetAngularSpeed = 5.f; // degrees per second a kinematic mover turns at after reaching this node
    float gizmoRadius = 1.f;

    // A successor drawn at random, or null for the end of a path. Each call
    // draws anew, so two walkers may part ways at a fork.
    Waypoint* Next() const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
