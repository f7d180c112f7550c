#pragma once
// A city as the map file describes it: a road network of nodes and roads
// (centre lines with lanes, kerbs and sidewalks), what stands on it (start
// points, checkpoints, stops, terminals, fuel stations, advert offers) and the rules that line the
// streets with buildings, trees and lamps. Plain values, checked by the
// parser; geometry and graphs are derived from it by RoadNetwork and the
// city builder. Ground coordinates: x east, z north, metres; headings in
// degrees, 0 along +z, positive turning right.

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace content {

struct MapNode {
    std::string id;
    engine::Vector2 position{0.f}; // (x, z)
    // The road goes on into a neighbouring map here: the end of the world
    // leaves a way through round it.
    bool open = false;
};

enum class eRoadSide { None, Left, Right, Both };

struct MapRoad {
    std::string id;
    std::string from; // node ids; the forward direction runs from -> to
    std::string to;
    std::vector<engine::Vector2> via; // bends between the two nodes, rounded off
    int lanesForward = 1;             // lanes driving from -> to
    int lanesBackward = 1;            // lanes driving to -> from
    float laneWidth = 3.5f;
    float median = 0.f;   // raised strip between the directions, 0 for none
    float sidewalk = 3.f; // width beside each kerb
    float kerbHeight = 0.15f;
    float cornerRadius = 40.f; // radius of the rounded bends at `via`
    float speedLimit = 50.f;   // km/h, for traffic
    eRoadSide buildings = eRoadSide::Both;
    float treeSpacing = 0.f; // metres between sidewalk trees, 0 for none
    float lampSpacing = 0.f; // metres between street lamps, 0 for none
    bool medianTrees = false;
};

// Where something stands: along a road (`road` set: `at` metres from its
// start, in `lane` of the forward direction when `lane` >= 0 or of the
// backward one when `backward`; `offset` metres to the right of the
// road's centre line otherwise), or at a free `position` with `heading`.
struct MapPlacement {
    std::string road;
    float at = 0.f;
    int lane = -1;
    bool backward = false;
    float offset = 0.f;
    std::optional<engine::Vector2> position;
    float heading = 0.f;
};

struct MapStartPoint {
    std::string location;
    MapPlacement place;
};

struct MapCheckpoint {
    std::string id;
    MapPlacement place;
};

struct MapStop {
    std::string id;
    MapPlacement place;
};

struct MapTerminal {
    std::string id;
    std::string map; // the terminal's place name
    MapPlacement place;
    std::optional<engine::Vector2> meetingPoint; // where leaving passengers walk to
};

// A barrier or a toll plaza across a road: with a `lane` in its placement
// one gate on that lane, else one on every lane of both ways; a free
// `position` is one gate across its `heading`.
enum class eGateKind { Barrier, Toll };
struct MapGate {
    std::string id;
    eGateKind kind = eGateKind::Toll;
    MapPlacement place;
};

// The signals of one junction: each approach's set of heads shows its own
// phase, and the phases stay in step: a "red" approach starts red for
// `red` seconds then shows green for `green`; a "green" one the other way
// round (green for `red`, red for `green`). `offset`, when above 0, is the
// time left of every approach's first phase.
struct MapLightApproach {
    std::string road;
    bool startRed = true;
};
struct MapLightSet {
    std::string node;
    float red = 12.f;
    float green = 10.f;
    float offset = 0.f;
    std::vector<MapLightApproach> approaches;
};

// A railway line across a road, square to it, with its train.
struct MapCrossing {
    std::string id;
    MapPlacement place;
    float line = 300.f;         // metres of line each side of the road
    int carts = 5;              // carriages behind the locomotive
    float warnDistance = 160.f; // up the road, where the bus coming sends a train
};

// Children at the roadside calling for the Bimbaro horn, on the sidewalk.
struct MapChildren {
    std::string id;
    MapPlacement place;
};

// Traffic the map puts in place when the bus comes near: a `spawner` puts
// budgeted cars on free lane nodes round the place, a `crowd` parks a line
// of cars (outside the budget) in the lane from the place on, a `trickle`
// lets `cars` budgeted cars out of the lane one by one; `motorcycles` and
// `drivers` start `cars` vehicles that drive themselves (kinematic
// motorcycles; cars and a city bus on the vehicle controller) in the lane
// from the place on, outside the budget.
enum class eTrafficSite { Spawner, Crowd, Trickle, Motorcycles, Drivers };
struct MapTrafficSite {
    std::string id;
    eTrafficSite kind = eTrafficSite::Spawner;
    int cars = 4;
    MapPlacement place;
};

// A fuel station (SPBU) beyond a kerb, like a stop: its pumps stand on the
// forecourt by the kerb lane, where the bus halts to refuel.
struct MapFuelStation {
    std::string id;
    MapPlacement place;
};

// A stretch of road where traffic jams: while the bus stands in it, the
// rewarded advert that clears the traffic is offered with `text` (English,
// Indonesian). It spans `length` metres from its placement along the road
// and the lanes of the direction it is placed in.
struct MapAdOffer {
    std::string id;
    MapPlacement place;
    float length = 60.f;
    std::string textEnglish = "Stuck in traffic? Watch an advert to clear the road";
    std::string textIndonesian = "Terjebak macet? Tonton iklan untuk membuka jalan";
};

// A zone that streams a connecting section in while the bus is inside
// it: the ground from `min` to `max` (x, z), which covers the section.
struct MapSection {
    std::string id;
    std::string scene; // the section's scene, its map file's name
    engine::Vector2 min{0.f};
    engine::Vector2 max{0.f};
};

// A zone across the road that starts a step of the first drive's tutorial.
enum class eTutorialStep { TrafficLamp, Halte, Bensin, SPBU, Mundur };
struct MapTutorial {
    eTutorialStep step = eTutorialStep::Halte;
    MapPlacement place;
};

// How the street furniture is drawn: sizes are ranges picked with the seed.
struct MapDecor {
    unsigned seed = 1;
    float buildingSetback = 1.f; // gap between the sidewalk and the facades
    float buildingWidthMin = 10.f, buildingWidthMax = 22.f;
    float buildingDepthMin = 10.f, buildingDepthMax = 18.f;
    float buildingHeightMin = 7.f, buildingHeightMax = 28.f;
    float towerChance = 0.15f; // share of buildings that rise to tower height
    float towerHeightMax = 70.f;
    float groundMargin = 250.f; // ground beyond the outermost road
};

struct MapData {
    int format = 1;
    std::string name;       // the city's scene name, e.g. "Jakarta"
    std::string sourceName; // where it was read from, for messages
    std::vector<MapNode> nodes;
    std::vector<MapRoad> roads;
    std::vector<MapStartPoint> startPoints;
    std::vector<MapCheckpoint> checkpoints;
    std::vector<MapStop> stops;
    std::vector<MapTerminal> terminals;
    std::vector<MapGate> gates;
    std::vector<MapLightSet> lights;
    std::vector<MapCrossing> crossings;
    std::vector<MapFuelStation> fuelStations;
    std::vector<MapAdOffer> adOffers;
    std::vector<MapChildren> children;
    std::vector<MapTrafficSite> traffic;
    std::vector<MapSection> sections;
    std::vector<MapTutorial> tutorials;
    MapDecor decor;

    const MapNode* FindNode(const std::string& id) const;
    const MapRoad* FindRoad(const std::string& id) const;
    int RoadIndex(const std::string& id) const;
};

} // namespace content
