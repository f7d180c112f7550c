#pragma once
// The city's street lamps as the night sees them. Each lamp's light is an
// object its StreetLamp switches: a glowing head, a pool of light on the
// road below it and a real point light. All heads share one mesh and
// material and so do all pools, so the renderer draws each kind at once;
// of the real lights it uses only the nearest few, which is what makes
// many lamps cheap.

#include "content/city/CityGeometry.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace content {

class StreetLamps {
public:
    static constexpr float LIGHT_RANGE = 16.f; // metres
    static constexpr float LIGHT_INTENSITY = 1.05f;
    static constexpr float POOL_SIZE = 15.f; // metres across

    // Under `parent`, one lamp per entry; returns their group.
    static engine::SceneObject* Build(engine::SceneObject& parent, const std::vector<CityLamp>& lamps);
};

} // namespace content
