/*
 * Places the children's groups and the traffic sites of a map. Build resolves each site to a
 * roadside pose, finds the nearest lane node heading the same way, and hands both to the builder
 * for the site's kind. The builders put a trigger sphere at the site and hook its player event to
 * the component that fills or releases the traffic. Lane nodes and waypoints share one index
 * throughout, so a node found in the lane graph is also the waypoint to drive to.
 */
#include "content/city/TrafficSites.h"

#include "content/city/CityModel.h"
#include "content/city/StationSite.h"
#include "content/prefabs/BimbaroGroupPrefab.h"
#include "content/prefabs/TrafficPrefab.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/AIWaypointContainer.h"
#include "game/AI/AISpawner.h"
#include "game/AI/AISpawner2.h"
#include "game/AI/CrowdArea.h"
#include "game/AI/CrowdPoint.h"
#include "game/AI/SimpleAI.h"
#include "game/AI/TrafficGroup.h"
#include "game/AI/VorlaAI.h"
#include "game/AI/VorlaBusAI.h"
#include "game/AI/Waypoint.h"
#include "game/Essentials/GameLayers.h"
#include "game/Essentials/PlayerDetector.h"

#include <algorithm>
#include <iterator>

namespace content {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The detector's object at the site: a sphere the bus drives into.
SceneObject* Site(const std::string& name, const Vector3& at, SceneObject* root) {
    // Comes back inactive: the caller adds its components and listeners first and then activates
    // it, so that nothing runs half set up.
    SceneObject* o = SceneObject::Create(name, root);
    o->SetActive(false);
    o->SetLayer(GameLayers::ZONE);
    o->GetTransform().SetPosition(at);
    auto* zone = o->AddComponent<engine::SphereCollider>();
    zone->SetRadius(TrafficSites::WAKE_RADIUS);
    zone->SetTrigger(true);
    return o;
}

// Lane nodes on roads (not in junctions) following `start` along its lane.
std::vector<int> LaneFrom(const LaneGraph& lanes, int start, int count) {
    // Takes the first way on at each node and stops at a junction node, a dead end or the count,
    // so the result may be shorter than asked. A negative start gives an empty list. The count
    // also ends the walk on a closed loop, where nodes could repeat.
    std::vector<int> out;
    for (int n = start; n >= 0 && static_cast<int>(out.size()) < count;) {
        const LaneNode& node = lanes.Nodes()[static_cast<std::size_t>(n)];
        if (node.road < 0 || node.next.empty()) break;
        out.push_back(n);
        n = node.next.front();
    }
    return out;
}

void Spawner(const MapTrafficSite& t, const Vector3& at, const LaneGraph& lanes,
             const std::vector<Waypoint*>& waypoints, SceneObject* root) {
    SceneObject* o = Site("Traffic " + t.id, at, root);
    auto* spawner = o->AddComponent<AISpawner>();
    // Unlike the other kinds, this one follows no lane: it gathers nodes in both directions and on
    // any road within reach, measured flat. Junction nodes and dead ends are left out.
    for (std::size_t i = 0; i < lanes.Nodes().size(); ++i) {
        const LaneNode& node = lanes.Nodes()[i];
        const Vector2 p(at.x, at.z);
        if (node.road >= 0 && !node.next.empty() &&
            glm::length(node.position - p) < TrafficSites::SPAWNER_REACH)
            spawner->wp.emplace_back(waypoints[i]);
    }
    spawner->mask = engine::Layers::Bit(GameLayers::TRAFFIC) | engine::Layers::Bit(GameLayers::PLAYER);
    spawner->OnPlayerEnter.AddSceneListener(spawner, &AISpawner::Spawn);
    o->SetActive(true);
}

void Crowd(const MapTrafficSite& t, const Vector3& at, int nearest, const LaneGraph& lanes,
           const std::vector<Waypoint*>& waypoints, SceneObject* root) {
    SceneObject* o = Site("Traffic " + t.id, at, root);
    auto* crowd = o->AddComponent<AISpawner2>();
    // One node more than there are cars, because each point needs the next node as its target: 3
    // cars take 4 nodes. A shorter lane gives fewer points.
    const std::vector<int> line = LaneFrom(lanes, nearest, t.cars + 1);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        auto* point = SceneObject::Create("Crowd point", o)->AddComponent<CrowdPoint>();
        point->GetTransform().SetPosition(
            waypoints[static_cast<std::size_t>(line[i])]->GetTransform().Position() +
            Vector3(0.f, 0.8f, 0.f));
        point->target = waypoints[static_cast<std::size_t>(line[i + 1])];
        crowd->cp.emplace_back(point);
    }
    crowd->OnPlayerEnter.AddSceneListener(crowd, &AISpawner2::Populate);
    o->SetActive(true);
}

void Trickle(const MapTrafficSite& t, const Vector3& at, int nearest, const std::vector<Waypoint*>& waypoints,
             SceneObject* root) {
    SceneObject* o = Site("Traffic " + t.id, at, root);
    auto* trickle = o->AddComponent<CrowdArea>();
    trickle->spawnPoint = waypoints[static_cast<std::size_t>(nearest)];
    trickle->totalAI = t.cars;
    // CrowdArea is woken through a separate PlayerDetector, whereas the two spawners raise
    // OnPlayerEnter themselves.
    auto* detector = o->AddComponent<PlayerDetector>();
    detector->OnPlayerEnter.AddSceneListener(trickle, &CrowdArea::Populate);
    o->SetActive(true);
}

// Vehicles that drive themselves along the lane from the site on, one to a
// lane node, asleep until the bus comes near.
TrafficGroup* Group(const MapTrafficSite& t, const Vector3& at, SceneObject* root) {
    // Returned already active and with no vehicles; the caller fills the list straight afterwards,
    // within the same build.
    SceneObject* o = Site("Traffic " + t.id, at, root);
    auto* group = o->AddComponent<TrafficGroup>();
    auto* detector = o->AddComponent<PlayerDetector>();
    detector->OnPlayerEnter.AddSceneListener(group, &TrafficGroup::Release);
    o->SetActive(true);
    return group;
}

// Puts a vehicle on lane node `from`, facing node `to`.
void PlaceOnLane(SceneObject& vehicle, const Waypoint& from, const Waypoint& to, float lift) {
    const Vector3 p = from.GetTransform().Position();
    vehicle.GetTransform().SetPosition(p + Vector3(0.f, lift, 0.f));
    Vector3 way = to.GetTransform().Position() - p;
    // The height difference is dropped so that the vehicle stands level and only turns about the
    // vertical.
    way.y = 0.f;
    // Two nodes at the same spot give no direction, and normalizing a zero vector would give NaN,
    // so the rotation is then left as it was.
    if (glm::dot(way, way) > 1e-6f)
        vehicle.GetTransform().SetRotation(engine::Math::LookRotation(glm::normalize(way)));
}

void Motorcycles(const MapTrafficSite& t, const Vector3& at, int nearest, const LaneGraph& lanes,
                 const std::vector<Waypoint*>& waypoints, SceneObject* root) {
    TrafficGroup* group = Group(t, at, root);
    // The extra node gives the last motorcycle somewhere to head for; they stand one node apart,
    // the first at the site's nearest node.
    const std::vector<int> line = LaneFrom(lanes, nearest, t.cars + 1);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Waypoint* from = waypoints[static_cast<std::size_t>(line[i])];
        Waypoint* to = waypoints[static_cast<std::size_t>(line[i + 1])];
        SimpleAI* motor = TrafficPrefab::BuildMotorcycle(false);
        // Parented before it is placed, so the lane position is the last thing written to the
        // transform.
        motor->Owner().GetTransform().SetParent(&root->GetTransform());
        PlaceOnLane(motor->Owner(), *from, *to, 0.f);
        motor->waypoint = to;
        group->vehicles.emplace_back(&motor->Owner());
    }
}

// The lane ahead of `start` for the AI bus to follow: round the loop back
// to `start` when the lanes lead there, else as far as they go.
void BusRoute(engine::AIWaypointContainer& route, const LaneGraph& lanes, int start,
              const std::vector<Waypoint*>& waypoints) {
    // Marks visited nodes so that the walk ends on any cycle, even one that never returns to the
    // start.
    std::vector<bool> seen(lanes.Nodes().size(), false);
    route.loop = false;
    for (int n = start; n >= 0;) {
        if (seen[static_cast<std::size_t>(n)]) {
            // Only a return to the start makes a loop: 5, 6, 7, 5 loops, but 5, 6, 7, 6 does not,
            // since repeating the whole list would jump from 7 to 5. The repeated node is not
            // added again.
            route.loop = n == start;
            break;
        }
        seen[static_cast<std::size_t>(n)] = true;
        route.waypoints.emplace_back(&waypoints[static_cast<std::size_t>(n)]->Owner());
        const LaneNode& node = lanes.Nodes()[static_cast<std::size_t>(n)];
        // Junction nodes are followed too, unlike in LaneFrom, as the bus has to drive through
        // them.
        n = node.next.empty() ? -1 : node.next.front();
    }
}

// An AI bus first, then cars, a lane node apart each.
void Drivers(const MapTrafficSite& t, const Vector3& at, int nearest, const LaneGraph& lanes,
             const std::vector<Waypoint*>& waypoints, SceneObject* root) {
    TrafficGroup* group = Group(t, at, root);
    // Two nodes for each vehicle, the bus being one of t.cars. With 3, the bus stands on node 4
    // facing 5, and the cars on nodes 2 and 0.
    const std::vector<int> line = LaneFrom(lanes, nearest, 2 * t.cars + 1);
    static constexpr eTrafficKind CARS[] = {eTrafficKind::Sedan, eTrafficKind::Hatchback,
                                            eTrafficKind::Angkot, eTrafficKind::Pickup};
    // The bus at the front of the line, the cars behind it two nodes apart.
    for (int i = t.cars - 1; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(2 * i);
        // A lane too short for a slot leaves it empty, starting from the front: with 4 nodes and 3
        // vehicles, slot 2 would need node 5, so the bus is left out and the two cars remain.
        if (k + 1 >= line.size()) continue;
        Waypoint* from = waypoints[static_cast<std::size_t>(line[k])];
        Waypoint* to = waypoints[static_cast<std::size_t>(line[k + 1])];
        SceneObject* vehicle = nullptr;
        if (i == t.cars - 1) {
            VorlaBusAI* bus = TrafficPrefab::BuildSensingBus();
            auto* route = bus->Owner().AddComponent<engine::AIWaypointContainer>();
            // The route starts at the node ahead of the bus, not the one it stands on, so it does
            // not begin by turning back for a point already reached.
            BusRoute(*route, lanes, line[k + 1], waypoints);
            bus->waypointContainer = route;
            vehicle = &bus->Owner();
        } else {
            // Kinds repeat in the order of the table by slot: slot 0 is a Sedan, and slot 4 is one
            // again.
            VorlaAI* car =
                TrafficPrefab::BuildSensingCar(CARS[static_cast<std::size_t>(i) % std::size(CARS)]);
            car->currentWaypoint = to;
            vehicle = &car->Owner();
        }
        // The group receives its vehicles switched off, so they wait until it is released.
        vehicle->SetActive(false);
        vehicle->GetTransform().SetParent(&root->GetTransform());
        PlaceOnLane(*vehicle, *from, *to, 0.1f);
        group->vehicles.emplace_back(vehicle);
    }
}

} // namespace

// The children's groups come first because they need no waypoints; they are still built when the
// check below ends the work.
void TrafficSites::Build(const CityModel& model, const std::vector<Waypoint*>& waypoints, SceneObject* root) {
    const MapData& map = model.Map();
    for (const MapChildren& children : map.children) {
        // Going through StationSite gives the group the heading of the traffic on its side of the
        // road, and the height of that road's kerb.
        const auto site = StationSite::Of(model.Network(), children.place);
        if (!site) continue;
        const Vector2 p = site->origin.position;
        // Map positions are flat, so their y becomes the world's z.
        BimbaroGroupPrefab::Build(Vector3(p.x, site->layout.kerbHeight, p.y), site->origin.heading, root);
    }
    const LaneGraph& lanes = model.Lanes();
    // The builders index waypoints by lane node, so lists of different lengths would pair nodes
    // with the wrong waypoints or run past the end. No traffic is built then.
    if (waypoints.size() != lanes.Nodes().size()) return;
    for (const MapTrafficSite& t : map.traffic) {
        const auto site = StationSite::Of(model.Network(), t.place);
        if (!site) continue;
        // The heading matters as well as the distance: it was turned to suit the site's side of
        // the road, which favours the lane driving that way over the opposite one.
        const int nearest = lanes.Nearest(site->origin.position, site->origin.heading);
        if (nearest < 0) {
            engine::Log::Warning("traffic site \"", t.id, "\": no lane near it");
            continue;
        }
        const Vector3 at(site->origin.position.x, 0.f, site->origin.position.y);
        switch (t.kind) {
        case eTrafficSite::Spawner:
            Spawner(t, at, lanes, waypoints, root);
            break;
        case eTrafficSite::Crowd:
            Crowd(t, at, nearest, lanes, waypoints, root);
            break;
        case eTrafficSite::Trickle:
            Trickle(t, at, nearest, waypoints, root);
            break;
        case eTrafficSite::Motorcycles:
            Motorcycles(t, at, nearest, lanes, waypoints, root);
            break;
        case eTrafficSite::Drivers:
            Drivers(t, at, nearest, lanes, waypoints, root);
            break;
        }
    }
}

} // namespace content
