/*
 * Steps back along a path by a random draw; drawing an emptied reference gives null too.
 */
#include "game/AI/PassengerWaypoint.h"

#include "engine/core/Random.h"

Waypoint* PassengerWaypoint::Prev() const {
    if (previousTarget.empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(previousTarget.size()));
    return previousTarget[static_cast<std::size_t>(index)].Get();
}
