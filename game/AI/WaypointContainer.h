#pragma once
// Groups the nodes of one graph so a level builder (and the map checker)
// can walk them together; the running game does not use it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

class Waypoint;

class WaypointContainer : public engine::Component {
public:
    std::vector<engine::Ref<Waypoint>> waypoints;
};
