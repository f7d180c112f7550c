#pragma once
// An ordered path of points for AI cars: scene objects whose positions are
// the waypoints, visited in order, the last leading back to the first when
// `loop` is set.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class AIWaypointContainer : public Component {
public:
    std::vector<Ref<SceneObject>> waypoints;
    bool loop = true;

    // Waypoints that are gone are skipped by everything below.
    int Count() const { return static_cast<int>(waypoints.size()); }
    bool Valid(int index) const;
    Vector3 Position(int index) const;
    // The index after `index`: wraps when looping, else stays at the end.
    int Next(int index) const;
    // The waypoint closest to a point, -1 when there is none.
    int Nearest(const Vector3& point) const;
    // Collects this object's children as the waypoints, in sibling order.
    void UseChildren();
};

} // namespace engine
