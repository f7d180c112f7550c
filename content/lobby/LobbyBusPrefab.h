#pragma once
// The coach as it stands in the garage: both bodies (the high-deck and
// the double-decker, one shown at a time) on one chassis, built by the
// drive's bus's own model builder without its physics, controls or
// behaviour, and dressed from the same ordered lists as the drive's bus.
// Fills the garage's preview fields.

#include "engine/core/Math.h"

class LobbyBusManager;

namespace engine {
class SceneObject;
}

namespace content {

class LobbyBusPrefab {
public:
    // The coach standing at the origin, facing +z.
    static engine::SceneObject* Build(LobbyBusManager& garage);
    // Its middle, which the lobby's camera orbits.
    static engine::Vector3 Centre();
};

} // namespace content
