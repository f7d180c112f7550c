/*
 * Acts when the touching object itself is tagged "Bus"; the receiver has to unpack the std::any as
 * a Waypoint*, which is null when no node is set.
 */
#include "game/AI/WaypointAlter.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/AI/Waypoint.h"

#include <any>

void WaypointAlter::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag("Bus")) return;
    other.Owner().BroadcastMessage("SetWaypoint", std::any(alterWaypoint.Get()));
}
