#pragma once
// Where a map's gates, signals and level crossings stand on its road
// network: each gate's lanes (a toll plaza's every lane, with where its
// booths and canopy go), each signalled approach's stop line and the
// lanes arriving at it, each crossing's point and the road's widths there.
// The city builder builds from these, the map checker judges them, and
// the autopilot finds where to halt.

#include "content/city/RoadNetwork.h"

#include <optional>
#include <vector>

namespace content {

struct GateLane {
    Pose2 pose;         // the lane's middle on the barrier line, heading the way it drives
    float width = 3.5f; // the lane's
    float island = 0.f; // how far left of its middle the booth's island stands, 0 for none
};

struct GateSite {
    std::vector<GateLane> lanes;
    bool onLane = true; // every gate stands across a lane, out of any junction
    // A plaza's canopy: over the whole road, columns right of its middle.
    Pose2 canopy;
    float canopyWidth = 0.f;
    std::vector<float> columns;
};

struct LightApproach {
    Pose2 stopLine;           // the middle of the arriving lanes, heading into the junction
    float width = 0.f;        // of the arriving lanes
    float depth = 0.f;        // from the stop line to the junction and a little into it
    bool hasStopLine = false; // the road meets the junction with lanes arriving and a stop line painted
    bool startRed = true;
    float red = 0.f, green = 0.f; // this approach's own phase lengths
};

struct CrossingSite {
    Pose2 pose; // on the road's centre line, heading along its forward direction
    bool onRoad = false;
    float leftEdge = 0.f, rightEdge = 0.f, median = 0.f, sidewalk = 0.f;
    bool forward = false, backward = false; // lanes arrive from either way
};

class RoadRuleSites {
public:
    static constexpr float STOP_LINE_FROM_CUT = 5.4f; // zebra and gap, as the junction paints them
    static constexpr float INTO_JUNCTION = 2.f;

    static GateSite Gate(const RoadNetwork& network, const MapGate& gate);
    static LightApproach Light(const RoadNetwork& network, const MapLightSet& set,
                               const MapLightApproach& approach);
    static CrossingSite Crossing(const RoadNetwork& network, const MapCrossing& crossing);
};

} // namespace content
