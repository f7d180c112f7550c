#pragma once
// A fuel station (SPBU) as a prefab: the forecourt, the pump island with
// its dispensers at the kerb, the canopy over the kerb lane, the kiosk and
// the price pylon, and the pump's speed-check zone (PomBehaviour) over the
// kerb lane beside the island, turned like a stop's so that the side test
// wants the pumps on the bus's kerb side.
//
// Its frame is the stations' (StationMeshes): the origin on the sidewalk,
// +z the way its buses drive, +x towards the road.

#include "content/meshes/StationMeshes.h"

namespace engine {
class SceneObject;
}

class PomBehaviour;

namespace content {

class FuelStationPrefab {
public:
    static constexpr float ZONE_LENGTH = 16.f;
    static constexpr float ZONE_HEIGHT = 4.f;
    static constexpr float SPEED_THRESHOLD = 0.f; // gear 0: down to a crawl
    static constexpr float CHECK_ITERATION = 0.5f;

    static PomBehaviour* Build(const engine::Vector3& ground, float heading, const StationLayout& layout,
                               engine::SceneObject* parent = nullptr);
};

} // namespace content
