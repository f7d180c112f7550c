/*
 * Turns a map's entries for gates, light approaches and crossings into poses, widths and flags on
 * the road network. Each method finds a road, takes a distance along its curve, and steps sideways
 * from the curve, negative to the left and positive to the right. Nothing is kept between calls. A
 * failed lookup comes back as a struct with defaults in the unfilled fields, so callers read the
 * flags before the poses.
 */
#include "content/city/RoadRuleSites.h"

#include "content/meshes/RoadRuleMeshes.h"

#include <cmath>

namespace content {

using engine::Vector2;

namespace {

// Gap between a lane's edge and the booth's island beside it, also counted in the sidewalk width
// that booths need.
constexpr float KERB = 0.3f;

// One wrap is enough for a curve heading below 360 turned by 180: 270 + 180 = 450 becomes 90.
// Negative headings pass unchanged.
float Heading(float h) {
    return h >= 360.f ? h - 360.f : h;
}

// Whether a distance along a road lies on its own surface, out of the
// junction squares at its ends.
bool OnOwnSurface(const RoadGeometry& g, float s) {
    // With cuts at 10 and 50, s must lie strictly between 10.5 and 49.5.
    return s > g.trimStart + 0.5f && s < g.trimEnd - 0.5f;
}

// Counts road ends rather than roads, so a road that leaves and returns to the same node counts
// twice.
int Ends(const RoadNetwork& network, int node) {
    int ends = 0;
    for (const RoadGeometry& g : network.Roads())
        ends += (g.fromNode == node) + (g.toNode == node);
    return ends;
}

} // namespace

GateSite RoadRuleSites::Gate(const RoadNetwork& network, const MapGate& gate) {
    GateSite site;
    const MapPlacement& place = gate.place;
    // A gate placed by position is one lane with the heading it was given; it gets no island,
    // columns or canopy.
    if (place.position) {
        const auto foot = network.Locate(*place.position);
        site.onLane = foot.onCarriageway && !foot.inJunction;
        GateLane lane;
        lane.pose = Pose2{*place.position, place.heading};
        if (foot.road >= 0) lane.width = network.Roads()[static_cast<std::size_t>(foot.road)].road->laneWidth;
        site.lanes.push_back(lane);
        return site;
    }
    const int index = network.Map().RoadIndex(place.road);
    if (index < 0) {
        site.onLane = false;
        return site;
    }
    const RoadGeometry& g = network.Roads()[static_cast<std::size_t>(index)];
    const MapRoad& road = *g.road;
    const float s = place.at;
    site.onLane = OnOwnSurface(g, s);
    // Without sidewalk enough for an island and its kerb gap, the lanes are still made but have no
    // island or column.
    const bool booths = road.sidewalk >= RoadRuleMeshes::ISLAND_WIDTH + KERB;
    // The island is left of the driving direction, which for backward lanes is the road's right.
    // With an island distance of 2.5, a forward lane at -5.25 puts its column at -7.75 and a
    // backward lane at 5.25 puts it at 7.75.
    auto Add = [&](bool backward, int lane) {
        GateLane l;
        const float lateral = g.LaneOffset(backward, lane);
        l.pose.position = g.curve.PointAt(s) + g.curve.RightAt(s) * lateral;
        l.pose.heading = Heading(g.curve.HeadingAt(s) + (backward ? 180.f : 0.f));
        l.width = road.laneWidth;
        if (lane == 0 && booths)
            l.island = road.laneWidth * 0.5f + KERB + RoadRuleMeshes::ISLAND_WIDTH * 0.5f;
        site.lanes.push_back(l);
        // Its island's place across the canopy, right of the road's middle.
        if (l.island > 0.f) site.columns.push_back(backward ? lateral + l.island : lateral - l.island);
    };
    // A named lane wins over an offset; with neither, the gate spans every lane both ways. An
    // offset of exactly 0 counts as none given.
    if (place.lane >= 0) {
        Add(place.backward, place.lane);
    } else if (place.offset != 0.f) {
        // The lane the offset falls in, if any.
        bool found = false;
        // Forward lanes are tried first and the first match ends the search, so an offset on the
        // line between two lanes yields one lane, not two.
        for (bool backward : {false, true}) {
            const int lanes = backward ? road.lanesBackward : road.lanesForward;
            for (int lane = 0; lane < lanes && !found; ++lane)
                if (std::abs(g.LaneOffset(backward, lane) - place.offset) <= road.laneWidth * 0.5f) {
                    Add(backward, lane);
                    found = true;
                }
        }
        if (!found) site.onLane = false;
    } else {
        for (int lane = 0; lane < road.lanesForward; ++lane)
            Add(false, lane);
        for (int lane = 0; lane < road.lanesBackward; ++lane)
            Add(true, lane);
    }
    // Uneven lanes shift the middle off the centre line: edges at -7 and 3.5 give -1.75.
    const float middle = (g.LeftEdge() + g.RightEdge()) * 0.5f;
    site.canopy.position = g.curve.PointAt(s) + g.curve.RightAt(s) * middle;
    site.canopy.heading = g.curve.HeadingAt(s);
    site.canopyWidth = g.RightEdge() - g.LeftEdge() + 2.f * road.sidewalk;
    // Columns were collected from the centre line; this makes them relative to the canopy, so
    // -7.75 becomes -6 for a middle of -1.75. It has to follow the adding of lanes.
    for (float& c : site.columns)
        c -= middle;
    return site;
}

LightApproach RoadRuleSites::Light(const RoadNetwork& network, const MapLightSet& set,
                                   const MapLightApproach& approach) {
    LightApproach a;
    a.startRed = approach.startRed;
    // In step: a green start runs the red start's phases the other way round.
    a.red = approach.startRed ? set.red : set.green;
    a.green = approach.startRed ? set.green : set.red;
    int node = -1;
    for (std::size_t i = 0; i < network.Map().nodes.size(); ++i)
        if (network.Map().nodes[i].id == set.node) node = static_cast<int>(i);
    const int index = network.Map().RoadIndex(approach.road);
    // Fewer than three road ends make no junction to signal. The phase lengths are already set by
    // now, but hasStopLine stays false.
    if (node < 0 || index < 0 || Ends(network, node) < 3) return a;
    const RoadGeometry& g = network.Roads()[static_cast<std::size_t>(index)];
    const MapRoad& road = *g.road;
    const float m = road.median * 0.5f;
    // A cut short of the curve's end shows that a junction takes up the rest; without one there is
    // no stop line.
    if (g.toNode == node && road.lanesForward > 0 && g.trimEnd < g.curve.Length()) {
        // Forward lanes arrive at the road's end, left of the centre line.
        const float s = g.trimEnd - STOP_LINE_FROM_CUT;
        // The lanes run from the left edge to the median's near side: an edge at -7 and half a
        // median of 0.5 give a middle of -3.75 and a width of 6.5.
        a.stopLine.position = g.curve.PointAt(s) + g.curve.RightAt(s) * ((g.LeftEdge() - m) * 0.5f);
        a.stopLine.heading = g.curve.HeadingAt(s);
        a.width = -m - g.LeftEdge();
        // On a short road the line can fall behind the other end's cut: cuts at 8 and 13 give s =
        // 7.6, so no stop line.
        a.hasStopLine = s > g.trimStart;
    } else if (g.fromNode == node && road.lanesBackward > 0 && g.trimStart > 0.f) {
        const float s = g.trimStart + STOP_LINE_FROM_CUT;
        a.stopLine.position = g.curve.PointAt(s) + g.curve.RightAt(s) * ((g.RightEdge() + m) * 0.5f);
        a.stopLine.heading = Heading(g.curve.HeadingAt(s) + 180.f);
        a.width = g.RightEdge() - m;
        a.hasStopLine = s < g.trimEnd;
    }
    a.depth = STOP_LINE_FROM_CUT + INTO_JUNCTION;
    return a;
}

CrossingSite RoadRuleSites::Crossing(const RoadNetwork& network, const MapCrossing& crossing) {
    CrossingSite c;
    int index = -1;
    float s = 0.f;
    if (crossing.place.position) {
        const auto foot = network.Locate(*crossing.place.position);
        // Off the carriageway or in a junction, the default site is returned with onRoad false.
        if (!foot.onCarriageway || foot.inJunction) return c;
        index = foot.road;
        s = foot.distance;
    } else {
        index = network.Map().RoadIndex(crossing.place.road);
        s = crossing.place.at;
    }
    if (index < 0) return c;
    const RoadGeometry& g = network.Roads()[static_cast<std::size_t>(index)];
    c.onRoad = OnOwnSurface(g, s);
    // The pose uses only the distance along the road, so a crossing placed to one side still lands
    // on the centre line.
    c.pose.position = g.curve.PointAt(s);
    c.pose.heading = g.curve.HeadingAt(s);
    c.leftEdge = g.LeftEdge();
    c.rightEdge = g.RightEdge();
    c.median = g.road->median;
    c.sidewalk = g.road->sidewalk;
    c.forward = g.road->lanesForward > 0;
    c.backward = g.road->lanesBackward > 0;
    return c;
}

} // namespace content
