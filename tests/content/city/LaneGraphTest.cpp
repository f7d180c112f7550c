// The lane graph carries traffic everywhere the roads go, keeping left,
// through junctions and round at dead ends, and plans routes on it.

#include "TestMaps.h"

#include "content/city/CityModel.h"
#include "content/city/LaneGraph.h"

namespace {

using engine::Vector2;

// Builds the lane graph of the small base map and checks its links, its side of the road and the
// routes planned over it. The data goes one way: the map makes a road network, the network makes
// the graph, and CityModel wraps these for routing from a start pose. The first two tests walk the
// nodes directly, while the last sees only the points of a finished route.
TEST(LaneGraph, EveryLaneIsReachableFromEveryOther) {
    const content::MapData map = citytest::Must(citytest::BaseMap());
    const content::RoadNetwork network(map);
    const content::LaneGraph lanes(network);
    ASSERT_GT(lanes.Nodes().size(), 40u);
    // Dead ends turn the lanes round, so the graph is one whole.
    for (int start :
         {0, static_cast<int>(lanes.Nodes().size() / 2), static_cast<int>(lanes.Nodes().size() - 1)}) {
        const auto reached = lanes.Reachable(start);
        EXPECT_EQ(std::count(reached.begin(), reached.end(), true), static_cast<long>(lanes.Nodes().size()))
            << "from " << start;
    }
    for (const auto& n : lanes.Nodes())
        EXPECT_FALSE(n.next.empty());
}

TEST(LaneGraph, NodesOnARoadKeepLeftOfTheirTravel) {
    const content::MapData map = citytest::Must(citytest::BaseMap());
    const content::RoadNetwork network(map);
    const content::LaneGraph lanes(network);
    // Counts the nodes really compared, since the skips below could otherwise leave the test
    // passing on nothing.
    int checked = 0;
    for (const auto& n : lanes.Nodes()) {
        // Nodes that belong to no road have no centre line to be left of, and a node without a
        // successor has no direction of travel.
        if (n.road < 0 || n.next.empty()) continue;
        const auto& next = lanes.Nodes()[static_cast<std::size_t>(n.next.front())];
        // A step onto another road does not follow this road's line, so it says nothing about the
        // side.
        if (next.road != n.road) continue;
        const Vector2 travel = next.position - n.position;
        const auto& curve = network.Roads()[static_cast<std::size_t>(n.road)].curve;
        const Vector2 centre = curve.PointAt(n.distance);
        // Turns the travel a quarter clockwise. Going east, (1, 0) becomes (0, -1), which is
        // south; a node 1.75 m north of the centre then gives -1.75, which is left.
        const Vector2 right(travel.y, -travel.x);
        EXPECT_LT(glm::dot(n.position - centre, right), 0.f) << "a lane node right of its travel";
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

TEST(CityModel, RouteGoesThroughEachGoalInTurnAlongTheLanes) {
    auto model = std::make_shared<const content::CityModel>(citytest::Must(citytest::BaseMap()));
    const auto start = model->StartPose("Tee");
    ASSERT_TRUE(start);
    const auto cp1 = model->CheckpointPose(0), cp2 = model->CheckpointPose(1);
    const auto route = model->Route(*start, {cp1->position, cp2->position});
    ASSERT_GT(route.size(), 10u);
    EXPECT_LT(glm::length(route.front() - start->position), 8.f);
    // Gives the index of the route point closest to a goal. As the points are in driving order,
    // comparing two indices tells which goal is passed first.
    auto Nearest = [&](const Vector2& goal) {
        std::size_t best = 0;
        for (std::size_t i = 0; i < route.size(); ++i)
            if (glm::length(route[i] - goal) < glm::length(route[best] - goal)) best = i;
        return best;
    };
    EXPECT_LT(glm::length(route[Nearest(cp1->position)] - cp1->position), 10.f);
    EXPECT_LT(Nearest(cp1->position), Nearest(cp2->position)) << "the first goal first";
    // Neighbouring points may be at most one node spacing apart, with 1 m of leeway; a larger gap
    // would mean the route left the lanes.
    for (std::size_t i = 1; i < route.size(); ++i)
        EXPECT_LT(glm::length(route[i] - route[i - 1]), content::LaneGraph::NODE_SPACING + 1.f) << "no jumps";
    EXPECT_TRUE(model->Route(*start, {Vector2(5000, 5000)}).empty()) << "a goal off every lane";
}

} // namespace
