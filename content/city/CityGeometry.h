#pragma once
// Turns a road network into the city's meshes, cut into square cells so
// that the renderer can skip what is out of view and the physics gets
// moderate triangle meshes: road ribbons with lanes, markings, kerbs and
// sidewalks, junction squares with rounded corners and zebra crossings,
// the ground, buildings lining the streets, shade trees, palms on the
// medians, street lamps. Deterministic for a map's seed.

#include "content/city/RoadNetwork.h"
#include "content/meshes/MeshData.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace content {

// One material each; a cell's render mesh has one submesh per surface.
enum class eCitySurface { Asphalt, Marking, Kerb, Sidewalk, Ground, Facade, Tower, Props, Count };
inline constexpr int CITY_SURFACE_COUNT = static_cast<int>(eCitySurface::Count);

struct CityCell {
    int x = 0, z = 0;   // cell indices; the cell spans [x, x + 1) * CELL_SIZE
    MeshData render;    // one submesh per eCitySurface
    MeshData trees;     // the roadside trees and palms (props material), which the player may hide
    MeshData collision; // what the bus drives on and bumps into, the invisible wall at the ground's edge too
    MeshData sight;     // what the driving camera keeps out of: whole buildings, tree crowns
};

struct CityBuilding {
    engine::Vector2 center{0.f};
    engine::Vector2 halfSize{0.f}; // along the frontage, across it
    float heading = 0.f;           // the frontage faces heading + 180 (the road)
    float height = 0.f;
    bool tower = false;
};

struct CityLamp {
    engine::Vector3 head{0.f}; // where the light comes out
    engine::Vector3 base{0.f};
};

class CityGeometry {
public:
    static constexpr float CELL_SIZE = 200.f;
    static constexpr float MAX_STEP = 4.f; // metres between road cross-sections
    static constexpr float GROUND_TILE = 20.f;
    static constexpr float GROUND_LEVEL = -0.12f; // the road surface is at 0
    static constexpr float MARKING_LIFT = 0.015f;
    static constexpr float KERB_WIDTH = 0.3f;
    static constexpr float FLOOR_HEIGHT = 3.3f; // facade texture: one floor...
    static constexpr float BAY_WIDTH = 3.6f;    // ...by one window bay
    // The invisible wall round the ground: higher than the bus, so that
    // nothing drives off the end of the world.
    static constexpr float EDGE_WALL_HEIGHT = 5.f;

    explicit CityGeometry(const RoadNetwork& network);

    // The cells that get ground, sorted: those within the map's ground
    // margin of a road.
    static std::vector<std::pair<int, int>> GroundCells(const RoadNetwork& network);

    const std::vector<CityCell>& Cells() const { return cells_; }
    const std::vector<CityBuilding>& Buildings() const { return buildings_; }
    const std::vector<CityLamp>& Lamps() const { return lamps_; }
    const std::vector<engine::Vector2>& Trees() const { return trees_; }
    std::size_t RenderTriangles() const;
    std::size_t CollisionTriangles() const;

private:
    // A box round the part of a prop the camera must not enter, in the
    // prop's own frame.
    struct SightBox {
        engine::Vector3 center{0.f};
        engine::Vector3 size{0.f};
    };
    // Round the vertices from `fromHeight` up to `toHeight`, `shrink`
    // metres in from each side (the thin tips of palm fronds may brush the camera).
    static SightBox SightOf(const MeshData& prop, float fromHeight, float toHeight, float shrink = 0.f);
    void AddSight(const SightBox& box, const engine::Vector2& position, float lift, float heading,
                  float scale = 1.f);

    CityCell& CellAt(const engine::Vector2& point);
    void BuildRoad(const RoadGeometry& road);
    void BuildMarkings(const RoadGeometry& road);
    void BuildJunction(const Junction& junction);
    void BuildGround();
    void BuildBuildings(const RoadGeometry& road);
    void BuildStreetProps(const RoadGeometry& road);
    void ReserveStations();
    // A landmark's plot, kept clear as a station's ground is, and its building.
    static CityBuilding PlotOf(const MapLandmark& landmark);
    void BuildLandmark(const MapLandmark& landmark);
    // Whether a point lies on a stop's or terminal's ground (within `margin`).
    bool OnStation(const engine::Vector2& point, float margin) const;
    // Whether it lies on a toll plaza's or a level crossing's ground.
    bool OnRoadRule(const engine::Vector2& point, float margin) const;
    static bool Within(const std::vector<CityBuilding>& ground, const engine::Vector2& point, float margin);
    bool FootprintFree(const CityBuilding& building) const;
    void AddBuilding(const CityBuilding& building, const engine::Color& tint);
    void AddProp(const MeshData& prop, const engine::Vector2& position, float heading, float scale = 1.f);
    void AddTree(const MeshData& tree, const engine::Vector2& position, float heading, float scale);

    const RoadNetwork& network_;
    std::vector<CityCell> cells_;
    std::map<std::pair<int, int>, std::size_t> cellIndex_;
    std::vector<CityBuilding> buildings_;
    // The buildings by a coarse grid of their centres, so that placing one
    // looks only at its neighbours.
    static constexpr float BUILDING_BUCKET = 50.f;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> buildingBuckets_;
    float widestBuilding_ = 0.f; // the largest half diagonal so far
    float footprintReach_ = 0.f; // how near a road must be to stand in a building's way
    std::vector<CityLamp> lamps_;
    std::vector<engine::Vector2> trees_;
    std::vector<MeshData> treeProtos_, palmProtos_;
    std::vector<SightBox> treeSights_, palmSights_; // the crowns
    MeshData lampSingle_, lampDouble_;
    std::vector<CityBuilding> reserved_;   // the ground of stations and landmarks
    std::vector<CityBuilding> ruleGround_; // of toll plazas and level crossings
    unsigned random_ = 1;
};

} // namespace content
