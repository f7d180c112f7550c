#pragma once
// What a map puts on its roads besides the stations: the children's
// groups on the sidewalks and the traffic sites (fixed spawners, parked
// crowds, trickles), each woken by the bus coming near.

#include <vector>

class Waypoint;

namespace engine {
class SceneObject;
}

namespace content {

class CityModel;

class TrafficSites {
public:
    // Metres: how near the bus comes before a site fills its lanes (beyond
    // what the bus sees of it in a city's haze), and how far round its
    // place a fixed spawner looks for lane nodes.
    static constexpr float WAKE_RADIUS = 160.f;
    static constexpr float SPAWNER_REACH = 70.f;

    // `waypoints` are the city's lane nodes in the lane graph's order.
    static void Build(const CityModel& model, const std::vector<Waypoint*>& waypoints,
                      engine::SceneObject* root);
};

} // namespace content
