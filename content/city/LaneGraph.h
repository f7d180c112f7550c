#pragma once
// The traffic-lane waypoint graph of a road network: nodes along the
// centre of every lane, in the direction of travel, joined through each
// junction to the lanes of the other roads (and turned round at dead ends).
// AI traffic follows it, the autopilot plans its route on it, and the map
// checker walks it to find lanes nobody can reach.

#include "content/city/RoadNetwork.h"

#include <string>
#include <vector>

namespace content {

struct LaneNode {
    engine::Vector2 position{0.f};
    int road = -1; // -1 for nodes inside a junction
    bool backward = false;
    int lane = 0;
    float distance = 0.f; // along the road, for nodes on a road
    std::vector<int> next;
};

class LaneGraph {
public:
    static constexpr float NODE_SPACING = 12.f;

    explicit LaneGraph(const RoadNetwork& network);

    const std::vector<LaneNode>& Nodes() const { return nodes_; }
    // The lane node nearest to `point` heading within 90 degrees of
    // `heading`; -1 when there is none.
    int Nearest(const engine::Vector2& point, float heading) const;
    int Nearest(const engine::Vector2& point) const;
    // Every node reachable from `start` (itself included).
    std::vector<bool> Reachable(int start) const;
    // Shortest path by length from `from` to `to`, both included; empty
    // when `to` cannot be reached.
    std::vector<int> Path(int from, int to) const;
    float Heading(int node) const;

private:
    int Add(const LaneNode& node);
    void Link(int from, int to);
    // Nodes of a curve from one lane end to another lane start.
    void Connect(int from, int to, const engine::Vector2& fromDir, const engine::Vector2& toDir);

    std::vector<LaneNode> nodes_;
};

} // namespace content
