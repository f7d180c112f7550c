/*
 * Works out which side of its road a station serves by the sign of its lateral distance, then
 * derives heading, lanes and kerb distance from that side. Of fills the site, and Carriageway and
 * KerbLane measure from what it stored.
 */
#include "content/city/StationSite.h"

#include <cmath>

namespace content {

using engine::Vector2;

// A free standing station has 0 lanes and counts as one of the default width.
float StationSite::Carriageway() const {
    return static_cast<float>(std::max(lanes, 1)) * layout.laneWidth;
}

// Heading 0 points along +y and 90 along +x. The road is to the station's right, so a kerb 2 away
// and a lane of 3.5 give 3.75.
Vector2 StationSite::KerbLane(float ahead, float lateral) const {
    const float h = origin.heading * engine::Math::DEG2RAD;
    const Vector2 forward(std::sin(h), std::cos(h));
    const Vector2 right = RoadCurve::RightOf(forward);
    return origin.position + forward * ahead + right * (layout.kerb + layout.laneWidth * 0.5f + lateral);
}

std::optional<StationSite> StationSite::Of(const RoadNetwork& network, const MapPlacement& place) {
    const auto pose = network.Resolve(place);
    if (!pose) return std::nullopt;
    StationSite site;
    site.origin = *pose;
    const auto foot = network.Locate(pose->position);
    if (foot.road < 0 || foot.inJunction) return site; // free standing: as placed, the default layout
    const RoadGeometry& g = network.Roads()[static_cast<std::size_t>(foot.road)];
    site.road = foot.road;
    site.along = foot.distance;
    // Left of the centre line it faces the forward lanes' kerb, right of it
    // the backward lanes' one; buses keep to the left.
    site.backward = foot.lateral > 0.f;
    site.lanes = site.backward ? g.road->lanesBackward : g.road->lanesForward;
    const float kerbLine = site.backward ? g.RightEdge() : g.LeftEdge();
    // Positive beyond the kerb, negative on the road: with the left edge at -7, a lateral of -9
    // gives 2 and -5 gives -2.
    site.layout.kerb = site.backward ? foot.lateral - kerbLine : kerbLine - foot.lateral;
    site.inRoad = site.layout.kerb < 0.f;
    site.layout.kerbHeight = g.road->kerbHeight;
    site.layout.laneWidth = g.road->laneWidth;
    float heading = g.curve.HeadingAt(foot.distance) + (site.backward ? 180.f : 0.f);
    if (heading >= 360.f) heading -= 360.f;
    site.origin.heading = heading;
    return site;
}

} // namespace content
