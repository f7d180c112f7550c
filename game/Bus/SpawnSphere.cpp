#include "game/Bus/SpawnSphere.h"

#include "game/AI/Waypoint.h"

#include <algorithm>

void SpawnSphere::OnCreate() {
    Instance = this;
}

void SpawnSphere::AddWaypoint(Waypoint* p) {
    wp.emplace_back(p);
    if (wp.size() > MAX_CANDIDATES) wp.erase(wp.begin());
}

void SpawnSphere::RemoveWaypoint(Waypoint* p) {
    auto it =
        std::find_if(wp.begin(), wp.end(), [p](const engine::Ref<Waypoint>& w) { return w.Get() == p; });
    if (it != wp.end()) wp.erase(it);
}
