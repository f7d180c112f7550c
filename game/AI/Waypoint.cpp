/*
 * Hands walkers a random next node and tells the traffic spawner when this node comes into or
 * leaves its volumes. The tag of the touching object decides which; without a spawner the touch is
 * ignored.
 */
#include "game/AI/Waypoint.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/Bus/SpawnSphere.h"

namespace {

Waypoint* Pick(const std::vector<engine::Ref<Waypoint>>& links) {
    if (links.empty()) return nullptr;
    // The upper bound itself is not drawn, so the index stays within the list. An empty link gives
    // null, which callers see as the end of the path.
    return links[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(links.size())))].Get();
}

} // namespace

Waypoint* Waypoint::Next() const {
    return Pick(nextTargets);
}

void Waypoint::OnTriggerEnter(engine::Collider& other) {
    SpawnSphere* spawner = SpawnSphere::Instance.Get();
    if (!spawner) return;
    if (other.Owner().CompareTag("AddWaypoint"))
        spawner->AddWaypoint(this);
    else if (other.Owner().CompareTag("RemoveWaypoint"))
        spawner->RemoveWaypoint(this);
}

// Only leaving the adding volume counts; leaving the removing one changes nothing.
void Waypoint::OnTriggerExit(engine::Collider& other) {
    SpawnSphere* spawner = SpawnSphere::Instance.Get();
    if (spawner && other.Owner().CompareTag("AddWaypoint")) spawner->RemoveWaypoint(this);
}
