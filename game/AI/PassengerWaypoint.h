#pragma once
// A node of a walking path (boarding, alighting, the way to a terminal's
// meeting point). Walkers follow `Next` forwards and `Prev` backwards.

#include "game/AI/Waypoint.h"

class PassengerWaypoint : public Waypoint {
public:
    std::vector<engine::Ref<Waypoint>> previousTarget;

    // A predecessor drawn at random, or null at the start of the path.
    Waypoint* Prev() const;
};
