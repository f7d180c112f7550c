#pragma once
// A parsed map with everything derived from it: the road network and the
// lane graph. Shared (never copied or moved, since the network points into
// the map) by the city scene's builder, its root component and the
// autopilot's route planning.

#include "content/city/LaneGraph.h"
#include "content/city/MapData.h"
#include "content/city/RoadNetwork.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

class CityModel {
public:
    explicit CityModel(MapData map);
    CityModel(const CityModel&) = delete;
    CityModel& operator=(const CityModel&) = delete;

    // Null, with every fault logged, when the file does not parse.
    static std::shared_ptr<const CityModel> Load(const std::string& path);

    const MapData& Map() const { return map_; }
    const RoadNetwork& Network() const { return *network_; }
    const LaneGraph& Lanes() const { return *lanes_; }

    // The start point for `location`, else the first one; empty when the map has none.
    std::optional<Pose2> StartPose(const std::string& location) const;
    std::optional<Pose2> CheckpointPose(std::size_t index) const;

    // Lane positions from `start` (heading `heading`) through each goal in
    // turn, following the lanes the way traffic drives; empty when a goal
    // cannot be reached.
    std::vector<engine::Vector2> Route(const Pose2& start, const std::vector<engine::Vector2>& goals) const;

private:
    MapData map_;
    std::unique_ptr<RoadNetwork> network_;
    std::unique_ptr<LaneGraph> lanes_;
};

} // namespace content
