/*
 * Finds nodes and roads by id with a linear scan, the first match winning; pointers lead into the
 * map's own vectors and hold only until those change.
 */
#include "content/city/MapData.h"

namespace content {

const MapNode* MapData::FindNode(const std::string& id) const {
    for (const auto& node : nodes)
        if (node.id == id) return &node;
    return nullptr;
}

const MapRoad* MapData::FindRoad(const std::string& id) const {
    const int index = RoadIndex(id);
    return index < 0 ? nullptr : &roads[static_cast<std::size_t>(index)];
}

int MapData::RoadIndex(const std::string& id) const {
    for (std::size_t i = 0; i < roads.size(); ++i)
        if (roads[i].id == id) return static_cast<int>(i);
    return -1;
}

} // namespace content
