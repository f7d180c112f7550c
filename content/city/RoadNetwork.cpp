/*
 * Builds road and junction geometry from a parsed map and tells where placements and ground points
 * lie on it. The constructor makes the centre lines first, then BuildJunctions cuts them back and
 * outlines the paved areas, then BuildIndex files segments and outlines into ground buckets; each
 * step needs the one before. Resolve goes from a placement to a position and heading. Locate and
 * LocateWithin go from a point to its footing, sharing the two Consider functions, the first over
 * everything and the second over nearby buckets. The network keeps pointers into the map, which
 * must outlive it with its roads left in place.
 */
#include "content/city/RoadNetwork.h"

#include "content/city/GroundGrid.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vector2;

// The forward lanes fill this side: a median of 2 m and two lanes of 3.5 m put the kerb at -(1 +
// 7) = -8.
float RoadGeometry::LeftEdge() const {
    return -(road->median * 0.5f + static_cast<float>(road->lanesForward) * road->laneWidth);
}

float RoadGeometry::RightEdge() const {
    return road->median * 0.5f + static_cast<float>(road->lanesBackward) * road->laneWidth;
}

float RoadGeometry::LaneOffset(bool backward, int lane) const {
    // Lane 0 is at the kerb; Indonesian traffic keeps left, so the forward
    // lanes lie left of the centre line and the backward ones right of it.
    const int count = backward ? road->lanesBackward : road->lanesForward;
    // Measures to the middle of the lane. With a 2 m median and two 3.5 m lanes, lane 0 lies 1 +
    // 1.5 * 3.5 = 6.25 m out and lane 1 lies 2.75 m out. The lane number is not checked against
    // the count here.
    const float fromCentre =
        road->median * 0.5f + (static_cast<float>(count - lane) - 0.5f) * road->laneWidth;
    return backward ? fromCentre : -fromCentre;
}

// Takes the wider side for both, since a road with unequal lane counts is not centred on its line.
float RoadGeometry::HalfWidthWithSidewalk() const {
    return std::max(-LeftEdge(), RightEdge()) + road->sidewalk;
}

// Counts the edges crossed by a ray towards +x; an odd count means inside. Comparing y with > on
// both ends counts a shared vertex once and skips level edges, which would divide by zero. An
// empty polygon gives false.
bool InsidePolygon(const std::vector<Vector2>& polygon, const Vector2& point) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

RoadNetwork::RoadNetwork(const MapData& map) : map_(&map) {
    // Gives the first node with the id, or -1, in which case the curve is built without that end.
    auto NodeIndex = [&](const std::string& id) {
        for (std::size_t i = 0; i < map.nodes.size(); ++i)
            if (map.nodes[i].id == id) return static_cast<int>(i);
        return -1;
    };
    for (const MapRoad& road : map.roads) {
        RoadGeometry g;
        g.road = &road;
        g.fromNode = NodeIndex(road.from);
        g.toNode = NodeIndex(road.to);
        std::vector<Vector2> corners;
        if (g.fromNode >= 0) corners.push_back(map.nodes[static_cast<std::size_t>(g.fromNode)].position);
        corners.insert(corners.end(), road.via.begin(), road.via.end());
        if (g.toNode >= 0) corners.push_back(map.nodes[static_cast<std::size_t>(g.toNode)].position);
        g.curve = RoadCurve(corners, road.cornerRadius);
        // Until a junction claims some of it, the road's surface runs its full length; dead ends
        // keep this value.
        g.trimEnd = g.curve.Length();
        roads_.push_back(std::move(g));
    }
    BuildJunctions();
    BuildIndex();
}

void RoadNetwork::BuildJunctions() {
    for (std::size_t n = 0; n < map_->nodes.size(); ++n) {
        Junction junction;
        junction.node = static_cast<int>(n);
        junction.position = map_->nodes[n].position;
        for (std::size_t r = 0; r < roads_.size(); ++r) {
            // Two separate tests, not an else: a road that starts and ends at the same node meets
            // the junction twice.
            if (roads_[r].fromNode == static_cast<int>(n))
                junction.ends.push_back({static_cast<int>(r), true});
            if (roads_[r].toNode == static_cast<int>(n))
                junction.ends.push_back({static_cast<int>(r), false});
        }
        if (junction.ends.size() < 2) continue; // a dead end: the road simply stops

        // Cut each road back far enough that the widest other road and
        // the rounded corners fit in front of it.
        for (RoadEnd& end : junction.ends) {
            float room = 0.f;
            // Skips this end by address rather than by road number, so the other end of a looping
            // road still counts.
            for (const RoadEnd& other : junction.ends)
                if (&other != &end)
                    room =
                        std::max(room, roads_[static_cast<std::size_t>(other.road)].HalfWidthWithSidewalk());
            RoadGeometry& g = roads_[static_cast<std::size_t>(end.road)];
            // Adds up the uncapped wish of both ends, while the real cut stops at 45% so that a
            // tenth of the road remains. If the widest other road needs 10 m, the wish is 17 m,
            // but a 30 m road gives 13.5.
            g.trimWanted += room + CORNER_ROOM;
            const float trim = std::min(room + CORNER_ROOM, 0.45f * g.curve.Length());
            const RoadCurve& c = g.curve;
            if (end.atStart) {
                g.trimStart = trim;
                end.outward = c.TangentAt(trim);
                end.centre = c.PointAt(trim);
                const Vector2 right = c.RightAt(trim);
                end.rightKerb = end.centre + right * g.RightEdge();
                end.leftKerb = end.centre + right * g.LeftEdge();
            } else {
                g.trimEnd = c.Length() - trim;
                // Travel runs into the junction at this end, so looking out reverses it: outward
                // is negated and the left and right kerbs swap edges.
                end.outward = -c.TangentAt(g.trimEnd);
                end.centre = c.PointAt(g.trimEnd);
                const Vector2 right = c.RightAt(g.trimEnd);
                end.leftKerb = end.centre + right * g.RightEdge();
                end.rightKerb = end.centre + right * g.LeftEdge();
            }
            end.leftSidewalk = end.rightSidewalk = g.road->sidewalk;
            end.kerbHeight = g.road->kerbHeight;
        }
        // Sorting has to wait until each outward is set, and the corners below rely on the order:
        // the next end in the list is the neighbour to the right.
        std::sort(junction.ends.begin(), junction.ends.end(), [](const RoadEnd& a, const RoadEnd& b) {
            return RoadCurve::HeadingOf(a.outward) < RoadCurve::HeadingOf(b.outward);
        });

        const std::size_t count = junction.ends.size();
        for (std::size_t i = 0; i < count; ++i) {
            const RoadEnd& a = junction.ends[i];
            const RoadEnd& b = junction.ends[(i + 1) % count];
            const Vector2 p0 = a.rightKerb, p2 = b.leftKerb;
            // Where the two kerb lines meet, behind both cuts, is the
            // control point of the rounded corner; otherwise go straight.
            Vector2 control = (p0 + p2) * 0.5f;
            // Near zero when the two roads are parallel, as where one runs straight on into the
            // other; the midpoint then makes the corner a straight line.
            const float denom = a.outward.x * b.outward.y - a.outward.y * b.outward.x;
            if (std::abs(denom) > 1e-4f) {
                const Vector2 d = p2 - p0;
                // Solves p0 + a.outward * t = p2 + b.outward * u. Both negative means the lines
                // meet on the junction's side of the cuts. For a north road with its kerb at (4,
                // 15) and an east road with its kerb at (15, 4), t and u are -11 and the control
                // point is (4, 4).
                const float t = (d.x * b.outward.y - d.y * b.outward.x) / denom;
                const float u = (d.x * a.outward.y - d.y * a.outward.x) / denom;
                if (t < 0.f && u < 0.f) control = p0 + a.outward * t;
            }
            std::vector<Vector2> corner;
            const int steps = 10;
            for (int s = 0; s <= steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                // A quadratic Bezier curve, which starts exactly at one kerb and ends exactly at
                // the other.
                corner.push_back(p0 * (1 - t) * (1 - t) + control * 2.f * t * (1 - t) + p2 * t * t);
            }
            junction.corners.push_back(std::move(corner));
        }
        for (std::size_t i = 0; i < count; ++i) {
            junction.outline.push_back(junction.ends[i].leftKerb);
            const auto& corner = junction.corners[i];
            // Stops before the corner's last point, which is the next end's left kerb and gets
            // added on the next turn.
            for (std::size_t k = 0; k + 1 < corner.size(); ++k)
                junction.outline.push_back(corner[k]);
        }
        junctions_.push_back(std::move(junction));
    }
}

std::optional<Pose2> RoadNetwork::Resolve(const MapPlacement& place, std::string* error) const {
    // An explicit position wins over any road reference and keeps its own heading.
    if (place.position) return Pose2{*place.position, place.heading};
    const int index = map_->RoadIndex(place.road);
    if (index < 0) {
        if (error) *error = "no road \"" + place.road + "\"";
        return std::nullopt;
    }
    const RoadGeometry& g = roads_[static_cast<std::size_t>(index)];
    // A centimetre of slack for rounding; PointAt clamps what lies past the end.
    if (place.at > g.curve.Length() + 0.01f) {
        if (error)
            *error = "at " + std::to_string(static_cast<int>(place.at)) + " m is past the end of road \"" +
                     place.road + "\" (" + std::to_string(static_cast<int>(g.curve.Length())) + " m)";
        return std::nullopt;
    }
    // A lane of 0 or more takes precedence over the free offset.
    const float offset = place.lane >= 0 ? g.LaneOffset(place.backward, place.lane) : place.offset;
    Pose2 pose;
    pose.position = g.curve.PointAt(place.at) + g.curve.RightAt(place.at) * offset;
    // The distance runs from the road's start even for backward placements; just the heading turns
    // round. 270 + 180 = 450 wraps to 90.
    pose.heading = g.curve.HeadingAt(place.at) + (place.backward ? 180.f : 0.f);
    if (pose.heading >= 360.f) pose.heading -= 360.f;
    return pose;
}

// Roads must come before junctions: a nearer road resets the whole footing and would wipe out what
// a junction has set.
RoadNetwork::Footing RoadNetwork::Locate(const Vector2& point) const {
    Footing best;
    for (std::size_t r = 0; r < roads_.size(); ++r)
        Consider(static_cast<int>(r), roads_[r].curve.Closest(point), best);
    for (const Junction& j : junctions_)
        Consider(j, point, best);
    return best;
}

RoadNetwork::Footing RoadNetwork::LocateWithin(const Vector2& point, float reach) const {
    std::vector<std::pair<int, int>> segments; // (road, segment)
    std::vector<int> junctions;
    // A metre more than asked, against rounding at the buckets' edges.
    const float look = reach + 1.f;
    const int x0 = GroundGrid::Index(point.x - look, INDEX_BUCKET),
              x1 = GroundGrid::Index(point.x + look, INDEX_BUCKET);
    const int z0 = GroundGrid::Index(point.y - look, INDEX_BUCKET),
              z1 = GroundGrid::Index(point.y + look, INDEX_BUCKET);
    // A long segment or a junction can sit in several of these buckets, hence the removal of
    // duplicates below.
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto it = index_.find(GroundGrid::Key(x, z));
            if (it == index_.end()) continue;
            segments.insert(segments.end(), it->second.segments.begin(), it->second.segments.end());
            junctions.insert(junctions.end(), it->second.junctions.begin(), it->second.junctions.end());
        }
    // In the order Locate takes them, so that ties go the same way.
    std::sort(segments.begin(), segments.end());
    segments.erase(std::unique(segments.begin(), segments.end()), segments.end());
    std::sort(junctions.begin(), junctions.end());
    junctions.erase(std::unique(junctions.begin(), junctions.end()), junctions.end());
    Footing best;
    std::vector<int> ofRoad;
    // Sorting has put each road's segments side by side and in ascending order, so each road is
    // measured once, over its nearby segments.
    for (std::size_t i = 0; i < segments.size();) {
        const int road = segments[i].first;
        ofRoad.clear();
        for (; i < segments.size() && segments[i].first == road; ++i)
            ofRoad.push_back(segments[i].second);
        Consider(road, roads_[static_cast<std::size_t>(road)].curve.Closest(point, ofRoad), best);
    }
    for (int j : junctions)
        Consider(junctions_[static_cast<std::size_t>(j)], point, best);
    return best;
}

// An equal gap changes nothing, so the lower road index wins a tie.
void RoadNetwork::Consider(int road, const RoadCurve::Nearest& near, Footing& best) const {
    if (near.gap >= best.gap) return;
    const RoadGeometry& g = roads_[static_cast<std::size_t>(road)];
    best = Footing{};
    best.road = road;
    best.distance = near.distance;
    best.lateral = near.lateral;
    best.gap = near.gap;
    // Past either end the nearest point is the end itself; the lateral
    // reading only holds alongside the road.
    const bool alongside = near.distance > 0.01f && near.distance < g.curve.Length() - 0.01f;
    // Abreast of an end, gap and lateral agree. A point 3 m beyond the end and 4 m to the right
    // has a gap of 5 but a lateral of 4, so it is not on the road.
    const bool inSpan = alongside || std::abs(near.gap - std::abs(near.lateral)) < 0.05f;
    best.onCarriageway = inSpan && near.lateral >= g.LeftEdge() && near.lateral <= g.RightEdge();
    best.onSidewalk = inSpan && !best.onCarriageway && near.lateral >= g.LeftEdge() - g.road->sidewalk &&
                      near.lateral <= g.RightEdge() + g.road->sidewalk;
}

// Changes just the surface flags; road, distance, lateral and gap still describe the nearest
// centre line, or no road if none was found.
void RoadNetwork::Consider(const Junction& junction, const Vector2& point, Footing& best) {
    if (!InsidePolygon(junction.outline, point)) return;
    best.inJunction = true;
    best.onCarriageway = true;
    best.onSidewalk = false;
}

void RoadNetwork::BuildIndex() {
    for (std::size_t r = 0; r < roads_.size(); ++r) {
        const auto& points = roads_[r].curve.Points();
        const int road = static_cast<int>(r);
        // A road of one point has no segment; it is looked at whole.
        if (points.size() == 1)
            index_[GroundGrid::Key(GroundGrid::Index(points[0].x, INDEX_BUCKET),
                                   GroundGrid::Index(points[0].y, INDEX_BUCKET))]
                .segments.push_back({road, 0});
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const std::pair<int, int> segment{road, static_cast<int>(i)};
            GroundGrid::AlongSegment(points[i], points[i + 1], INDEX_BUCKET, 0.5f, [&](int x, int z) {
                auto& list = index_[GroundGrid::Key(x, z)].segments;
                // Segments are filed one at a time, so looking at the last entry is enough to keep
                // a bucket from listing one twice.
                if (list.empty() || list.back() != segment) list.push_back(segment);
            });
        }
    }
    for (std::size_t j = 0; j < junctions_.size(); ++j) {
        Vector2 lo(1e30f), hi(-1e30f);
        for (const Vector2& p : junctions_[j].outline) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        if (lo.x > hi.x) continue;
        // Files the junction under its whole bounding box, which may take in buckets the outline
        // misses; InsidePolygon makes the exact decision.
        for (int x = GroundGrid::Index(lo.x, INDEX_BUCKET); x <= GroundGrid::Index(hi.x, INDEX_BUCKET); ++x)
            for (int z = GroundGrid::Index(lo.y, INDEX_BUCKET); z <= GroundGrid::Index(hi.y, INDEX_BUCKET);
                 ++z)
                index_[GroundGrid::Key(x, z)].junctions.push_back(static_cast<int>(j));
    }
}

void RoadNetwork::Bounds(Vector2& mn, Vector2& mx, float margin) const {
    mn = Vector2(1e30f);
    mx = Vector2(-1e30f);
    for (const RoadGeometry& g : roads_) {
        const float w = g.HalfWidthWithSidewalk();
        for (const Vector2& p : g.curve.Points()) {
            mn = glm::min(mn, p - Vector2(w));
            mx = glm::max(mx, p + Vector2(w));
        }
    }
    // Without any road points the corners are still inverted; the extent then becomes the origin
    // plus the margin.
    if (mn.x > mx.x) mn = mx = Vector2(0.f);
    mn -= Vector2(margin);
    mx += Vector2(margin);
}

// Adds the rounded curves at full length, including the parts cut away for junctions.
float RoadNetwork::TotalLength() const {
    float total = 0.f;
    for (const RoadGeometry& g : roads_)
        total += g.curve.Length();
    return total;
}

} // namespace content
