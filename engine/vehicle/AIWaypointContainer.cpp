/*
 * Index lookups over the waypoint list. Valid rejects both indices out of range and references
 * that are gone, and Position and Nearest rely on it.
 */
#include "engine/vehicle/AIWaypointContainer.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool AIWaypointContainer::Valid(int index) const {
    return index >= 0 && index < Count() && waypoints[static_cast<std::size_t>(index)];
}

Vector3 AIWaypointContainer::Position(int index) const {
    // An invalid index yields the container's own position, so callers needing a real waypoint
    // check Valid first.
    if (!Valid(index)) return GetTransform().Position();
    return waypoints[static_cast<std::size_t>(index)]->GetTransform().Position();
}

int AIWaypointContainer::Next(int index) const {
    if (Count() == 0) return -1;
    if (index + 1 < Count()) return index + 1;
    // With four waypoints, Next(3) gives 0 when looping, otherwise 3 again: an unchanged index
    // marks the end.
    return loop ? 0 : Count() - 1;
}

int AIWaypointContainer::Nearest(const Vector3& point) const {
    int best = -1;
    float bestDistance = 0.f;
    for (int i = 0; i < Count(); ++i) {
        if (!Valid(i)) continue;
        const float d = Math::Distance(Position(i), point);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void AIWaypointContainer::UseChildren() {
    waypoints.clear();
    for (int i = 0; i < Owner().ChildCount(); ++i)
        waypoints.emplace_back(Owner().Child(i));
}

} // namespace engine
