/*
 * Owns a parsed map and derives from it first the road network, then the lane graph. Start points
 * and checkpoints are kept as places on the map, which the network resolves to poses on request.
 * Route works on the lane graph instead: it runs one shortest-path search per goal, each leg
 * starting at the node where the leg before it ended.
 */
#include "content/city/CityModel.h"

#include "content/city/MapParser.h"
#include "engine/core/Log.h"

#include <limits>
#include <queue>

namespace content {

using engine::Vector2;

// The network is built from the member map_, not from the parameter, which has just been moved
// from and dies with the constructor.
CityModel::CityModel(MapData map) : map_(std::move(map)) {
    network_ = std::make_unique<RoadNetwork>(map_);
    lanes_ = std::make_unique<LaneGraph>(*network_);
}

std::shared_ptr<const CityModel> CityModel::Load(const std::string& path) {
    MapParseResult parsed = MapParser::ParseFile(path);
    if (!parsed.Ok()) {
        for (const auto& line : parsed.errors)
            engine::Log::Error("map ", line);
        return nullptr;
    }
    return std::make_shared<const CityModel>(std::move(*parsed.map));
}

std::optional<Pose2> CityModel::StartPose(const std::string& location) const {
    const MapStartPoint* chosen = nullptr;
    for (const auto& s : map_.startPoints)
        if (s.location == location) {
            chosen = &s;
            break;
        }
    if (!chosen && !map_.startPoints.empty()) chosen = &map_.startPoints.front();
    if (!chosen) return std::nullopt;
    return network_->Resolve(chosen->place);
}

std::optional<Pose2> CityModel::CheckpointPose(std::size_t index) const {
    if (index >= map_.checkpoints.size()) return std::nullopt;
    return network_->Resolve(map_.checkpoints[index].place);
}

std::vector<Vector2> CityModel::Route(const Pose2& start, const std::vector<Vector2>& goals) const {
    const auto& nodes = lanes_->Nodes();
    int current = lanes_->Nearest(start.position, start.heading);
    if (current < 0) return {};
    // The route begins at the lane node found, not at the start position itself, which may lie
    // beside the lane.
    std::vector<Vector2> route{nodes[static_cast<std::size_t>(current)].position};
    for (const Vector2& goal : goals) {
        // Lengths from here to every node, then the cheapest node near the
        // goal: a checkpoint spans both directions, and the lane that gets
        // there without going round the block wins.
        std::vector<float> cost(nodes.size(), std::numeric_limits<float>::max());
        std::vector<int> previous(nodes.size(), -1);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        cost[static_cast<std::size_t>(current)] = 0.f;
        open.push({0.f, current});
        while (!open.empty()) {
            const auto [c, n] = open.top();
            open.pop();
            // A node is pushed again whenever a shorter way to it turns up. If it was queued at 30
            // and later at 20, the entry of 30 surfaces second and is dropped here.
            if (c > cost[static_cast<std::size_t>(n)]) continue;
            for (int k : nodes[static_cast<std::size_t>(n)].next) {
                const float step = glm::length(nodes[static_cast<std::size_t>(k)].position -
                                               nodes[static_cast<std::size_t>(n)].position);
                if (c + step < cost[static_cast<std::size_t>(k)]) {
                    cost[static_cast<std::size_t>(k)] = c + step;
                    previous[static_cast<std::size_t>(k)] = n;
                    open.push({c + step, k});
                }
            }
        }
        int best = -1;
        float bestCost = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (glm::length(nodes[i].position - goal) > LaneGraph::NODE_SPACING + 8.f) continue;
            // Without the test against current, a goal near the leg's start would pick that node
            // at cost 0 and the leg would be empty. Nodes the search did not reach still hold the
            // maximum and fail the comparison.
            if (cost[i] < bestCost && static_cast<int>(i) != current) {
                bestCost = cost[i];
                best = static_cast<int>(i);
            }
        }
        // One goal out of reach discards the legs already found, so callers get a whole route or
        // none.
        if (best < 0) return {};
        std::vector<int> leg;
        // The links lead backwards from the goal, hence the reversed copy below. The leg's first
        // node is left out because the route already ends with it.
        for (int n = best; n >= 0 && n != current; n = previous[static_cast<std::size_t>(n)])
            leg.push_back(n);
        for (auto it = leg.rbegin(); it != leg.rend(); ++it)
            route.push_back(nodes[static_cast<std::size_t>(*it)].position);
        current = best;
    }
    return route;
}

} // namespace content
