// The geometry a map implies: lanes keep left, bends are rounded, roads
// stop short of their junctions, and placements land where they say.

#include "TestMaps.h"

#include "content/city/MapParser.h"
#include "content/city/RoadNetwork.h"

namespace {

using content::RoadNetwork;
using engine::Vector2;

// Builds the road network of the base map's T and measures it: lane offsets, rounded bends,
// trimmed ends at the junction, and the answers of Locate, LocateWithin and Resolve. Along makes
// the placements that Resolve turns into a position and heading; its lane stays -1 when a test
// names none. Offsets across a road are negative to the left of its direction, and the y of a
// Vector2 is the world's z. One test also sweeps the Jakarta map, and one builds a bare curve
// without any map.
content::MapPlacement Along(const char* road, float at, int lane = -1) {
    content::MapPlacement p;
    p.road = road;
    p.at = at;
    p.lane = lane;
    return p;
}

TEST(RoadNetwork, LanesKeepLeftWithLaneZeroAtTheKerb) {
    const content::MapData map = citytest::Must(citytest::BaseMap());
    const RoadNetwork network(map);
    const auto& east = network.Roads()[static_cast<std::size_t>(map.RoadIndex("main-east"))]; // 2 + 2 lanes
    EXPECT_LT(east.LaneOffset(false, 0), east.LaneOffset(false, 1)) << "forward lane 0 is the outer one";
    EXPECT_LT(east.LaneOffset(false, 1), 0.f) << "forward lanes left of the centre line";
    EXPECT_GT(east.LaneOffset(true, 1), 0.f) << "backward lanes right of it";
    EXPECT_GT(east.LaneOffset(true, 0), east.LaneOffset(true, 1));
    // Four lanes of 3.5 m make 14 m, half on each side of the centre line; the sidewalk is not
    // counted.
    EXPECT_FLOAT_EQ(east.LeftEdge(), -7.f);
    EXPECT_FLOAT_EQ(east.RightEdge(), 7.f);
    // Driving east (heading 90), left is north: the forward lanes have z > 0.
    const auto pose = network.Resolve(Along("main-east", 100.f, 0));
    ASSERT_TRUE(pose);
    EXPECT_NEAR(pose->heading, 90.f, 0.5f);
    // The outer lane's middle is half a lane in from the edge: 7 - 1.75 = 5.25. Its offset is
    // negative, yet z is positive, because left of an eastbound road is north.
    EXPECT_NEAR(pose->position.y, 5.25f, 1e-3f);
}

TEST(RoadNetwork, BendsAreRoundedWithoutKinks) {
    const content::MapData map = citytest::Must(citytest::BaseMap());
    const RoadNetwork network(map);
    const auto& side = network.Roads()[static_cast<std::size_t>(map.RoadIndex("side"))].curve;
    // The two legs through the sharp corner, about 102 m each, 204 m together. The ends are 200 m
    // apart in a straight line, so the rounded length must fall between the two.
    const float straight = glm::length(Vector2(20, -100)) + glm::length(Vector2(-20, -100));
    EXPECT_LT(side.Length(), straight) << "the arc cuts the corner";
    EXPECT_GT(side.Length(), 200.f);
    // The road turns about 22.6 degrees in all, so a corner left sharp would show the whole turn
    // in one half-metre step and fail the 5 degree limit. Stopping a metre early keeps the second
    // sample on the curve.
    for (float d = 1.f; d < side.Length() - 1.f; d += 0.5f)
        EXPECT_LT(std::abs(engine::Math::DeltaAngle(side.HeadingAt(d), side.HeadingAt(d + 0.5f))), 5.f)
            << "at " << d;
    const auto near = side.Closest(Vector2(25, -100));
    EXPECT_LT(near.gap, 10.f);
    EXPECT_LT(near.lateral, 0.f) << "a road heading south has the east on its left";
}

TEST(RoadNetwork, ABendTurningStraightBackStaysAtItsCorner) {
    // The map reader refuses such a bend; the centre line must still stay
    // put when one reaches it, instead of swinging its arc a world away.
    const content::RoadCurve curve({{0, 0}, {600, 0}, {-300, 0}, {300, 0}}, 40.f);
    // The corners span x from -300 to 600 on the line y = 0. The bounds allow a metre beyond that,
    // and sideways the curve's 40 plus a metre.
    for (const Vector2& p : curve.Points()) {
        EXPECT_GE(p.x, -301.f);
        EXPECT_LE(p.x, 601.f);
        EXPECT_LE(std::abs(p.y), 41.f) << p.x;
    }
    // The legs are 600, 900 and 600 m. The lower bound below catches the opposite failure, a curve
    // collapsed towards the 300 m between its two ends.
    EXPECT_LE(curve.Length(), 2100.f) << "no longer than the outline through its corners";
    EXPECT_GT(curve.Length(), 900.f);
}

TEST(RoadNetwork, RoadsStopShortOfTheirJunctionsWhichArePaved) {
    const content::MapData map = citytest::Must(citytest::BaseMap());
    const RoadNetwork network(map);
    ASSERT_EQ(network.Junctions().size(), 1u) << "dead ends make no junction";
    const content::Junction& j = network.Junctions()[0];
    EXPECT_EQ(j.ends.size(), 3u);
    for (const auto& g : network.Roads()) {
        const bool startsHere = g.fromNode == j.node, endsHere = g.toNode == j.node;
        if (startsHere) {
            EXPECT_GT(g.trimStart, 10.f) << g.road->id;
        } else {
            // A road that does not begin at the junction keeps its full length at that end,
            // starting at exactly 0.
            EXPECT_FLOAT_EQ(g.trimStart, 0.f) << g.road->id;
        }
        if (endsHere) {
            // trimEnd is a distance from the road's start, not an amount cut off, so it is
            // compared with the length less 10 m.
            EXPECT_LT(g.trimEnd, g.curve.Length() - 10.f) << g.road->id;
        }
    }
    const auto inside = network.Locate(j.position + Vector2(2, -2));
    EXPECT_TRUE(inside.inJunction);
    EXPECT_TRUE(inside.onCarriageway);
}

TEST(RoadNetwork, LocateTellsCarriagewaySidewalkAndOffRoad) {
    const content::MapData map = citytest::Must(citytest::BaseMap());
    const RoadNetwork network(map);
    struct Case {
        Vector2 point;
        bool carriageway, sidewalk;
    };
    // The west road has one 3.5 m lane each way, so z = 1 is on the carriageway and z = 5 past its
    // edge. It ends at x = -200, which puts the last point 30 m beyond although it is still in
    // line with the road.
    const Case cases[] = {
        {{-100, 1.f}, true, false},   // in a lane of the west road
        {{-100, 5.f}, false, true},   // on its sidewalk
        {{-100, 30.f}, false, false}, // off in the field
        {{-230, 0.f}, false, false},  // beyond the dead end
    };
    for (const Case& c : cases) {
        const auto foot = network.Locate(c.point);
        EXPECT_EQ(foot.onCarriageway, c.carriageway) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(foot.onSidewalk, c.sidewalk) << c.point.x << ", " << c.point.y;
    }
}

// The near-only question must give Locate's answer wherever it matters:
// every spot of Jakarta and the base map, a few metres apart.
TEST(RoadNetwork, LocateWithinAgreesWithLocateWhereverARoadIsNear) {
    const float reach = 12.f;
    auto jakarta = content::MapParser::ParseFile(std::string(LINTAS_MAPS_DIR) + "/Jakarta.json");
    ASSERT_TRUE(jakarta.Ok());
    for (const content::MapData& map : {citytest::Must(citytest::BaseMap()), *jakarta.map}) {
        const RoadNetwork network(map);
        Vector2 lo, hi;
        // The margin of 20 m is wider than the reach of 12, so the sweep also visits spots where
        // no road is near enough to count.
        network.Bounds(lo, hi, 20.f);
        int near = 0;
        for (float x = lo.x; x <= hi.x; x += 3.7f)
            for (float z = lo.y; z <= hi.y; z += 3.7f) {
                const auto all = network.Locate({x, z});
                const auto some = network.LocateWithin({x, z}, reach);
                // Compared before the split on distance, because the junction answer has to match
                // even where no road is within reach.
                ASSERT_EQ(some.inJunction, all.inJunction) << x << ", " << z;
                if (all.gap > reach) {
                    if (some.road >= 0) {
                        // Out of reach, LocateWithin may name no road or a different one, but
                        // never claim it is near: with a true gap of 15 m, an answer of 11 would
                        // fail.
                        EXPECT_GT(some.gap, reach) << x << ", " << z;
                    }
                    continue;
                }
                ++near;
                ASSERT_EQ(some.road, all.road) << x << ", " << z;
                // Compared without tolerance: the near-only search may skip roads but must compute
                // the same numbers for the one it picks.
                EXPECT_EQ(some.gap, all.gap);
                EXPECT_EQ(some.lateral, all.lateral);
                EXPECT_EQ(some.distance, all.distance);
                EXPECT_EQ(some.onCarriageway, all.onCarriageway);
                EXPECT_EQ(some.onSidewalk, all.onSidewalk);
            }
        // Without a minimum count the test would pass even if no sample ever came near a road.
        EXPECT_GT(near, 1000) << map.name;
    }
}

TEST(RoadNetwork, PlacementsAlongARoadOrFreeAndPastTheEndRefused) {
    const content::MapData map = citytest::Must(citytest::BaseMap());
    const RoadNetwork network(map);
    content::MapPlacement back = Along("main-west", 50.f, 0);
    back.backward = true;
    const auto pose = network.Resolve(back);
    ASSERT_TRUE(pose);
    EXPECT_NEAR(pose->heading, 270.f, 0.5f) << "the backward lane drives west";
    EXPECT_LT(pose->position.y, 0.f) << "on the south half, left of its own travel";
    content::MapPlacement free;
    // No road is named, so position and heading have to come back as given.
    free.position = Vector2(3, 4);
    free.heading = 45.f;
    EXPECT_EQ(network.Resolve(free)->position, Vector2(3, 4));
    std::string error;
    // The west road is 200 m long. A distance past its end must give no pose rather than be pulled
    // back to the end, and the reason goes to the optional error string.
    EXPECT_FALSE(network.Resolve(Along("main-west", 5000.f), &error));
    EXPECT_NE(error.find("past the end of road \"main-west\""), std::string::npos) << error;
}

} // namespace
