#pragma once
// A volume that sends AI buses passing through it onto another node, for
// example into a terminal's bay.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Waypoint;

class WaypointAlter : public engine::Component {
public:
    engine::Ref<Waypoint> alterWaypoint;

    // Sends "SetWaypoint" with the node (a Waypoint*) to the bus's object tree.
    void OnTriggerEnter(engine::Collider& other) override;
};
