/*
 * Goes through a parsed map and gathers one line of text for each fault found; an empty list means
 * none was. Check derives a road network from the map and a lane graph from the network, then
 * tests placements, landmarks, road rules, lanes and road crossings against them. The start points
 * must come before the lane pass, because they supply the node that reachability is measured from.
 * StartFault answers only whether the city has a start that resolves, and CheckFile puts the
 * parser in front of Check.
 */
#include "content/city/MapChecker.h"

#include "content/city/LandmarkMeshes.h"
#include "content/city/LaneGraph.h"
#include "content/city/MapParser.h"
#include "content/city/RoadNetwork.h"
#include "content/city/RoadRuleSites.h"
#include "content/city/StationSite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <tuple>

namespace content {

using engine::Vector2;

namespace {

std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f m", static_cast<double>(m));
    return text;
}

// Rounds to whole metres, so (12.6, -3.2) reads "(13, -3)".
std::string Where(const Vector2& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// A map with no source name is called by its own name, so a line never opens with a bare colon
// unless both are empty.
std::string FileOf(const MapData& map) {
    return map.sourceName.empty() ? map.name : map.sourceName;
}

// Shared by StartFault and Check: their lines are compared whole, so both must name a start point
// in the same words.
std::string StartPointName(const MapStartPoint& s) {
    return "start point \"" + s.location + "\"";
}

// Solves a + t*r = c + u*s for the two segments. For (0,0)-(10,0) and (5,-5)-(5,5), denom is 100
// and t and u are both 0.5, so they cross. The bounds are strict: segments that only touch at an
// end do not count, nor do parallel ones, whose denom is near zero.
bool SegmentsCross(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
    auto Cross = [](const Vector2& u, const Vector2& v) { return u.x * v.y - u.y * v.x; };
    const Vector2 r = b - a, s = d - c;
    const float denom = Cross(r, s);
    if (std::abs(denom) < 1e-9f) return false;
    const float t = Cross(c - a, s) / denom;
    const float u = Cross(c - a, r) / denom;
    return t > 0.f && t < 1.f && u > 0.f && u < 1.f;
}

} // namespace

// "maps/Jakarta.json" gives "Jakarta". The extension is compared exactly, so any other ending, or
// no source name, falls back to the map's own name.
std::string MapChecker::CityOf(const MapData& map) {
    const std::filesystem::path file(map.sourceName);
    return file.extension() == ".json" && !file.stem().empty() ? file.stem().string() : map.name;
}

// One start point of the city that resolves is enough to return empty, even after others failed.
// Start points of other locations are skipped, and when several fail the first error is kept.
std::string MapChecker::StartFault(const MapData& map, const RoadNetwork& network, const std::string& city) {
    const std::string file = FileOf(map) + ": ";
    if (map.startPoints.empty()) return file + "no start point: the bus has nowhere to start";
    std::string firstError;
    for (const MapStartPoint& s : map.startPoints) {
        if (s.location != city) continue;
        std::string error;
        if (network.Resolve(s.place, &error)) return {};
        if (firstError.empty()) firstError = file + StartPointName(s) + ": " + error;
    }
    if (!firstError.empty()) return firstError;
    return file + "no start point for \"" + city + "\": the bus has nowhere to start";
}

std::vector<std::string> MapChecker::Check(const MapData& map) {
    std::vector<std::string> problems;
    const std::string file = FileOf(map);
    auto Problem = [&](const std::string& line) { problems.push_back(file + ": " + line); };

    const RoadNetwork network(map);
    const LaneGraph lanes(network);

    // At least 2 m of road must be left after the trims: on a 30 m road a trimWanted of 28 passes
    // and 28.5 is reported.
    for (const RoadGeometry& g : network.Roads())
        if (g.trimWanted > g.curve.Length() - 2.f)
            Problem("road \"" + g.road->id + "\" is too short for the junctions at its ends (" +
                    Metres(g.curve.Length()) + ")");

    // Placements: resolve each and see where it stands.
    auto Resolve = [&](const MapPlacement& place, const std::string& what) -> std::optional<Pose2> {
        std::string error;
        // A failed placement is reported here, once; callers then skip their own tests on the
        // empty pose.
        auto pose = network.Resolve(place, &error);
        if (!pose) Problem(what + ": " + error);
        return pose;
    };

    const std::string city = CityOf(map);
    if (city != map.name)
        Problem("name: \"" + map.name + "\" is not the file's name; the game knows this city as \"" + city +
                "\"");
    int startNode = -1;
    for (const MapStartPoint& s : map.startPoints) {
        const std::string what = StartPointName(s);
        auto pose = Resolve(s.place, what);
        if (!pose) continue;
        const auto foot = network.Locate(pose->position);
        if (!foot.onCarriageway) {
            Problem(what + " at " + Where(pose->position) + " is off road");
            continue;
        }
        // The first start point on a carriageway that has a lane node heading its way seeds the
        // reachability walk. Nearest may give -1, in which case the next start point gets its
        // turn.
        if (startNode < 0) startNode = lanes.Nearest(pose->position, pose->heading);
    }
    // Said once, even when it is a start point above that does not resolve.
    if (const std::string fault = StartFault(map, network, city);
        !fault.empty() && std::find(problems.begin(), problems.end(), fault) == problems.end())
        problems.push_back(fault);
    for (const MapCheckpoint& c : map.checkpoints) {
        const std::string what = "checkpoint \"" + c.id + "\"";
        auto pose = Resolve(c.place, what);
        // The pose is tested first because the second half dereferences it.
        if (pose && !network.Locate(pose->position).onCarriageway)
            Problem(what + " at " + Where(pose->position) + " is off road");
    }
    auto NearRoad = [&](const Vector2& p) {
        const auto foot = network.Locate(p);
        // A negative index means no road was found; it must be caught before the cast below turns
        // it into a huge one.
        if (foot.road < 0) return false;
        if (foot.onCarriageway || foot.onSidewalk) return true;
        const RoadGeometry& g = network.Roads()[static_cast<std::size_t>(foot.road)];
        // Beyond the sidewalk a point may still stand up to STOP_REACH from the edge: with the
        // right edge at 7 m, a lateral of 13 m passes. The distance must keep 1 cm from both ends,
        // which refuses points whose nearest place on the road is its very end.
        return foot.lateral >= g.LeftEdge() - STOP_REACH && foot.lateral <= g.RightEdge() + STOP_REACH &&
               foot.distance > 0.01f && foot.distance < g.curve.Length() - 0.01f;
    };
    // Where a station stands against its kerb: beyond it, beside lanes.
    auto Station = [&](const MapPlacement& place, const std::string& what) -> std::optional<StationSite> {
        auto pose = Resolve(place, what);
        if (!pose) return std::nullopt;
        if (!NearRoad(pose->position)) {
            Problem(what + " at " + Where(pose->position) + " is off any road");
            return std::nullopt;
        }
        auto site = StationSite::Of(network, place);
        // A site that belongs to no road has no kerb to be judged against, so it is returned as it
        // is.
        if (!site || site->road < 0) return site;
        if (site->inRoad)
            Problem(what + " at " + Where(pose->position) + " stands in the road; put it beyond the kerb");
        else if (site->lanes == 0)
            Problem(what + " at " + Where(pose->position) + " faces a kerb with no lane beside it");
        // Returned even after a kerb problem, so a terminal still gets its meeting point measured.
        return site;
    };
    for (const MapStop& s : map.stops)
        Station(s.place, "stop \"" + s.id + "\"");
    for (const MapFuelStation& f : map.fuelStations)
        Station(f.place, "fuel station \"" + f.id + "\"");
    for (const MapAdOffer& a : map.adOffers) {
        const std::string what = "advert offer \"" + a.id + "\"";
        auto pose = Resolve(a.place, what);
        if (pose && !network.Locate(pose->position).onCarriageway)
            Problem(what + " at " + Where(pose->position) + " is off road");
    }
    for (const MapTerminal& t : map.terminals) {
        const std::string what = "terminal \"" + t.id + "\"";
        const auto site = Station(t.place, what);
        // A missing meeting point is reported whatever became of the placement; the distance needs
        // a site to measure from.
        if (!t.meetingPoint) {
            Problem(what + " has no meeting point");
        } else if (site) {
            const float away = glm::length(*t.meetingPoint - site->origin.position);
            if (away > MEETING_REACH)
                Problem(what + "'s meeting point " + Where(*t.meetingPoint) + " is " +
                        std::to_string(static_cast<int>(away)) +
                        " m from it; leaving passengers walk there in a straight line");
        }
    }

    // A landmark's plot clear of every road and junction, sidewalks too.
    for (const MapLandmark& landmark : map.landmarks) {
        const Vector2 half = LandmarkMeshes::HalfPlot(landmark.kind);
        const float h = landmark.heading * engine::Math::DEG2RAD;
        // Heading 0 gives front (0, 1) and right (1, 0); heading 90 gives front (1, 0) and right
        // (0, -1), matching x east and z north.
        const Vector2 front(std::sin(h), std::cos(h)), right(front.y, -front.x);
        bool onRoad = false;
        for (float u = -1.f; u <= 1.f && !onRoad; u += 0.5f)
            for (float v = -1.f; v <= 1.f && !onRoad; v += 0.5f) {
                // Samples a grid of 5 by 5 points, edges and centre included: a half plot of 20 by
                // 10 m is probed every 10 m across and every 5 m deep. The first hit ends both
                // loops.
                const auto foot =
                    network.Locate(landmark.position + right * (u * half.x) + front * (v * half.y));
                onRoad = foot.inJunction || foot.onCarriageway || foot.onSidewalk;
            }
        if (onRoad)
            Problem("landmark \"" + landmark.id + "\" at " + Where(landmark.position) +
                    " has its plot on a road or its sidewalk; move it off");
    }

    // Gates across lanes, signals at stop lines, crossings over the road.
    for (const MapGate& gate : map.gates) {
        const std::string what = "gate \"" + gate.id + "\"";
        auto pose = Resolve(gate.place, what);
        if (pose && !RoadRuleSites::Gate(network, gate).onLane)
            Problem(what + " at " + Where(pose->position) + " stands off any lane");
    }
    for (const MapLightSet& set : map.lights)
        for (const MapLightApproach& approach : set.approaches)
            if (!RoadRuleSites::Light(network, set, approach).hasStopLine)
                Problem("lights at \"" + set.node + "\": road \"" + approach.road +
                        "\" has no stop line there (it must arrive at a junction of three roads or more)");
    for (const MapCrossing& crossing : map.crossings) {
        const std::string what = "crossing \"" + crossing.id + "\"";
        auto pose = Resolve(crossing.place, what);
        if (pose && !RoadRuleSites::Crossing(network, crossing).onRoad)
            Problem(what + " at " + Where(pose->position) + ": its rails miss the road");
    }

    // Lanes: everything should be reachable from the start, and no lane
    // should end where nothing goes on.
    if (startNode >= 0) {
        // Skipped without a start node, since there is then nothing to measure from.
        const auto reached = lanes.Reachable(startNode);
        // Keyed by road, direction and lane, so a cut-off lane gives one line, at its first
        // unreached node, and not one for each waypoint.
        std::map<std::tuple<int, bool, int>, bool> reported;
        for (std::size_t i = 0; i < lanes.Nodes().size(); ++i) {
            const LaneNode& n = lanes.Nodes()[i];
            if (reached[i] || n.road < 0) continue;
            auto key = std::make_tuple(n.road, n.backward, n.lane);
            if (reported[key]) continue;
            reported[key] = true;
            Problem("waypoint of road \"" + network.Roads()[static_cast<std::size_t>(n.road)].road->id +
                    "\" lane " + std::to_string(n.lane) + (n.backward ? " backward" : " forward") + " at " +
                    Where(n.position) + " is unreachable from the start point");
        }
    }
    // Needs no start node, and covers junction nodes too, which the pass above leaves out.
    for (const LaneNode& n : lanes.Nodes())
        if (n.next.empty()) {
            const std::string road =
                n.road >= 0 ? "road \"" + network.Roads()[static_cast<std::size_t>(n.road)].road->id + "\""
                            : "a junction";
            Problem("waypoint of " + road + " at " + Where(n.position) + " leads nowhere");
        }

    // Roads that cross with no junction between them: their own surfaces
    // (junction squares left out) must not meet.
    const auto& roads = network.Roads();
    // The road's centre line between its trims, as points. With curve points at 0, 12, 24 and 40 m
    // and trims at 5 and 35, it yields 5, 12, 24 and 35.
    auto Pieces = [](const RoadGeometry& g) {
        std::vector<Vector2> points{g.curve.PointAt(g.trimStart)};
        for (std::size_t i = 0; i < g.curve.Points().size(); ++i) {
            const float d = g.curve.Distances()[i];
            // Strict on both sides, so a curve point lying exactly on a trim is not added twice.
            if (d > g.trimStart && d < g.trimEnd) points.push_back(g.curve.Points()[i]);
        }
        points.push_back(g.curve.PointAt(g.trimEnd));
        return points;
    };
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const auto a = Pieces(roads[i]);
        // Starting at i + 1 takes each pair once and never sets a road against itself.
        for (std::size_t j = i + 1; j < roads.size(); ++j) {
            const auto b = Pieces(roads[j]);
            bool crossed = false;
            for (std::size_t p = 0; p + 1 < a.size() && !crossed; ++p)
                for (std::size_t q = 0; q + 1 < b.size() && !crossed; ++q)
                    if (SegmentsCross(a[p], a[p + 1], b[q], b[q + 1])) {
                        // The place shown is the middle of the first road's piece, not the exact
                        // crossing: a piece from (0, 0) to (40, 0) gives (20, 0).
                        Problem("roads \"" + roads[i].road->id + "\" and \"" + roads[j].road->id +
                                "\" cross at " + Where((a[p] + a[p + 1]) * 0.5f) + " without a junction");
                        // Stops both inner loops, so two roads get one line however often they
                        // cross.
                        crossed = true;
                    }
        }
    }
    return problems;
}

std::vector<std::string> MapChecker::CheckFile(const std::string& path) {
    MapParseResult parsed = MapParser::ParseFile(path);
    // The map may be dereferenced only after this test.
    if (!parsed.Ok()) return parsed.errors;
    return Check(*parsed.map);
}

} // namespace content
