#pragma once
// A fuel station (SPBU) in vertex-coloured low poly, in the stations' frame
// (StationMeshes): the ground at y = 0 on the sidewalk, +z the way the
// buses it serves drive, +x towards the road, the kerb `layout.kerb` out.
// The pump island stands on the forecourt at the kerb, so that a bus in
// the kerb lane halts beside it under the canopy's edge.

#include "content/meshes/MeshData.h"
#include "content/meshes/StationMeshes.h"

namespace content {

class FuelStationMeshes {
public:
    static constexpr float LENGTH = 34.f;        // the forecourt along the road
    static constexpr float DEPTH = 16.f;         // from the kerb back
    static constexpr float CANOPY_HEIGHT = 5.4f; // its underside: a coach is 3.6 m
    static constexpr float ISLAND_LENGTH = 9.f;
    static constexpr float ISLAND_INSET = 1.1f; // the island's middle, back from the kerb

    // Forecourt slab, pump island with two dispensers, canopy on its
    // columns, the kiosk behind, the price pylon by the road.
    static MeshData Station(const StationLayout& layout);
    // Where the price pylon's board faces the road, and the canopy's
    // fascia over the lane: their lettering goes there.
    static engine::Vector3 PylonBoard(const StationLayout& layout);
    static engine::Vector3 Fascia(const StationLayout& layout);
};

} // namespace content
