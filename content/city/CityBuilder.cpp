/*
 * Turns a city model into scene objects: ground and building meshes, the lane graph's waypoints,
 * then all that the map places on its roads. AddSteps spreads the work over the steps of a scene
 * load, which share one BuildState, while BuildNow runs the same makers in a single call. The
 * order is fixed: the root comes first because the rest hangs below it, and the waypoints precede
 * the placements because the traffic sites need them. A placement that resolves to nowhere is
 * skipped and the rest of the city is still built.
 */
#include "content/city/CityBuilder.h"

#include "content/city/CityGeometry.h"
#include "content/city/CityMaterials.h"
#include "content/city/CityRoot.h"
#include "content/city/MapChecker.h"
#include "content/city/MapParser.h"
#include "content/city/RoadRuleSites.h"
#include "content/city/StationSite.h"
#include "content/city/StreetLamps.h"
#include "content/city/TrafficSites.h"
#include "content/meshes/MeshUpload.h"
#include "content/prefabs/AdOfferPrefab.h"
#include "content/prefabs/CrossingPrefab.h"
#include "content/prefabs/FuelStationPrefab.h"
#include "content/prefabs/GatePrefab.h"
#include "content/prefabs/HaltePrefab.h"
#include "content/prefabs/TerminalPrefab.h"
#include "content/prefabs/TrafficLightPrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/AI/Waypoint.h"
#include "game/AI/WaypointContainer.h"
#include "game/Bus/SpawnPoint.h"
#include "game/EnvironmentElement/CheckPoint.h"
#include "game/EnvironmentElement/TownDetector.h"
#include "game/EnvironmentElement/TreeContainer.h"
#include "game/Essentials/GameLayers.h"
#include "game/Essentials/Map.h"
#include "game/Essentials/MapBounds.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/Tutorial/TutorialTrigger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace content {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

// Metres: a section zone reaches from 10 m under the ground to well above the bus.
constexpr float SECTION_ZONE_HEIGHT = 40.f;

// What the steps of one build share.
struct BuildState {
    std::string mapPath;
    // Shared with the CityRoot component, so the model outlives the build.
    std::shared_ptr<const CityModel> model;
    // Needed until the placements are done, because the street lamps are read from it after the
    // cells.
    std::unique_ptr<CityGeometry> geometry;
    std::vector<std::shared_ptr<engine::Material>> materials;
    engine::Ref<SceneObject> root;
    engine::Ref<SceneObject> trees; // every cell's trees, which the HUD's tree button hides
    // The first cell not yet made; it carries the progress from one step to the next.
    std::size_t nextCell = 0;
    std::string fault;                // for the scene's `Map`
    std::vector<Waypoint*> waypoints; // the lane graph's nodes, in its order
};

// Map positions are flat, so their y becomes the world's z and the height is given apart: (3, 7)
// at height 0.3 is (3, 0.3, 7).
Vector3 Ground(const Vector2& p, float y = 0.f) {
    return Vector3(p.x, y, p.y);
}

void MakeRoot(BuildState& s) {
    SceneObject* root = SceneObject::Create("City " + s.model->Map().name);
    root->AddComponent<CityRoot>()->model = s.model;
    Vector2 low, high; // the ground's extent, which a resumed drive must stand on
    s.model->Network().Bounds(low, high, s.model->Map().decor.groundMargin);
    // Out to whole ground tiles, as the ground and its walls are laid: a bus
    // pushing at the wall is still on the map.
    const float tile = CityGeometry::GROUND_TILE;
    // Low rounds down and high rounds up, so the area can only grow. If a tile were 50 m, -120
    // would become -150 and 120 would become 150.
    low = glm::floor(low / tile) * tile;
    high = glm::ceil(high / tile) * tile;
    root->AddComponent<MapBounds>()->SetGround(low, high);
    SceneObject* trees = SceneObject::Create("Roadside trees", root);
    root->AddComponent<TreeContainer>()->container = trees;
    s.trees = trees;
    s.root = root;
}

// `count` is an upper limit: the loop goes on from `nextCell` and ends early when the cells run
// out. Ten cells taken four at a time come as 4, 4 and 2, and a further call does nothing.
void MakeCells(BuildState& s, std::size_t count) {
    const auto& cells = s.geometry->Cells();
    for (std::size_t n = 0; n < count && s.nextCell < cells.size(); ++n, ++s.nextCell) {
        const CityCell& cell = cells[s.nextCell];
        // The longest name fits: "Trees " is 6 characters, two ints take up to 11 each, and the
        // comma and terminator bring it to 30.
        char name[48];
        std::snprintf(name, sizeof name, "Cell %d,%d", cell.x, cell.z);
        SceneObject* object = SceneObject::Create(name, s.root.Get());
        object->SetLayer(GameLayers::ROAD);
        if (!cell.render.Empty()) {
            auto* renderer = object->AddComponent<engine::MeshRenderer>();
            renderer->SetMesh(MeshUpload::ToMesh(cell.render, name));
            renderer->materials = s.materials;
        }
        if (!cell.collision.Empty()) MeshUpload::AddCollider(*object, cell.collision);
        if (!cell.trees.Empty()) {
            std::snprintf(name, sizeof name, "Trees %d,%d", cell.x, cell.z);
            auto* trees = SceneObject::Create(name, s.trees.Get())->AddComponent<engine::MeshRenderer>();
            trees->Owner().SetLayer(GameLayers::ROAD);
            trees->SetMesh(MeshUpload::ToMesh(cell.trees, name));
            // The tree mesh is given a single material, taken from its place in the shared list,
            // which is indexed by eCitySurface.
            trees->materials = {s.materials[static_cast<std::size_t>(eCitySurface::Props)]};
        }
        if (!cell.sight.Empty()) {
            // A layer belongs to a whole object, so the sight collider needs a child of its own:
            // it lies on SCENERY while the cell stays on ROAD.
            SceneObject* sight = SceneObject::Create("Sight", object);
            sight->SetLayer(GameLayers::SCENERY);
            MeshUpload::AddCollider(*sight, cell.sight);
        }
    }
}

// Where the spawner riding with the bus may put a car: on roads, not in
// junctions, every SPAWN_PLACE_EVERY-th node of a lane (each place is a
// trigger the physics checks every step).
constexpr int SPAWN_PLACE_EVERY = 3;

bool SpawnPlace(const LaneGraph& lanes, std::size_t i) {
    const LaneNode& node = lanes.Nodes()[i];
    // A node without a road lies in a junction, where no car may appear.
    if (node.road < 0) return false;
    // The distance is turned back into a node count along the road. Rounding matters, since a
    // quotient of 5.999 cut down to 5 would lose the place at 6. Counts 0, 3 and 6 qualify; 7
    // leaves a remainder of 1 and does not.
    return static_cast<int>(std::lround(node.distance / LaneGraph::NODE_SPACING)) % SPAWN_PLACE_EVERY == 0;
}

// Makes one waypoint for each lane node at the same index, in `made` and in the container alike.
// The links between nodes are indices, and TrafficSites later receives this list, so no node may
// be left out or moved.
void MakeWaypoints(BuildState& s) {
    const LaneGraph& lanes = s.model->Lanes();
    SceneObject* group = SceneObject::Create("Traffic waypoints", s.root.Get());
    auto* container = group->AddComponent<WaypointContainer>();
    std::vector<Waypoint*> made;
    made.reserve(lanes.Nodes().size());
    for (std::size_t i = 0; i < lanes.Nodes().size(); ++i) {
        SceneObject* node = SceneObject::Create("Waypoint " + std::to_string(i), group);
        node->GetTransform().SetPosition(Ground(lanes.Nodes()[i].position, 0.3f));
        node->GetTransform().SetEulerAngles({0.f, lanes.Heading(static_cast<int>(i)), 0.f});
        made.push_back(node->AddComponent<Waypoint>());
        container->waypoints.push_back(made.back());
        if (SpawnPlace(lanes, i)) {
            // Seen by the volumes of the traffic spawner riding with the bus.
            node->SetLayer(GameLayers::SPAWN);
            auto* place = node->AddComponent<engine::SphereCollider>();
            place->SetRadius(1.f);
            place->SetTrigger(true);
        }
    }
    // Linking takes a second pass because a node may lead to one with a higher index, whose
    // waypoint does not exist during the first.
    for (std::size_t i = 0; i < lanes.Nodes().size(); ++i)
        for (int next : lanes.Nodes()[i].next)
            made[i]->nextTargets.push_back(made[static_cast<std::size_t>(next)]);
    s.waypoints = std::move(made);
}

// "halte-sarinah" is the stop at Sarinah: its shelter says SARINAH.
std::string StopTitle(const std::string& id) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test; "halte-" is 6 characters long. An id without it is kept whole, so "pasar-baru"
    // becomes PASAR BARU. Toll canopies get their titles here too.
    std::string title = id.rfind("halte-", 0) == 0 ? id.substr(6) : id;
    for (char& c : title)
        c = c == '-' || c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

// The detector that populates a stop, up the road the way its buses come,
// across the lanes they drive in.
void MakeDetector(BuildState& s, HalteBehaviour& halte, const StationSite& site) {
    const RoadNetwork& network = s.model->Network();
    // This place, measured from the stop itself, serves a site that is on no road; on a road it is
    // replaced by one that follows the curve.
    Vector2 position = site.KerbLane(-HaltePrefab::DETECTOR_DISTANCE);
    float heading = site.origin.heading;
    if (site.road >= 0) {
        const RoadGeometry& g = network.Roads()[static_cast<std::size_t>(site.road)];
        // Distance along a road grows in the forward direction. Traffic on the backward side comes
        // from larger distances, so its detector is found by adding, and that of the forward side
        // by subtracting.
        const float back = site.backward ? HaltePrefab::DETECTOR_DISTANCE : -HaltePrefab::DETECTOR_DISTANCE;
        // The detector stays at least 2 m inside the trimmed ends of the road, even when the stop
        // is close to one of them.
        const float at = std::clamp(site.along + back, g.trimStart + 2.f, g.trimEnd - 2.f);
        // The middle of the carriageway is measured inwards from the outer edge of the stop's
        // side. With a left edge at -7 and a carriageway of 6 m, the middle is at -4.
        const float middle = site.backward ? g.RightEdge() - site.Carriageway() * 0.5f
                                           : g.LeftEdge() + site.Carriageway() * 0.5f;
        position = g.curve.PointAt(at) + g.curve.RightAt(at) * middle;
        heading = g.curve.HeadingAt(at) + (site.backward ? 180.f : 0.f);
    }
    // The extra metre lets the detector reach half a metre beyond the carriageway on either side.
    HaltePrefab::AddDetector(halte, Ground(position), heading, site.Carriageway() + 1.f, s.root.Get());
}

void MakeStations(BuildState& s) {
    const CityModel& model = *s.model;
    for (const MapStop& stop : model.Map().stops) {
        // Without a site neither the shelter nor its detector is made.
        const auto site = StationSite::Of(model.Network(), stop.place);
        if (!site) continue;
        HalteBehaviour* halte =
            HaltePrefab::Build(StopTitle(stop.id), Ground(site->origin.position, site->layout.kerbHeight),
                               site->origin.heading, site->layout, site->Carriageway(), s.root.Get());
        MakeDetector(s, *halte, *site);
    }
    for (const MapTerminal& terminal : model.Map().terminals) {
        const auto site = StationSite::Of(model.Network(), terminal.place);
        if (!site) continue;
        std::optional<Vector3> meeting;
        // The meeting point is a map position, so it is raised to the kerb like the terminal
        // itself. A map that gives none passes on an empty optional.
        if (terminal.meetingPoint) meeting = Ground(*terminal.meetingPoint, site->layout.kerbHeight);
        TerminalPrefab::Build(terminal.map, Ground(site->origin.position, site->layout.kerbHeight),
                              site->origin.heading, site->layout, site->Carriageway(), meeting, s.root.Get());
    }
}

// Gates and toll plazas, the signals of junctions, level crossings.
void MakeRoadRules(BuildState& s) {
    const CityModel& model = *s.model;
    const MapData& map = model.Map();
    for (const MapGate& gate : map.gates) {
        const GateSite site = RoadRuleSites::Gate(model.Network(), gate);
        // Each lane gets its own booth or barrier, while a toll plaza has one canopy over all its
        // lanes, built after them and only if it has a width.
        for (const GateLane& lane : site.lanes) {
            if (gate.kind == eGateKind::Toll)
                GatePrefab::BuildTollLane(Ground(lane.pose.position), lane.pose.heading, lane.width,
                                          lane.island, s.root.Get());
            else
                GatePrefab::BuildBarrier(Ground(lane.pose.position), lane.pose.heading, lane.width,
                                         s.root.Get());
        }
        if (gate.kind == eGateKind::Toll && site.canopyWidth > 0.f)
            GatePrefab::BuildCanopy(StopTitle(gate.id), Ground(site.canopy.position), site.canopy.heading,
                                    site.canopyWidth, site.columns, s.root.Get());
    }
    for (const MapLightSet& set : map.lights)
        for (const MapLightApproach& approach : set.approaches) {
            const LightApproach a = RoadRuleSites::Light(model.Network(), set, approach);
            // A signal is placed by its stop line, so an approach without one gets none.
            if (!a.hasStopLine) continue;
            TrafficLightPrefab::Phases phases;
            phases.red = a.red;
            phases.green = a.green;
            phases.startRed = a.startRed;
            // All approaches of a set start with the same offset, which keeps them in step with
            // each other; what differs is the lengths of red and green and which of them comes
            // first.
            phases.startCountDown = set.offset;
            TrafficLightPrefab::Build(Ground(a.stopLine.position), a.stopLine.heading, a.width, a.depth,
                                      phases, s.root.Get());
        }
    for (const MapCrossing& crossing : map.crossings) {
        const CrossingSite c = RoadRuleSites::Crossing(model.Network(), crossing);
        // The layout consists of road edges, median and lanes, which a crossing off the road does
        // not have.
        if (!c.onRoad) continue;
        CrossingPrefab::Layout layout;
        layout.leftEdge = c.leftEdge;
        layout.rightEdge = c.rightEdge;
        layout.median = c.median;
        layout.sidewalk = c.sidewalk;
        layout.forward = c.forward;
        layout.backward = c.backward;
        layout.line = crossing.line;
        layout.carts = crossing.carts;
        layout.warnDistance = crossing.warnDistance;
        CrossingPrefab::Build(crossing.id, Ground(c.pose.position), c.pose.heading, layout, s.root.Get());
    }
}

void MakeFuelStations(BuildState& s) {
    const CityModel& model = *s.model;
    for (const MapFuelStation& station : model.Map().fuelStations) {
        const auto site = StationSite::Of(model.Network(), station.place);
        if (!site) continue;
        FuelStationPrefab::Build(Ground(site->origin.position, site->layout.kerbHeight), site->origin.heading,
                                 site->layout, s.root.Get());
    }
}

// An offer zone spans the lanes of the direction it is placed in, from its
// placement `length` metres on the way those lanes drive.
void MakeAdOffers(BuildState& s) {
    const CityModel& model = *s.model;
    for (const MapAdOffer& offer : model.Map().adOffers) {
        auto pose = model.Network().Resolve(offer.place);
        if (!pose) continue;
        const auto foot = model.Network().Locate(pose->position);
        // Where no road lies under the placement, its own pose and a width of 8 m are used.
        Vector2 centre = pose->position;
        float heading = pose->heading;
        float width = 8.f;
        if (foot.road >= 0) {
            const RoadGeometry& g = model.Network().Roads()[static_cast<std::size_t>(foot.road)];
            // Positive lateral offsets are on the right of the road's own direction, where traffic
            // drives backward. A placement exactly on the middle line counts as forward.
            const bool backward = foot.lateral > 0.f;
            // The box is placed by its centre, so it moves half its length in the driving
            // direction. At 100 m with a length of 20, the forward centre is 110 and the zone
            // covers 100 to 120; the backward centre is 90 and it covers 80 to 100.
            const float along =
                std::clamp(foot.distance + (backward ? -0.5f : 0.5f) * offer.length, g.trimStart, g.trimEnd);
            const float inner = backward ? g.RightEdge() : g.LeftEdge();
            // The zone reaches from the middle line to the outer edge, with a quarter metre over
            // on both sides: an edge at -7 gives a width of 7.5 around -3.5, thus -7.25 to 0.25.
            width = std::abs(inner) + 0.5f;
            centre = g.curve.PointAt(along) + g.curve.RightAt(along) * (inner * 0.5f);
            heading = g.curve.HeadingAt(along) + (backward ? 180.f : 0.f);
        }
        AdOfferPrefab::Build(offer.id, Ground(centre), heading, width, offer.length, offer.textEnglish,
                             offer.textIndonesian, s.root.Get());
    }
}

// A trigger slab across the whole road, sidewalks included, the bus cannot
// miss; null where the placement lands nowhere.
SceneObject* AcrossRoad(BuildState& s, const MapPlacement& place, const std::string& name) {
    const CityModel& model = *s.model;
    auto pose = model.Network().Resolve(place);
    if (!pose) return nullptr;
    const auto foot = model.Network().Locate(pose->position);
    float width = 12.f;
    Vector2 centre = pose->position;
    float heading = pose->heading;
    if (foot.road >= 0) {
        const RoadGeometry& g = model.Network().Roads()[static_cast<std::size_t>(foot.road)];
        // One metre is added beyond each edge, and the centre follows the edges, which need not be
        // symmetrical. Edges at -8 and 10 give a width of 20 around 1, covering -9 to 11.
        width = g.RightEdge() - g.LeftEdge() + 2.f;
        const float mid = (g.RightEdge() + g.LeftEdge()) * 0.5f;
        centre = g.curve.PointAt(foot.distance) + g.curve.RightAt(foot.distance) * mid;
        heading = g.curve.HeadingAt(foot.distance);
    }
    SceneObject* o = SceneObject::Create(name, s.root.Get());
    o->SetLayer(GameLayers::ZONE);
    // Half of the slab's 4 m height, so that it stands on the ground.
    o->GetTransform().SetPosition(Ground(centre, 2.f));
    o->GetTransform().SetEulerAngles({0.f, heading, 0.f});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize({width, 4.f, 3.f});
    box->SetTrigger(true);
    return o;
}

// The tutorial's zones start the steps of the drive's tutorial (on the
// HUD, in the drive's scene, loaded before any city); without one there
// is nothing to start.
void MakeTutorials(BuildState& s) {
    const std::vector<MapTutorial>& tutorials = s.model->Map().tutorials;
    if (tutorials.empty()) return;
    engine::Engine* engine = engine::Engine::TryCurrent();
    TutorialManager* found = engine ? engine->Scenes().FindObjectOfType<TutorialManager>(true) : nullptr;
    if (!found) return;
    // The trigger may fire long after this step, so the listener holds a Ref and tests it before
    // calling.
    engine::Ref<TutorialManager> manager(found);
    for (const MapTutorial& t : tutorials) {
        SceneObject* o = AcrossRoad(s, t.place, "Tutorial");
        if (!o) continue;
        // The step is chosen once as a member pointer, so a single listener serves every kind of
        // tutorial.
        void (TutorialManager::*step)() = nullptr;
        switch (t.step) {
        case eTutorialStep::TrafficLamp:
            step = &TutorialManager::TrafficLampTutorial;
            break;
        case eTutorialStep::Halte:
            step = &TutorialManager::HalteTutorial;
            break;
        case eTutorialStep::Bensin:
            step = &TutorialManager::BensinTutorial;
            break;
        case eTutorialStep::SPBU:
            step = &TutorialManager::SPBUTutorial;
            break;
        case eTutorialStep::Mundur:
            step = &TutorialManager::MundurTutorial;
            break;
        }
        o->AddComponent<TutorialTrigger>()->onTrigger.AddSceneListener([manager, step] {
            if (manager) (manager.Get()->*step)();
        });
    }
}

// A section's zone stands over the ground it covers, high enough that the
// bus cannot drive over or under it.
void MakeSections(BuildState& s) {
    for (const MapSection& section : s.model->Map().sections) {
        SceneObject* o = SceneObject::Create("Section " + section.id, s.root.Get());
        o->SetLayer(GameLayers::ZONE);
        const Vector2 centre = (section.min + section.max) * 0.5f;
        const Vector2 size = section.max - section.min;
        // The centre is at 40 * 0.5 - 10 = 10 m, so the zone reaches from -10 m to 30 m.
        o->GetTransform().SetPosition(Ground(centre, SECTION_ZONE_HEIGHT * 0.5f - 10.f));
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({size.x, SECTION_ZONE_HEIGHT, size.y});
        box->SetTrigger(true);
        auto* zone = o->AddComponent<TownDetector>();
        // The scene's name is set before the listeners are attached, so it is there when the first
        // bus enters.
        zone->connectionScene = section.scene;
        zone->OnPlayerEnter.AddSceneListener(zone, &TownDetector::LoadMap);
        zone->OnPlayerExit.AddSceneListener(zone, &TownDetector::RemovingMap);
    }
}

// Needs the results of the earlier makers: the root to hang everything on, the waypoints for the
// traffic sites, and the geometry for the lamps. That is why AddSteps lets go of the geometry only
// afterwards.
void MakePlacements(BuildState& s) {
    const CityModel& model = *s.model;
    const MapData& map = model.Map();
    for (const MapStartPoint& start : map.startPoints) {
        auto pose = model.Network().Resolve(start.place);
        if (!pose) continue;
        SceneObject* o = SceneObject::Create("Start " + start.location, s.root.Get());
        o->GetTransform().SetPosition(Ground(pose->position, CityBuilder::SPAWN_LIFT));
        o->GetTransform().SetEulerAngles({0.f, pose->heading, 0.f});
        o->AddComponent<SpawnPoint>()->location = start.location;
    }
    for (const MapCheckpoint& checkpoint : map.checkpoints)
        if (SceneObject* o = AcrossRoad(s, checkpoint.place, "Checkpoint " + checkpoint.id))
            o->AddComponent<CheckPoint>()->map = map.name;
    MakeStations(s);
    MakeRoadRules(s);
    MakeFuelStations(s);
    MakeAdOffers(s);
    MakeSections(s);
    MakeTutorials(s);
    TrafficSites::Build(*s.model, s.waypoints, s.root.Get());
    StreetLamps::Build(*s.root, s.geometry->Lamps());
    // Created after everything else in the city. Its fault is empty after BuildNow, because only
    // AddSteps checks the start point.
    SceneObject* scene = SceneObject::Create("Map", s.root.Get());
    scene->AddComponent<Map>()->fault = s.fault;
}

// The geometry is made from the stored model, since the parameter is empty once it has been moved.
std::shared_ptr<BuildState> Prepare(std::shared_ptr<const CityModel> model) {
    auto s = std::make_shared<BuildState>();
    s->model = std::move(model);
    s->geometry = std::make_unique<CityGeometry>(s->model->Network());
    s->materials = CityMaterials::Create();
    return s;
}

} // namespace

// Parsing and checking happen during this call; the objects are made later, when the scene runs
// the steps. Each step's lambda holds the shared state, which therefore lives until the last of
// them is gone.
void CityBuilder::AddSteps(engine::SceneBuild& build, const std::string& mapPath) {
    auto s = std::make_shared<BuildState>();
    s->mapPath = mapPath;
    // Reading the map is quick; laying the city out is the long step, and
    // handing it to the engine a few cells at a time the rest.
    GameLayers::Define();
    MapParseResult parsed = MapParser::ParseFile(mapPath);
    if (!parsed.Ok()) {
        // Nothing to build; the scene's `Map` tells the city loader why.
        std::string fault = parsed.errors.front();
        // Only the first error is quoted in full: of three, the text shows one and "(and 2 more".
        if (parsed.errors.size() > 1)
            fault +=
                " (and " + std::to_string(parsed.errors.size() - 1) + " more; lintas-map-check lists them)";
        build.Step(
            [fault](engine::Scene&) { SceneObject::Create("Map")->AddComponent<Map>()->fault = fault; });
        return;
    }
    s->model = std::make_shared<const CityModel>(std::move(*parsed.map));
    // The scene is named after the file, and so is the start point that
    // places the bus; a city without one still comes in as a section.
    s->fault = MapChecker::StartFault(s->model->Map(), s->model->Network(), build.GetScene().Name());
    build.Step([s](engine::Scene&) {
        // Prepare makes a state of its own, but the later steps already hold `s`, so the two
        // results are moved across instead of replacing it.
        auto prepared = Prepare(s->model);
        s->geometry = std::move(prepared->geometry);
        s->materials = std::move(prepared->materials);
        MakeRoot(*s);
    });
    // A step per few of the ground's cells; a building standing beyond
    // them may add a cell, which the last step takes.
    const std::size_t cells = CityGeometry::GroundCells(s->model->Network()).size();
    // The division rounds up so that a partly filled step is counted too: with 4 cells a step, 10
    // cells need (10 + 3) / 4 = 3 steps.
    for (std::size_t i = 0; i < (cells + CELLS_PER_STEP - 1) / CELLS_PER_STEP; ++i)
        build.Step([s](engine::Scene&) { MakeCells(*s, CELLS_PER_STEP); });
    build.Step([s](engine::Scene&) {
        MakeCells(*s, s->geometry->Cells().size()); // whatever the slices left
        MakeWaypoints(*s);
    });
    build.Step([s](engine::Scene&) {
        MakePlacements(*s);
        s->geometry.reset(); // the meshes live on in the engine
    });
}

// Builds the whole city before returning, and gives back its root, or null when there is no model.
SceneObject* CityBuilder::BuildNow(std::shared_ptr<const CityModel> model) {
    if (!model) return nullptr;
    // Comes before the makers, which put their objects on these layers.
    GameLayers::Define();
    auto s = Prepare(std::move(model));
    MakeRoot(*s);
    MakeCells(*s, s->geometry->Cells().size());
    MakeWaypoints(*s);
    MakePlacements(*s);
    return s->root.Get();
}

} // namespace content
