#pragma once
// Where a bus stop or a terminal of a map stands against its road: the
// side of the road it is on (the kerb it faces), so the way its buses
// drive, how far back from the kerb it stands, and the lanes it serves.
// The city builder lays the station out from it, the map checker judges
// it, and the autopilot finds where to halt.

#include "content/city/RoadNetwork.h"
#include "content/meshes/StationMeshes.h"

#include <optional>

namespace content {

struct StationSite {
    Pose2 origin;          // on the sidewalk, heading the way the buses it serves drive
    StationLayout layout;  // its kerb and kerb lane
    int road = -1;         // the road it stands by, -1 for none near
    bool backward = false; // it serves that road's backward lanes
    int lanes = 0;         // lanes it serves
    float along = 0.f;     // metres along its road
    // It stands on the carriageway rather than beyond the kerb.
    bool inRoad = false;

    // Width of the lanes it serves, out from its kerb.
    float Carriageway() const;
    // A point of its kerb lane `ahead` metres further on, `lateral` to the
    // lane's right: where a bus halting here puts its middle so that its
    // door (this far ahead of the middle) is level with the station.
    engine::Vector2 KerbLane(float ahead, float lateral = 0.f) const;

    static std::optional<StationSite> Of(const RoadNetwork& network, const MapPlacement& place);
};

} // namespace content
