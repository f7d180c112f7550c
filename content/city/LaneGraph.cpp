/*
 * Turns the road network into a directed graph that runs the way traffic drives. The constructor
 * first lays a chain of nodes along each lane of each road, then joins the chains at the map's
 * nodes with curved connections, which add nodes of their own. Nodes are referred to by index
 * throughout, since the node list grows while it is being linked. The queries then find the node
 * nearest a point, the nodes reachable from one, and the shortest path between two, all by
 * following the forward links.
 */
#include "content/city/LaneGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace content {

using engine::Vector2;

namespace {

// One lane's chain on one road, needed only while the constructor joins lanes. First and last
// follow the driving direction, so for a backward lane the first node lies at the road's far end.
struct LaneRun {
    int road;
    bool backward;
    int lane;
    int first; // node where the lane enters the road surface
    int last;  // node where it leaves it
};

} // namespace

LaneGraph::LaneGraph(const RoadNetwork& network) {
    const auto& roads = network.Roads();
    std::vector<LaneRun> runs;
    for (std::size_t r = 0; r < roads.size(); ++r) {
        const RoadGeometry& g = roads[r];
        const float from = g.trimStart, to = g.trimEnd;
        // A road whose junction trims leave less than half a metre gets no lanes, so no connection
        // passes through it.
        if (to - from < 0.5f) continue;
        // Rounding up keeps the nodes at most NODE_SPACING apart along the curve. At least one
        // piece means at least two nodes, so a chain's first and last nodes differ and its
        // direction can be measured.
        const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / NODE_SPACING)));
        for (int dir = 0; dir < 2; ++dir) {
            const bool backward = dir == 1;
            const int lanes = backward ? g.road->lanesBackward : g.road->lanesForward;
            for (int lane = 0; lane < lanes; ++lane) {
                const float offset = g.LaneOffset(backward, lane);
                int previous = -1, first = -1;
                for (int p = 0; p <= pieces; ++p) {
                    // Backward lanes run from the road's end to its start.
                    const float t =
                        static_cast<float>(backward ? pieces - p : p) / static_cast<float>(pieces);
                    const float d = from + (to - from) * t;
                    LaneNode node;
                    node.position = g.curve.PointAt(d) + g.curve.RightAt(d) * offset;
                    node.road = static_cast<int>(r);
                    node.backward = backward;
                    node.lane = lane;
                    // Distance is measured from the road's start in both directions, so it falls
                    // along a backward lane: 100, 75, 50, 25, 0 on a 100 m stretch cut in four.
                    node.distance = d;
                    const int index = Add(node);
                    if (previous >= 0)
                        Link(previous, index);
                    else
                        first = index;
                    previous = index;
                }
                runs.push_back({static_cast<int>(r), backward, lane, first, previous});
            }
        }
    }

    // A lane arrives at a node when it runs towards it: forward lanes at
    // the road's `to` node, backward lanes at its `from` node.
    auto ArrivesAt = [&](const LaneRun& run, int node) {
        const RoadGeometry& g = roads[static_cast<std::size_t>(run.road)];
        return run.backward ? g.fromNode == node : g.toNode == node;
    };
    auto LeavesFrom = [&](const LaneRun& run, int node) {
        const RoadGeometry& g = roads[static_cast<std::size_t>(run.road)];
        return run.backward ? g.toNode == node : g.fromNode == node;
    };
    auto Direction = [&](int a, int b) {
        const Vector2 d =
            nodes_[static_cast<std::size_t>(b)].position - nodes_[static_cast<std::size_t>(a)].position;
        const float len = glm::length(d);
        // Nodes that all but coincide give no direction; the fixed unit vector avoids a division
        // by zero.
        return len > 1e-4f ? d / len : Vector2(0, 1);
    };
    // Nodes store only their successors, so finding the one before means scanning the graph.
    // Connections lead only into curve nodes and the first nodes of chains, so for a chain's last
    // node the answer is its neighbour on the same lane.
    auto Before = [&](int node) {
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            for (int n : nodes_[i].next)
                if (n == node) return static_cast<int>(i);
        return node;
    };

    for (std::size_t n = 0; n < network.Map().nodes.size(); ++n) {
        const int node = static_cast<int>(n);
        std::vector<const LaneRun*> in, out;
        for (const LaneRun& run : runs) {
            if (ArrivesAt(run, node)) in.push_back(&run);
            if (LeavesFrom(run, node)) out.push_back(&run);
        }
        // Roads meeting here other than by the same end: a dead end turns
        // its lanes round, a junction sends each lane into every other road.
        int endsHere = 0;
        for (const RoadGeometry& g : roads)
            endsHere += (g.fromNode == node) + (g.toNode == node);
        // A road that loops back to this node counts twice here, so it does not make a dead end.
        const bool deadEnd = endsHere == 1;
        for (const LaneRun* a : in) {
            // Per target road-direction, join the matching lane (or the
            // nearest one that exists).
            for (const LaneRun* b : out) {
                // Turning round into the same road's other direction only
                // at a dead end. (A road looping back to this node leaves
                // by its start in the same direction: that is the way on.)
                const bool sameEnd = b->road == a->road && b->backward != a->backward;
                if (sameEnd && !deadEnd) continue;
                const int lanesOut = b->backward
                                         ? roads[static_cast<std::size_t>(b->road)].road->lanesBackward
                                         : roads[static_cast<std::size_t>(b->road)].road->lanesForward;
                // Lane to lane of the same number; a lane with no partner
                // merges into the last one, and the last incoming lane also
                // feeds any extra lanes of a wider road.
                const RoadGeometry& ga = roads[static_cast<std::size_t>(a->road)];
                const int lanesIn = a->backward ? ga.road->lanesBackward : ga.road->lanesForward;
                // Three lanes running into two join 0 to 0, 1 to 1 and 2 to 1. One lane running
                // into three joins 0 to 0 as its partner, and the widening rule adds 1 and 2.
                const bool partner = b->lane == std::min(a->lane, lanesOut - 1);
                const bool widening = a->lane == lanesIn - 1 && b->lane > a->lane;
                if (!partner && !widening) continue;
                const Vector2 fromDir = Direction(Before(a->last), a->last);
                // The first link of a chain's first node is the next node on its own lane, as
                // chains are linked before any connection is made. It gives the direction in which
                // the curve has to arrive.
                const int after = nodes_[static_cast<std::size_t>(b->first)].next.empty()
                                      ? b->first
                                      : nodes_[static_cast<std::size_t>(b->first)].next.front();
                Connect(a->last, b->first, fromDir, after == b->first ? fromDir : Direction(b->first, after));
            }
        }
    }
}

int LaneGraph::Add(const LaneNode& node) {
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size() - 1);
}

// Refuses a duplicate link, so a successor is listed once however often it is joined.
void LaneGraph::Link(int from, int to) {
    auto& next = nodes_[static_cast<std::size_t>(from)].next;
    if (std::find(next.begin(), next.end(), to) == next.end()) next.push_back(to);
}

void LaneGraph::Connect(int from, int to, const Vector2& fromDir, const Vector2& toDir) {
    // Copied rather than referenced: Add below may reallocate the node list.
    const Vector2 p0 = nodes_[static_cast<std::size_t>(from)].position;
    const Vector2 p3 = nodes_[static_cast<std::size_t>(to)].position;
    const float span = glm::length(p3 - p0);
    // A cubic curve leaving along the lane and arriving along the next one;
    // a turn-round at a dead end bulges out to its own width.
    const float reach = std::max(span * 0.4f, 4.f);
    // With a span of 20 the control points sit 8 m out. With a span of 3.5 the share would be only
    // 1.4 m, so the minimum of 4 m applies and the turn keeps some room.
    const Vector2 p1 = p0 + fromDir * reach;
    const Vector2 p2 = p3 - toDir * reach;
    // A span of 20 gives four pieces and so three new nodes, the two ends being there already. The
    // minimum of two pieces puts at least one node on even the shortest connection.
    const int pieces = std::max(2, static_cast<int>(std::ceil(span / 6.f)));
    int previous = from;
    for (int s = 1; s < pieces; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(pieces);
        const float u = 1.f - t;
        LaneNode node;
        // Only the position is filled in; road, lane and distance keep the defaults of LaneNode,
        // as a connection belongs to no single lane.
        node.position = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        const int index = Add(node);
        Link(previous, index);
        previous = index;
    }
    Link(previous, to);
}

// Where a lane branches, the first link decides the heading. A node without successors takes the
// direction of the link that leads into it, found by a scan of the graph, and a node with no links
// at all reports 0. The index is not checked, so it must be valid.
float LaneGraph::Heading(int node) const {
    const LaneNode& n = nodes_[static_cast<std::size_t>(node)];
    if (!n.next.empty())
        return RoadCurve::HeadingOf(nodes_[static_cast<std::size_t>(n.next.front())].position - n.position);
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        for (int k : nodes_[i].next)
            if (k == node) return RoadCurve::HeadingOf(n.position - nodes_[i].position);
    return 0.f;
}

// Considers only nodes heading within 90 degrees of the given heading, so that a point between two
// opposite lanes finds the one going its way. Returns -1 when no node qualifies.
int LaneGraph::Nearest(const Vector2& point, float heading) const {
    int best = -1;
    float bestGap = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const float gap = glm::length(nodes_[i].position - point);
        // The distance test comes first because Heading may have to scan the whole graph.
        if (gap >= bestGap) continue;
        if (std::abs(engine::Math::DeltaAngle(Heading(static_cast<int>(i)), heading)) > 90.f) continue;
        best = static_cast<int>(i);
        bestGap = gap;
    }
    return best;
}

// Direction plays no part here, so the result may lie on the oncoming lane. Equal distances keep
// the lower index, and an empty graph gives -1.
int LaneGraph::Nearest(const Vector2& point) const {
    int best = -1;
    float bestGap = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const float gap = glm::length(nodes_[i].position - point);
        if (gap < bestGap) {
            best = static_cast<int>(i);
            bestGap = gap;
        }
    }
    return best;
}

// Flood fill along the forward links, with the start itself included. A start out of range yields
// a list with nothing marked.
std::vector<bool> LaneGraph::Reachable(int start) const {
    std::vector<bool> seen(nodes_.size(), false);
    if (start < 0 || start >= static_cast<int>(nodes_.size())) return seen;
    std::vector<int> stack{start};
    seen[static_cast<std::size_t>(start)] = true;
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        for (int k : nodes_[static_cast<std::size_t>(n)].next)
            if (!seen[static_cast<std::size_t>(k)]) {
                // Marked when pushed rather than when popped, so a node enters the stack at most
                // once even where lanes merge or form loops.
                seen[static_cast<std::size_t>(k)] = true;
                stack.push_back(k);
            }
    }
    return seen;
}

// Shortest path by driven length, both end nodes included. It is empty when either index is out of
// range or the target cannot be reached.
std::vector<int> LaneGraph::Path(int from, int to) const {
    const int count = static_cast<int>(nodes_.size());
    if (from < 0 || to < 0 || from >= count || to >= count) return {};
    std::vector<float> cost(nodes_.size(), std::numeric_limits<float>::max());
    std::vector<int> previous(nodes_.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(from)] = 0.f;
    open.push({0.f, from});
    while (!open.empty()) {
        const auto [c, n] = open.top();
        open.pop();
        if (c > cost[static_cast<std::size_t>(n)]) continue;
        // Entries come out in order of cost and steps are not negative, so the target's cost is
        // final once it is popped.
        if (n == to) break;
        for (int k : nodes_[static_cast<std::size_t>(n)].next) {
            const float step = glm::length(nodes_[static_cast<std::size_t>(k)].position -
                                           nodes_[static_cast<std::size_t>(n)].position);
            if (c + step < cost[static_cast<std::size_t>(k)]) {
                cost[static_cast<std::size_t>(k)] = c + step;
                previous[static_cast<std::size_t>(k)] = n;
                open.push({c + step, k});
            }
        }
    }
    // Without this check an unreached target would come back as a path of one node. When both ends
    // are the same node that is the right answer, hence the exception.
    if (from != to && previous[static_cast<std::size_t>(to)] < 0) return {};
    std::vector<int> path;
    for (int n = to; n >= 0; n = previous[static_cast<std::size_t>(n)]) {
        path.push_back(n);
        if (n == from) break;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace content
