/*
 * Turns a road network and its map into meshes split by square cell: what is drawn, what vehicles
 * bump into, what the camera keeps out of, and the trees on their own. The constructor does the
 * whole job: ground, roads and markings, junctions, reserved plots, street props, buildings,
 * landmarks. Each builder asks CellAt for the cell under a piece and appends to that cell's
 * meshes. The reserved plots must be complete before props and buildings test against them. Props
 * and buildings also share one random stream, so an extra or missing draw changes everything
 * placed after it.
 */
#include "content/city/CityGeometry.h"

#include "content/city/GroundGrid.h"
#include "content/city/LandmarkMeshes.h"
#include "content/city/RoadRuleSites.h"
#include "content/city/StationSite.h"
#include "content/meshes/FuelStationMeshes.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/PropMeshes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

// The enum values serve directly as submesh indices of a cell's render mesh, which CellAt creates
// up front.
constexpr int S_ASPHALT = static_cast<int>(eCitySurface::Asphalt);
constexpr int S_MARKING = static_cast<int>(eCitySurface::Marking);
constexpr int S_KERB = static_cast<int>(eCitySurface::Kerb);
constexpr int S_SIDEWALK = static_cast<int>(eCitySurface::Sidewalk);
constexpr int S_GROUND = static_cast<int>(eCitySurface::Ground);
constexpr int S_FACADE = static_cast<int>(eCitySurface::Facade);
constexpr int S_TOWER = static_cast<int>(eCitySurface::Tower);
constexpr int S_PROPS = static_cast<int>(eCitySurface::Props);

// Texture coordinates are distances divided by these sizes, so a larger value stretches the
// texture: with 6, twelve units of asphalt show two repeats.
constexpr float ASPHALT_TILE = 6.f;
constexpr float PAVING_TILE = 1.2f;
constexpr float GROUND_UV = 8.f;
constexpr float KERB_STRIPE = 1.f; // one black and one white stone
constexpr float LINE_WIDTH = 0.14f;
// One dash and its gap make a period of 8 units along the road.
constexpr float DASH = 3.f, DASH_GAP = 5.f;

Vector3 Up() {
    return Vector3(0, 1, 0);
}
// Map positions are two-dimensional: their y becomes the world's z, and the height is given apart.
Vector3 Flat(const Vector2& p, float y) {
    return Vector3(p.x, y, p.y);
}
Vector3 Flat3(const Vector2& d) {
    return Vector3(d.x, 0, d.y);
}

// Small deterministic generator: the city must look the same every run,
// whatever the game's own random numbers are doing.
float Next(unsigned& state) {
    // Shifts and exclusive-ors can never leave zero once the state is zero, so whoever seeds this
    // must pass a non-zero value.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Only 24 bits are kept because a float holds them exactly; the result therefore stays below 1
    // and can be scaled into an array index.
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
}
// Takes exactly one draw from the stream, even when a equals b, so a range can be narrowed in the
// map without shifting later draws.
float Range(unsigned& state, float a, float b) {
    return a + (b - a) * Next(state);
}

} // namespace

CityGeometry::CityGeometry(const RoadNetwork& network) : network_(network) {
    // The state depends on the map's seed alone, so the same map gives the same city.
    random_ = network.Map().decor.seed * 2654435761u + 12345u;
    // FootprintFree turns a building down within this same distance of a road, so the widest
    // road's value is as far as that search has to look.
    for (const RoadGeometry& road : network.Roads())
        footprintReach_ = std::max(footprintReach_, road.HalfWidthWithSidewalk() + 0.5f);
    // A zero state would make Next return zero for ever.
    if (random_ == 0) random_ = 1;
    // The camera keeps out of the crowns, not the thin trunks under them: a
    // street lined with trees would keep it pressed against the bus, and a
    // trunk passing close by is a sight of the street, not a view from
    // inside it.
    constexpr float TOP = std::numeric_limits<float>::max();
    // Four variants, matching the modulo 4 that picks one in BuildStreetProps. Each sight box
    // starts 2.8 up, which leaves the trunk below it out.
    for (int v = 0; v < 4; ++v) {
        treeProtos_.push_back(PropMeshes::Tree(v));
        treeSights_.push_back(SightOf(treeProtos_.back(), 2.8f, TOP));
    }
    // Three variants, matching the modulo 3 used for the median. The last argument draws the box
    // in by 0.8 on each side, so the tips of the fronds don't count as solid.
    for (int v = 0; v < 3; ++v) {
        palmProtos_.push_back(PropMeshes::Palm(v));
        palmSights_.push_back(SightOf(palmProtos_.back(), 5.f, TOP, 0.8f));
    }
    // The 2.4 must equal the value passed to LampHead in BuildStreetProps, or the recorded light
    // positions would part from the lamp meshes.
    lampSingle_ = PropMeshes::StreetLamp(2.4f, false);
    lampDouble_ = PropMeshes::StreetLamp(2.4f, true);

    BuildGround();
    for (const RoadGeometry& road : network.Roads()) {
        BuildRoad(road);
        BuildMarkings(road);
    }
    for (const Junction& junction : network.Junctions())
        BuildJunction(junction);
    // From here on the order matters: reserved ground first, because the tree, lamp and building
    // placement below asks OnStation, OnRoadRule and FootprintFree.
    ReserveStations();
    for (const MapLandmark& landmark : network.Map().landmarks)
        reserved_.push_back(PlotOf(landmark));
    // Props of all roads come before any building, so a change to the trees of one road also
    // shifts the random draws of every building.
    for (const RoadGeometry& road : network.Roads())
        BuildStreetProps(road);
    for (const RoadGeometry& road : network.Roads())
        BuildBuildings(road);
    for (const MapLandmark& landmark : network.Map().landmarks)
        BuildLandmark(landmark);
}

// Describes a landmark's plot as if it were a building, so that Within and Overlap can test it.
// Only centre, heading and half size are set, since those tests read nothing else.
CityBuilding CityGeometry::PlotOf(const MapLandmark& landmark) {
    CityBuilding plot;
    plot.center = landmark.position;
    // A building's frontage faces heading + 180; the landmark's faces its heading.
    plot.heading = landmark.heading + 180.f;
    plot.halfSize = LandmarkMeshes::HalfPlot(landmark.kind);
    return plot;
}

void CityGeometry::BuildLandmark(const MapLandmark& landmark) {
    AddProp(LandmarkMeshes::Build(landmark.kind), landmark.position, landmark.heading);
    // The bus bumps into its body's walls and the camera keeps out of the body.
    const Vector3 body = LandmarkMeshes::Body(landmark.kind);
    // The body holds half extents across the ground in x and y and its full height in z. That is
    // why y feeds the local z axis below, and why the sight box doubles x and y but not z.
    const engine::Quaternion turn = Math::Euler(0.f, landmark.heading, 0.f);
    // The whole landmark goes into the cell of its centre, even where it reaches across a border.
    CityCell& cell = CellAt(landmark.position);
    // Only a wall's foot can be reached, in pieces short enough to keep the
    // collider's triangles moderate.
    const float wall = std::min(body.z, 6.f);
    MeshBuilder c(cell.collision);
    // Turns a corner of the unit square, u and v each -1 or 1, into a map position by scaling it
    // to the body and rotating it with the mesh.
    auto Corner = [&](float u, float v) {
        const Vector3 local(u * body.x, 0.f, v * body.y);
        return Vector2(landmark.position) + Vector2((turn * local).x, (turn * local).z);
    };
    // The corners run round the body in order, so each one and the next span a wall, and the
    // modulo below closes the ring.
    const Vector2 corners[4] = {Corner(-1, -1), Corner(1, -1), Corner(1, 1), Corner(-1, 1)};
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = corners[i], q = corners[(i + 1) % 4];
        // The body is centred on the landmark's position, so the direction from there to the
        // middle of a wall points straight out of it.
        const Vector3 outward = Flat3(glm::normalize((p + q) * 0.5f - landmark.position));
        // Rounding up keeps each piece at 12 units or less: a 30 unit wall gives ceil(2.5) = 3
        // pieces of 10. The lower bound of 1 keeps the division below valid for a wall without
        // length.
        const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(q - p) / 12.f)));
        for (int k = 0; k < pieces; ++k) {
            const Vector2 a = p + (q - p) * (static_cast<float>(k) / pieces);
            const Vector2 b = p + (q - p) * (static_cast<float>(k + 1) / pieces);
            c.QuadFacing(Flat(a, GROUND_LEVEL), Flat(a, wall), Flat(b, wall), Flat(b, GROUND_LEVEL), outward,
                         {}, {}, {}, {});
        }
    }
    // Unlike the collider this box takes the full height. It is placed by its centre, hence half
    // the height as its level.
    MeshBuilder(cell.sight)
        .Box(Flat(landmark.position, body.z * 0.5f), Vector3(body.x * 2.f, body.z, body.y * 2.f), turn);
}

// Finds the cell that contains a point, making it on first use, so cells exist only where
// something was built. The reference is meant for immediate use: no caller asks for another cell
// while still writing through an earlier one.
CityCell& CityGeometry::CellAt(const Vector2& point) {
    // The floor matters for negative coordinates: a plain cast would round -0.5 to 0 and make the
    // cells beside the origin share an index.
    const int x = static_cast<int>(std::floor(point.x / CELL_SIZE));
    const int z = static_cast<int>(std::floor(point.y / CELL_SIZE));
    auto it = cellIndex_.find({x, z});
    if (it != cellIndex_.end()) return cells_[it->second];
    CityCell cell;
    cell.x = x;
    cell.z = z;
    // All surfaces get their submesh at once, so an index means the same surface in every cell,
    // even if some stay empty.
    cell.render.EnsureSubmeshes(CITY_SURFACE_COUNT);
    cells_.push_back(std::move(cell));
    // The map stores a position in cells_ rather than a pointer, so it stays valid as cells_
    // grows.
    cellIndex_[{x, z}] = cells_.size() - 1;
    return cells_.back();
}

// Counts the trees too, whether or not they are being shown.
std::size_t CityGeometry::RenderTriangles() const {
    std::size_t n = 0;
    for (const auto& c : cells_)
        n += c.render.TriangleCount() + c.trees.TriangleCount();
    return n;
}

std::size_t CityGeometry::CollisionTriangles() const {
    std::size_t n = 0;
    for (const auto& c : cells_)
        n += c.collision.TriangleCount();
    return n;
}

// Lists the cells that get ground by walking each road's centre line and marking cells within its
// half width plus the map's margin. The set removes cells shared by several roads and returns them
// sorted by x, then z, so the order doesn't depend on the roads.
std::vector<std::pair<int, int>> CityGeometry::GroundCells(const RoadNetwork& network) {
    std::set<std::pair<int, int>> cells;
    const float margin = network.Map().decor.groundMargin;
    auto Mark = [&cells](int x, int z) { cells.insert({x, z}); };
    for (const RoadGeometry& g : network.Roads()) {
        const float reach = g.HalfWidthWithSidewalk() + margin;
        const auto& points = g.curve.Points();
        // A curve with a single point has no segments for the loop below, so it is marked as a
        // segment of zero length.
        if (points.size() == 1) GroundGrid::AlongSegment(points[0], points[0], CELL_SIZE, reach, Mark);
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            GroundGrid::AlongSegment(points[i], points[i + 1], CELL_SIZE, reach, Mark);
    }
    return {cells.begin(), cells.end()};
}

void CityGeometry::BuildGround() {
    // Tiles fill the cells near the roads, out to the margin beyond the
    // outermost road; a cell far from every road stays empty, so a long
    // country road costs what its length does.
    static_assert(static_cast<int>(CELL_SIZE / GROUND_TILE) * GROUND_TILE == CELL_SIZE,
                  "whole tiles per cell");
    constexpr int TILES_PER_CELL = static_cast<int>(CELL_SIZE / GROUND_TILE);
    // The box round the whole network, margin included, clips the outer cells, so the ground need
    // not run on to a cell's edge.
    Vector2 mn, mx;
    network_.Bounds(mn, mx, network_.Map().decor.groundMargin);
    // Tile numbers count from the world's origin. The first is rounded down and the end up, so a
    // partly covered tile is still laid; the end itself is not included.
    const int firstX = static_cast<int>(std::floor(mn.x / GROUND_TILE)),
              endX = static_cast<int>(std::ceil(mx.x / GROUND_TILE));
    const int firstZ = static_cast<int>(std::floor(mn.y / GROUND_TILE)),
              endZ = static_cast<int>(std::ceil(mx.y / GROUND_TILE));
    struct Patch {
        int cellX, cellZ, x0, x1, z0, z1; // tiles [x0, x1) x [z0, z1)
    };
    // Where a road carries on into the next map, the ground of both maps
    // meets and neither may wall the road off: no wall within the ground
    // margin (and two tiles) of such an end.
    const float openReach = network_.Map().decor.groundMargin + 2.f * GROUND_TILE;
    auto NearOpenEnd = [&](const Vector2& p) {
        // The test is a plain circle round each open node, so it lifts walls on all sides of such
        // an end and not just across the road.
        for (const MapNode& node : network_.Map().nodes)
            if (node.open && glm::length(p - node.position) <= openReach) return true;
        return false;
    };
    std::vector<Patch> patches;
    std::set<std::pair<int, int>> grounded;
    // All patches are collected before any is built, because a patch can only decide on its walls
    // once it is known which neighbours have ground.
    for (const auto& [cellX, cellZ] : GroundCells(network_)) {
        // Intersects the cell's tiles with the map's box. If a cell held 10 tiles, cell -1 would
        // span tiles -10 to 0, and with firstX at -4 only -4 to 0 would be left.
        const Patch p{cellX,
                      cellZ,
                      std::max(firstX, cellX * TILES_PER_CELL),
                      std::min(endX, (cellX + 1) * TILES_PER_CELL),
                      std::max(firstZ, cellZ * TILES_PER_CELL),
                      std::min(endZ, (cellZ + 1) * TILES_PER_CELL)};
        // A marked cell that lies wholly outside the box has no tiles. It is left out of the
        // grounded set too, so its neighbours close their side with a wall.
        if (p.x0 >= p.x1 || p.z0 >= p.z1) continue;
        patches.push_back(p);
        grounded.insert({cellX, cellZ});
    }
    for (const Patch& patch : patches) {
        const int cellX = patch.cellX, cellZ = patch.cellZ;
        const int x0 = patch.x0, x1 = patch.x1, z0 = patch.z0, z1 = patch.z1;
        // The cell's centre is looked up rather than a corner, since a corner lies on the border
        // where rounding could pick the neighbour.
        CityCell& cell = CellAt(Vector2((static_cast<float>(cellX) + 0.5f) * CELL_SIZE,
                                        (static_cast<float>(cellZ) + 0.5f) * CELL_SIZE));
        MeshBuilder render(cell.render);
        MeshBuilder collide(cell.collision);
        render.SetSubmesh(S_GROUND);
        for (int tx = x0; tx < x1; ++tx)
            for (int tz = z0; tz < z1; ++tz) {
                const float x = static_cast<float>(tx) * GROUND_TILE,
                            z = static_cast<float>(tz) * GROUND_TILE;
                const float y = GROUND_LEVEL;
                const Vector3 a(x, y, z), b(x, y, z + GROUND_TILE), c(x + GROUND_TILE, y, z + GROUND_TILE),
                    d(x + GROUND_TILE, y, z);
                // Coordinates come from the world position, so the texture runs on without a seam
                // from tile to tile and cell to cell.
                auto Uv = [](const Vector3& p) { return Vector2(p.x, p.z) / GROUND_UV; };
                render.QuadFacing(a, b, c, d, Up(), Uv(a), Uv(b), Uv(c), Uv(d));
                collide.QuadFacing(a, b, c, d, Up(), {}, {}, {}, {});
            }
        // A side of this patch is the end of the world unless the next
        // cell's ground carries on from it (the same side of the map's box
        // clips both alike). A wall a tile long at a time keeps its
        // triangles moderate.
        auto Wall = [&](bool alongZ, int line, int from, int to, float inward) {
            // Builds a wall along one tile line, from one tile number up to another. With alongZ
            // set the line is a fixed x and the wall runs in z, otherwise the reverse; inward is
            // the sign of the direction back into the patch.
            const float at = static_cast<float>(line) * GROUND_TILE;
            for (int t = from; t < to; ++t) {
                const float u0 = static_cast<float>(t) * GROUND_TILE, u1 = u0 + GROUND_TILE;
                const float mid = (u0 + u1) * 0.5f;
                // Tested for each tile by its middle, so a long side can be walled in part and
                // open only near the road's end. Nothing is added to the render mesh: these walls
                // are felt but not seen.
                if (NearOpenEnd(alongZ ? Vector2(at, mid) : Vector2(mid, at))) continue;
                auto P = [&](float u, float y) { return alongZ ? Vector3(at, y, u) : Vector3(u, y, at); };
                const Vector3 facing = alongZ ? Vector3(inward, 0, 0) : Vector3(0, 0, inward);
                collide.QuadFacing(P(u0, GROUND_LEVEL), P(u0, EDGE_WALL_HEIGHT), P(u1, EDGE_WALL_HEIGHT),
                                   P(u1, GROUND_LEVEL), facing, {}, {}, {}, {});
            }
        };
        // A side is open only if the patch reaches the cell's true border and the neighbour has
        // ground. A side clipped by the box lies short of that border, fails the first test and is
        // walled.
        auto Open = [&](int line, int cellLine, int nx, int nz) {
            return line == cellLine && grounded.count({nx, nz}) > 0;
        };
        // The low sides face towards rising coordinates and the high sides towards falling ones,
        // so every wall faces the ground it encloses.
        if (!Open(x0, cellX * TILES_PER_CELL, cellX - 1, cellZ)) Wall(true, x0, z0, z1, 1.f);
        if (!Open(x1, (cellX + 1) * TILES_PER_CELL, cellX + 1, cellZ)) Wall(true, x1, z0, z1, -1.f);
        if (!Open(z0, cellZ * TILES_PER_CELL, cellX, cellZ - 1)) Wall(false, z0, x0, x1, 1.f);
        if (!Open(z1, (cellZ + 1) * TILES_PER_CELL, cellX, cellZ + 1)) Wall(false, z1, x0, x1, -1.f);
    }
}

// Sweeps the road's cross section along its curve between the two trims and leaves the stretches
// inside the junctions to BuildJunction. Sideways offsets are negative to the left of the centre
// line and positive to the right, and the carriageway lies at height 0.
void CityGeometry::BuildRoad(const RoadGeometry& g) {
    const MapRoad& road = *g.road;
    const RoadCurve& curve = g.curve;
    const float h = road.kerbHeight;
    // The kerb stone is cut out of the sidewalk's width, so it can't be wider than the sidewalk.
    const float kerb = std::min(KERB_WIDTH, road.sidewalk);
    auto At = [&](float s, float lateral, float y) {
        return Flat(curve.PointAt(s) + curve.RightAt(s) * lateral, y);
    };

    // Carriageway pieces, left to right: the lanes, split so that no
    // triangle is wider than a lane.
    std::vector<std::pair<float, float>> asphalt;
    // Forward lanes are laid from the left edge inwards.
    for (int i = 0; i < road.lanesForward; ++i) {
        const float a = g.LeftEdge() + road.laneWidth * static_cast<float>(i);
        asphalt.push_back({a, a + road.laneWidth});
    }
    const float m = road.median * 0.5f;
    for (int i = 0; i < road.lanesBackward; ++i) {
        // Backward lanes start at the right side of the median: with a median of 2 and lanes of
        // 3.5, m is 1 and the second lane spans 4.5 to 8.
        const float a = m + road.laneWidth * static_cast<float>(i);
        asphalt.push_back({a, a + road.laneWidth});
    }

    // Neighbouring pieces use the same station for their shared edge, so their corners coincide
    // and no crack opens between them.
    const auto stations = curve.Stations(g.trimStart, g.trimEnd, MAX_STEP);
    for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
        const float s0 = stations[k], s1 = stations[k + 1];
        // Stations this close would give slivers with hardly any area.
        if (s1 - s0 < 1e-3f) continue;
        const float sm = (s0 + s1) * 0.5f;
        // A piece is not split at a cell border: all of it goes to the cell under its middle.
        CityCell& cell = CellAt(curve.PointAt(sm));
        MeshBuilder r(cell.render);
        MeshBuilder c(cell.collision);
        const Vector3 right = Flat3(curve.RightAt(sm));

        // Lays a level strip between two sideways offsets. Its texture coordinates are the offset
        // and the distance along the road, so the pattern follows bends and continues from piece
        // to piece.
        auto Top = [&](float a, float b, float y, int surface, float uvTile, bool collide) {
            const Vector3 p00 = At(s0, a, y), p10 = At(s1, a, y), p11 = At(s1, b, y), p01 = At(s0, b, y);
            r.SetSubmesh(surface).QuadFacing(p00, p10, p11, p01, Up(), Vector2(a, s0) / uvTile,
                                             Vector2(a, s1) / uvTile, Vector2(b, s1) / uvTile,
                                             Vector2(b, s0) / uvTile);
            if (collide) c.QuadFacing(p00, p10, p11, p01, Up(), {}, {}, {}, {});
        };
        // Raises an upright strip at one offset. A facing of 1 turns it to the road's right and -1
        // to its left; the direction is taken at the piece's middle, which is close enough for a
        // short piece.
        auto Face = [&](float lateral, float y0, float y1, float facing, int surface) {
            const Vector3 a = At(s0, lateral, y0), b = At(s0, lateral, y1), cc = At(s1, lateral, y1),
                          d = At(s1, lateral, y0);
            r.SetSubmesh(surface).QuadFacing(a, b, cc, d, right * facing, Vector2(s0 / KERB_STRIPE, 0),
                                             Vector2(s0 / KERB_STRIPE, 1), Vector2(s1 / KERB_STRIPE, 1),
                                             Vector2(s1 / KERB_STRIPE, 0));
            c.QuadFacing(a, b, cc, d, right * facing, {}, {}, {}, {});
        };
        // Uses the same coordinate along the road as the kerb's face, so the black and white
        // stones line up over the edge.
        auto KerbTop = [&](float a, float b) {
            const Vector3 p00 = At(s0, a, h), p10 = At(s1, a, h), p11 = At(s1, b, h), p01 = At(s0, b, h);
            r.SetSubmesh(S_KERB).QuadFacing(p00, p10, p11, p01, Up(), Vector2(s0 / KERB_STRIPE, 0),
                                            Vector2(s1 / KERB_STRIPE, 0), Vector2(s1 / KERB_STRIPE, 1),
                                            Vector2(s0 / KERB_STRIPE, 1));
            c.QuadFacing(p00, p10, p11, p01, Up(), {}, {}, {}, {});
        };

        r.SetColor(Color::White());
        for (const auto& [a, b] : asphalt)
            Top(a, b, 0.f, S_ASPHALT, ASPHALT_TILE, true);
        if (road.median > 0.f) {
            // A raised median with painted kerbs and grass on top.
            Face(-m, 0.f, h, -1.f, S_KERB);
            // The median's sides face outwards to the lanes, away from the centre line.
            Face(m, 0.f, h, 1.f, S_KERB);
            Top(-m, m, h, S_GROUND, GROUND_UV, true);
        }
        const float left = g.LeftEdge(), rightEdge = g.RightEdge();
        if (road.sidewalk > 0.f && h > 0.f) {
            // Kerb faces look back at the carriageway: the left one to the right, the right one to
            // the left.
            Face(left, 0.f, h, 1.f, S_KERB);
            Face(rightEdge, 0.f, h, -1.f, S_KERB);
            KerbTop(left - kerb, left);
            KerbTop(rightEdge, rightEdge + kerb);
            Top(left - road.sidewalk, left - kerb, h, S_SIDEWALK, PAVING_TILE, true);
            Top(rightEdge + kerb, rightEdge + road.sidewalk, h, S_SIDEWALK, PAVING_TILE, true);
            // The back of the sidewalk is closed down to ground level, or one could look under the
            // raised paving from the side.
            Face(left - road.sidewalk, GROUND_LEVEL, h, -1.f, S_SIDEWALK);
            Face(rightEdge + road.sidewalk, GROUND_LEVEL, h, 1.f, S_SIDEWALK);
        } else {
            // Without a raised sidewalk the asphalt itself is the outer edge, so its own side is
            // closed down to the ground. A kerb height of zero leads here even if the road has a
            // sidewalk width.
            Face(left, GROUND_LEVEL, 0.f, -1.f, S_ASPHALT);
            Face(rightEdge, GROUND_LEVEL, 0.f, 1.f, S_ASPHALT);
        }
    }

    // Ends of the median where the road meets a junction.
    if (road.median > 0.f) {
        for (float s : {g.trimStart, g.trimEnd}) {
            // An end that isn't trimmed has no junction cut, so it gets no cap. The comparison
            // with s is exact because s is a copy of one of the two trims.
            if ((s == g.trimStart && g.trimStart <= 0.f) || (s == g.trimEnd && g.trimEnd >= curve.Length()))
                continue;
            CityCell& cell = CellAt(curve.PointAt(s));
            MeshBuilder r(cell.render);
            MeshBuilder c(cell.collision);
            // The cap faces into the junction: against the road's direction at its start, along it
            // at its end.
            const Vector3 facing = Flat3(curve.TangentAt(s)) * (s == g.trimStart ? -1.f : 1.f);
            const Vector3 a = At(s, -m, 0), b = At(s, -m, h), cc = At(s, m, h), d = At(s, m, 0);
            r.SetSubmesh(S_KERB).QuadFacing(a, b, cc, d, facing, {0, 0}, {0, 1}, {1, 1}, {1, 0});
            c.QuadFacing(a, b, cc, d, facing, {}, {}, {}, {});
        }
    }
}

// Paints lines, crossings and stop lines as thin strips just above the asphalt. They go into the
// render mesh only, so wheels never touch them.
void CityGeometry::BuildMarkings(const RoadGeometry& g) {
    const MapRoad& road = *g.road;
    const RoadCurve& curve = g.curve;
    // The lift keeps the paint off the asphalt's own plane, where the two would flicker.
    const float y = MARKING_LIFT;
    // Paints between two distances along the road and two sideways offsets. Callers pass the
    // smaller distance first.
    auto Strip = [&](float s0, float s1, float a, float b) {
        // Follow the curve in short pieces so lines bend with the road.
        const auto stations = curve.Stations(s0, s1, MAX_STEP);
        for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
            const float t0 = stations[k], t1 = stations[k + 1];
            if (t1 - t0 < 1e-3f) continue;
            CityCell& cell = CellAt(curve.PointAt((t0 + t1) * 0.5f));
            MeshBuilder r(cell.render);
            r.SetSubmesh(S_MARKING).SetColor(Color::White());
            auto At = [&](float s, float lateral) {
                return Flat(curve.PointAt(s) + curve.RightAt(s) * lateral, y);
            };
            r.QuadFacing(At(t0, a), At(t1, a), At(t1, b), At(t0, b), Up(), {0, 0}, {0, 1}, {1, 1}, {1, 0});
        }
    };
    auto Line = [&](float lateral, bool dashed, float from, float to) {
        // Also catches a negative length, which arises on a short road whose crossings take up
        // more than there is.
        if (to - from < 0.5f) return;
        if (!dashed) {
            Strip(from, to, lateral - LINE_WIDTH * 0.5f, lateral + LINE_WIDTH * 0.5f);
            return;
        }
        // Dashes keep 1 unit clear of both ends. From 0 to 20 they start at 1, 9 and 17, and the
        // last is cut to end at 19 instead of 20.
        for (float s = from + 1.f; s < to - 1.f; s += DASH + DASH_GAP)
            Strip(s, std::min(s + DASH, to - 1.f), lateral - LINE_WIDTH * 0.5f, lateral + LINE_WIDTH * 0.5f);
    };

    // Which ends meet a real junction (three roads or more): those get a
    // zebra crossing and stop lines.
    auto Busy = [&](int node) {
        if (node < 0) return false;
        int ends = 0;
        // Ends are counted rather than roads, so a road that starts and ends at the same node
        // counts twice.
        for (const RoadGeometry& other : network_.Roads())
            ends += (other.fromNode == node) + (other.toNode == node);
        return ends >= 3;
    };
    // The end must also be trimmed, since the crossing is measured from the junction's cut.
    const bool busyStart = Busy(g.fromNode) && g.trimStart > 0.f;
    const bool busyEnd = Busy(g.toNode) && g.trimEnd < curve.Length();
    const float zebraFrom = 1.f, zebraLength = 3.f, stopGap = 1.f;
    // At a busy end the lines begin 1 + 3 + 1 + 0.5 = 5.5 past the cut. The stop line lies from 5
    // to 5.4, so they start just behind it.
    const float lineStart = g.trimStart + (busyStart ? zebraFrom + zebraLength + stopGap + 0.5f : 0.f);
    const float lineEnd = g.trimEnd - (busyEnd ? zebraFrom + zebraLength + stopGap + 0.5f : 0.f);

    const float m = road.median * 0.5f;
    const float edgeInset = 0.45f;
    Line(g.LeftEdge() + edgeInset, false, lineStart, lineEnd);
    Line(g.RightEdge() - edgeInset, false, lineStart, lineEnd);
    // Starting at 1 draws only the lines between lanes: three lanes give two, and a single lane
    // gives none.
    for (int i = 1; i < road.lanesForward; ++i)
        Line(g.LeftEdge() + road.laneWidth * static_cast<float>(i), true, lineStart, lineEnd);
    for (int i = 1; i < road.lanesBackward; ++i)
        Line(m + road.laneWidth * static_cast<float>(i), true, lineStart, lineEnd);
    if (road.median <= 0.f && road.lanesForward > 0 && road.lanesBackward > 0) {
        // With more than one lane each way somewhere, a solid double line parts the directions; a
        // road of one lane each way gets a dashed one that may be crossed. A one-way road without
        // a median gets neither.
        if (road.lanesForward + road.lanesBackward > 2) {
            Line(-0.15f, false, lineStart, lineEnd);
            Line(0.15f, false, lineStart, lineEnd);
        } else {
            Line(0.f, true, lineStart, lineEnd);
        }
    } else if (road.median > 0.f) {
        Line(-m - edgeInset, false, lineStart, lineEnd);
        Line(m + edgeInset, false, lineStart, lineEnd);
    }

    // Everything is measured from the junction's cut into the road, so dir is positive at the
    // start and negative at the end.
    auto Crossing = [&](bool atStart) {
        const float dir = atStart ? 1.f : -1.f;
        const float cut = atStart ? g.trimStart : g.trimEnd;
        const float z0 = cut + dir * zebraFrom, z1 = cut + dir * (zebraFrom + zebraLength);
        // At the road's end z1 is smaller than z0, and Strip needs them in rising order.
        const float lo = std::min(z0, z1), hi = std::max(z0, z1);
        // Stripes are 0.5 wide and repeat every 1. On a road from -7 to 7 they start at -6.6 and
        // go on to 5.4, 13 in all; the next, at 6.4, would end at 6.9, past the limit of 6.7.
        for (float lat = g.LeftEdge() + 0.4f; lat + 0.5f <= g.RightEdge() - 0.3f; lat += 1.f) {
            // A stripe that would touch the median is left out, as it would lie inside the raised
            // island.
            if (road.median > 0.f && lat + 0.5f > -m && lat < m) continue;
            Strip(lo, hi, lat, lat + 0.5f);
        }
        // The stop line across the lanes that arrive here: forward lanes
        // arrive at the road's end, backward ones at its start.
        const float stop0 = cut + dir * (zebraFrom + zebraLength + stopGap);
        const float stop1 = stop0 + dir * 0.4f;
        // Only the arriving half is marked, from the median or centre line to the outer edge. A
        // one-way road has no stop line at the end its traffic leaves from.
        if (atStart && road.lanesBackward > 0)
            Strip(std::min(stop0, stop1), std::max(stop0, stop1), m, g.RightEdge());
        if (!atStart && road.lanesForward > 0)
            Strip(std::min(stop0, stop1), std::max(stop0, stop1), g.LeftEdge(), -m);
    };
    if (busyStart) Crossing(true);
    if (busyEnd) Crossing(false);
}

void CityGeometry::BuildJunction(const Junction& j) {
    // The paved square, as a fan from the node.
    CityCell& cell = CellAt(j.position);
    {
        MeshBuilder r(cell.render);
        MeshBuilder c(cell.collision);
        r.SetSubmesh(S_ASPHALT).SetColor(Color::White());
        // The modulo below joins the last outline point to the first. An empty outline just gives
        // no triangles.
        const std::size_t n = j.outline.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = j.position, b = j.outline[i], d = j.outline[(i + 1) % n];
            const Vector3 pa = Flat(a, 0), pb = Flat(b, 0), pd = Flat(d, 0);
            // The length of the cross product is twice the triangle's area, so this drops slivers
            // that have no usable direction.
            if (glm::length(glm::cross(pb - pa, pd - pa)) < 1e-4f) continue;
            // The two outer points are swapped when needed so that each triangle faces up,
            // whichever way the outline happens to turn there.
            const bool up = glm::cross(pb - pa, pd - pa).y > 0.f;
            const Vector3 q1 = up ? pb : pd, q2 = up ? pd : pb;
            r.Triangle(pa, q1, q2, Vector2(pa.x, pa.z) / ASPHALT_TILE, Vector2(q1.x, q1.z) / ASPHALT_TILE,
                       Vector2(q2.x, q2.z) / ASPHALT_TILE);
            c.Triangle(pa, q1, q2);
        }
    }
    // Kerbs and sidewalks round each corner. The paved side is to the
    // right of the corner's direction (the outline runs clockwise), the
    // sidewalk to its left.
    for (std::size_t k = 0; k < j.corners.size(); ++k) {
        const auto& corner = j.corners[k];
        // Corner k joins end k to the next end round the junction. With three ends, corner 2 lies
        // between ends 2 and 0. Seen looking outward, it runs from the right side of the first to
        // the left side of the second.
        const RoadEnd& a = j.ends[k];
        const RoadEnd& b = j.ends[(k + 1) % j.ends.size()];
        // Where the two roads differ, the corner takes the lower kerb, and a road without one
        // leaves the whole corner flat.
        const float h = std::min(a.kerbHeight, b.kerbHeight);
        float travelled = 0.f;
        // Written as i + 1 so that a corner with no points ends the loop at once; subtracting 1
        // from an unsigned zero would not.
        for (std::size_t i = 0; i + 1 < corner.size(); ++i) {
            const Vector2 p0 = corner[i], p1 = corner[i + 1];
            const float len = glm::length(p1 - p0);
            if (len < 1e-3f) continue;
            // The sidewalk's width blends by point number. From 2 to 4 over five points it is 2,
            // 2.5, 3, 3.5 and 4, so it meets both roads at their own width.
            const float t0 = static_cast<float>(i) / static_cast<float>(corner.size() - 1);
            const float t1 = static_cast<float>(i + 1) / static_cast<float>(corner.size() - 1);
            const float walk0 = Math::Lerp(a.rightSidewalk, b.leftSidewalk, t0);
            const float walk1 = Math::Lerp(a.rightSidewalk, b.leftSidewalk, t1);
            // Offsets along the averaged normals, so pieces join without gaps.
            auto LeftAt = [&](std::size_t idx) {
                // The direction at a point is taken from its two neighbours; at the first and last
                // point the missing neighbour is replaced by the point itself.
                const Vector2 prev = corner[idx == 0 ? 0 : idx - 1];
                const Vector2 next = corner[std::min(idx + 1, corner.size() - 1)];
                Vector2 t = next - prev;
                const float l = glm::length(t);
                // Points that coincide have no direction, so a fixed one stands in to avoid
                // dividing by zero.
                t = l > 1e-5f ? t / l : Vector2(0, 1);
                return -RoadCurve::RightOf(t);
            };
            // The outermost normals come from the roads themselves instead of the curve, so that
            // the corner's edge lies flush with the end of each road's sidewalk.
            const Vector2 n0 = i == 0 ? RoadCurve::RightOf(a.outward) : LeftAt(i);
            const Vector2 n1 = i + 2 == corner.size() ? -RoadCurve::RightOf(b.outward) : LeftAt(i + 1);
            CityCell& c = CellAt((p0 + p1) * 0.5f);
            MeshBuilder r(c.render);
            MeshBuilder col(c.collision);
            r.SetColor(Color::White());
            const Vector3 towardRoad = Flat3(-(n0 + n1) * 0.5f);
            // The kerb's pattern follows the length covered so far, so stones keep their size
            // whatever the spacing of the points.
            const float u0 = travelled / KERB_STRIPE, u1 = (travelled + len) / KERB_STRIPE;
            travelled += len;
            // Comes after the length was added, so a skipped piece still moves the pattern on. One
            // bare side is not enough to skip: the walk then tapers away to nothing.
            if (h <= 0.f || (walk0 <= 0.f && walk1 <= 0.f)) continue;
            // As on the straight roads, the stone is never wider than the walk, here at each end
            // of the piece.
            const float k0 = std::min(KERB_WIDTH, walk0), k1 = std::min(KERB_WIDTH, walk1);
            // Kerb face.
            {
                const Vector3 q0 = Flat(p0, 0), q1 = Flat(p0, h), q2 = Flat(p1, h), q3 = Flat(p1, 0);
                r.SetSubmesh(S_KERB).QuadFacing(q0, q1, q2, q3, towardRoad, {u0, 0}, {u0, 1}, {u1, 1},
                                                {u1, 0});
                col.QuadFacing(q0, q1, q2, q3, towardRoad, {}, {}, {}, {});
            }
            // Kerb top, sidewalk, outer face.
            const Vector2 e0 = p0 + n0 * k0, e1 = p1 + n1 * k1;
            const Vector2 w0 = p0 + n0 * walk0, w1 = p1 + n1 * walk1;
            r.SetSubmesh(S_KERB).QuadFacing(Flat(p0, h), Flat(p1, h), Flat(e1, h), Flat(e0, h), Up(), {u0, 0},
                                            {u1, 0}, {u1, 1}, {u0, 1});
            col.QuadFacing(Flat(p0, h), Flat(p1, h), Flat(e1, h), Flat(e0, h), Up(), {}, {}, {}, {});
            auto Uv = [](const Vector2& p) { return p / PAVING_TILE; };
            r.SetSubmesh(S_SIDEWALK)
                .QuadFacing(Flat(e0, h), Flat(e1, h), Flat(w1, h), Flat(w0, h), Up(), Uv(e0), Uv(e1), Uv(w1),
                            Uv(w0));
            col.QuadFacing(Flat(e0, h), Flat(e1, h), Flat(w1, h), Flat(w0, h), Up(), {}, {}, {}, {});
            r.SetSubmesh(S_SIDEWALK)
                .QuadFacing(Flat(w0, GROUND_LEVEL), Flat(w0, h), Flat(w1, h), Flat(w1, GROUND_LEVEL),
                            -towardRoad, {0, 0}, {0, 1}, {1, 1}, {1, 0});
        }
    }
}

namespace {

engine::Matrix4 PropMatrix(const Vector2& position, float heading, float scale) {
    // Read from the right: scale, then turn about the prop's own origin, then move. Any other
    // order would swing or scale the position as well.
    return glm::translate(engine::Matrix4(1.f), Flat(position, 0.f)) *
           glm::mat4_cast(Math::Euler(0.f, heading, 0.f)) * glm::scale(engine::Matrix4(1.f), Vector3(scale));
}

} // namespace

void CityGeometry::AddProp(const MeshData& prop, const Vector2& position, float heading, float scale) {
    // The entire prop goes to the cell of its position and into one submesh, so props of all kinds
    // in a cell share the same surface.
    CellAt(position).render.Append(prop, PropMatrix(position, heading, scale), S_PROPS);
}

// Trees go into a mesh of their own, so that the player can hide them.
void CityGeometry::AddTree(const MeshData& tree, const Vector2& position, float heading, float scale) {
    CellAt(position).trees.Append(tree, PropMatrix(position, heading, scale), 0);
}

// Boxes in the part of a prop between two heights, drawn in sideways by shrink. The box is in the
// prop's own space; AddSight places it.
CityGeometry::SightBox CityGeometry::SightOf(const MeshData& prop, float fromHeight, float toHeight,
                                             float shrink) {
    // The limits start inside out, so the first vertex sets both, and they stay inside out if none
    // is found.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    float bottom = lo.y, top = hi.y;
    for (const Vector3& p : prop.positions) {
        // The prop's full height is taken before the band test, as it must include the vertices
        // that the test skips.
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
        if (p.y < fromHeight || p.y > toHeight) continue;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // No vertex lies in the band, so the result is an empty box, which AddSight ignores.
    if (lo.x > hi.x) return {};
    // A cylinder's vertices are only at its ends: the box spans the whole
    // height asked for, within the prop's own.
    lo.y = std::max(bottom, fromHeight);
    // With no upper limit asked for, the box ends at the prop's own top: from 5 up on a prop 8
    // high it spans 5 to 8.
    hi.y = std::min(top, toHeight);
    const Vector3 in(shrink, 0.f, shrink);
    // Both sides are drawn in, so a width of 3 with a shrink of 0.8 leaves 1.4. The floor of 0.1
    // keeps a narrow prop from getting a negative size.
    const Vector3 size = glm::max(hi - lo - in * 2.f, Vector3(0.1f));
    return {(lo + hi) * 0.5f, size};
}

void CityGeometry::AddSight(const SightBox& box, const Vector2& position, float lift, float heading,
                            float scale) {
    if (box.size.x <= 0.f) return;
    const engine::Quaternion turn = Math::Euler(0.f, heading, 0.f);
    // The box's centre is usually off the prop's origin, so it has to be scaled and turned about
    // that origin before it is moved into place.
    const Vector3 center = Flat(position, lift) + turn * (box.center * scale);
    MeshBuilder(CellAt(position).sight).Box(center, box.size * scale, turn);
}

void CityGeometry::BuildStreetProps(const RoadGeometry& g) {
    const MapRoad& road = *g.road;
    const RoadCurve& curve = g.curve;
    const float margin = 14.f; // keep clear of the junction corners
    // The wide margin applies only where a junction cuts the road; a free end keeps 2. On a short
    // road from can pass to, and then the loops place nothing.
    const float from = g.trimStart + (g.trimStart > 0.f ? margin : 2.f);
    const float to = g.trimEnd - (g.trimEnd < curve.Length() ? margin : 2.f);
    const float h = road.kerbHeight;
    auto Ground = [&](float s, float lateral) { return curve.PointAt(s) + curve.RightAt(s) * lateral; };
    // Takes the prop by value, so raising it to kerb height changes a copy and the shared
    // prototype stays on the ground.
    auto Lift = [&](MeshData prop) {
        for (auto& p : prop.positions)
            p.y += h;
        return prop;
    };

    if (road.treeSpacing > 0.f && road.sidewalk >= 2.f) {
        int i = 0;
        // The index rises for every station, also where a tree is left out, so the variants
        // further along don't depend on the gaps.
        for (float s = from + road.treeSpacing * 0.5f; s < to; s += road.treeSpacing, ++i) {
            for (float side : {-1.f, 1.f}) {
                const float lateral =
                    side < 0 ? g.LeftEdge() - road.sidewalk * 0.62f : g.RightEdge() + road.sidewalk * 0.62f;
                // Drawn before the position is tested, since the test needs the shifted position.
                const float jitter = Range(random_, -1.5f, 1.5f);
                const Vector2 p = Ground(s + jitter, lateral);
                if (OnStation(p, 1.5f)) continue;
                // The two discarded draws stand for the turn and scale below, so the stream moves
                // on as if the tree were there. A tree dropped by the station test above takes
                // only the jitter.
                if (OnRoadRule(p, 1.5f)) {
                    (void)Range(random_, 0.f, 360.f);
                    (void)Range(random_, 0.85f, 1.15f);
                    continue;
                }
                // Puts different variants opposite each other and varies them along the road: the
                // pairs run 0 and 1, then 3 and 0, then 2 and 3.
                const auto variant = static_cast<std::size_t>((i * 3 + (side > 0 ? 1 : 0)) % 4);
                // Drawn into named values first, because the order in which function arguments are
                // evaluated isn't fixed and could swap the two draws.
                const float heading = Range(random_, 0.f, 360.f), scale = Range(random_, 0.85f, 1.15f);
                AddTree(Lift(treeProtos_[variant]), p, heading, scale);
                AddSight(treeSights_[variant], p, h, heading, scale);
                trees_.push_back(p);
            }
        }
    }
    if (road.medianTrees && road.median >= 1.5f) {
        int i = 0;
        for (float s = from + 6.f; s < to; s += 12.f, ++i) {
            // Median palms are not tested against stations or rule ground, and each takes exactly
            // two draws.
            const Vector2 p = Ground(s, 0.f);
            const auto variant = static_cast<std::size_t>(i % 3);
            const float heading = Range(random_, 0.f, 360.f), scale = Range(random_, 0.9f, 1.1f);
            AddTree(Lift(palmProtos_[variant]), p, heading, scale);
            AddSight(palmSights_[variant], p, h, heading, scale);
            trees_.push_back(p);
        }
    }
    if (road.lampSpacing > 0.f) {
        // A median that is wide enough carries all the lamps, and the sidewalks then get none.
        const bool median = road.median >= 1.f;
        int i = 0;
        for (float s = from; s < to; s += road.lampSpacing, ++i) {
            const float heading = curve.HeadingAt(s);
            if (median) {
                const Vector2 p = Ground(s, 0.f);
                // Arms reach out over both carriageways.
                AddProp(Lift(lampDouble_), p, heading + 90.f);
                // One double lamp mesh gives two light positions: flipping the sign of z mirrors
                // the head to the other arm.
                for (float sign : {1.f, -1.f}) {
                    const Vector3 local = PropMeshes::LampHead(2.4f) * Vector3(1, 1, sign);
                    const Vector3 world = Flat(p, h) + Math::Euler(0.f, heading + 90.f, 0.f) * local;
                    // Each entry pairs the lamp's head with the foot of its post.
                    lamps_.push_back({world, Flat(p, h)});
                }
                continue;
            }
            if (road.sidewalk < 1.f) continue;
            // Alternate sides, the arm reaching towards the centre line.
            const bool leftSide = i % 2 == 0;
            const float lateral = leftSide ? g.LeftEdge() - 0.6f : g.RightEdge() + 0.6f;
            const Vector2 p = Ground(s, lateral);
            // A lamp left out costs no random draw, and the index still rises, so the remaining
            // lamps keep to their sides.
            if (OnStation(p, 0.5f) || OnRoadRule(p, 0.5f)) continue;
            const float facing = heading + (leftSide ? 90.f : -90.f);
            AddProp(Lift(lampSingle_), p, facing);
            const Vector3 world = Flat(p, h) + Math::Euler(0.f, facing, 0.f) * PropMeshes::LampHead(2.4f);
            lamps_.push_back({world, Flat(p, h)});
        }
    }
}

void CityGeometry::ReserveStations() {
    // Stops and terminals are prefabs of their own; the city keeps their
    // ground clear of buildings, trees and lamps.
    auto Reserve = [&](const MapPlacement& place, float back, float halfLength) {
        // A place for which no site is found reserves nothing.
        const auto site = StationSite::Of(network_, place);
        if (!site) return;
        // A heading of 0 points along the map's y and grows towards x, hence the sine for x and
        // the cosine for y.
        const float h = site->origin.heading * Math::DEG2RAD;
        const Vector2 forward(std::sin(h), std::cos(h));
        const Vector2 towardRoad = RoadCurve::RightOf(forward);
        const float kerb = std::max(0.f, site->layout.kerb);
        CityBuilding ground;
        // The ground runs from back behind the origin to the kerb in front of it. With a kerb of
        // 2.4 and a back of 1.6 the centre moves 0.4 towards the road and the half depth is 2,
        // which spans -1.6 to 2.4.
        ground.center = site->origin.position + towardRoad * ((kerb - back) * 0.5f);
        ground.halfSize = Vector2(halfLength, (kerb + back) * 0.5f);
        ground.heading = site->origin.heading - 90.f; // faces the road, as a building does
        reserved_.push_back(ground);
    };
    // The extra length beyond the shelter keeps the approach to both of its ends free.
    for (const MapStop& stop : network_.Map().stops)
        Reserve(stop.place, 1.6f, StationMeshes::SHELTER_LENGTH * 0.5f + 1.2f);
    for (const MapTerminal& terminal : network_.Map().terminals)
        Reserve(terminal.place, 15.6f, StationMeshes::TERMINAL_LENGTH * 0.5f + 1.f);
    // A toll plaza's booths and columns stand on the sidewalks, and a level
    // crossing's line runs out across the ground on both sides. Kept apart
    // from the stations' ground: a tree left out there still draws its
    // turn and size, so the rest of the street stays as it was.
    auto Across = [&](const Pose2& at, float alongRoad, float acrossRoad) {
        // Centred on the road, unlike the stations' ground, so the strip reaches equally far to
        // both sides.
        CityBuilding ground;
        ground.center = at.position;
        ground.halfSize = Vector2(alongRoad, acrossRoad);
        ground.heading = at.heading - 90.f;
        ruleGround_.push_back(ground);
    };
    for (const MapGate& gate : network_.Map().gates) {
        const GateSite site = RoadRuleSites::Gate(network_, gate);
        // A gate without a canopy has no width here and keeps no ground clear.
        if (site.canopyWidth > 0.f) Across(site.canopy, 10.f, site.canopyWidth * 0.5f + 1.f);
    }
    for (const MapCrossing& crossing : network_.Map().crossings) {
        const CrossingSite site = RoadRuleSites::Crossing(network_, crossing);
        if (site.onRoad) Across(site.pose, 12.f, crossing.line + 150.f);
    }
    // Fuel stations are reserved along with the stops, so a tree on their ground is dropped
    // without drawing its turn and scale.
    for (const MapFuelStation& station : network_.Map().fuelStations)
        Reserve(station.place, FuelStationMeshes::DEPTH, FuelStationMeshes::LENGTH * 0.5f + 1.f);
}

// The landmarks' plots are in the same list by the time props are placed, so this keeps trees and
// lamps off them too.
bool CityGeometry::OnStation(const Vector2& point, float margin) const {
    return Within(reserved_, point, margin);
}

bool CityGeometry::OnRoadRule(const Vector2& point, float margin) const {
    return Within(ruleGround_, point, margin);
}

// Tests a point against turned rectangles by measuring it along each one's frontage and depth.
// With half sizes 5 and 2 and a margin of 1.5, a point 6 along and 3 deep is still inside.
bool CityGeometry::Within(const std::vector<CityBuilding>& ground, const Vector2& point, float margin) {
    for (const CityBuilding& r : ground) {
        const Vector2 away(std::sin(r.heading * Math::DEG2RAD), std::cos(r.heading * Math::DEG2RAD));
        const Vector2 d = point - r.center;
        if (std::abs(glm::dot(d, RoadCurve::RightOf(away))) <= r.halfSize.x + margin &&
            std::abs(glm::dot(d, away)) <= r.halfSize.y + margin)
            return true;
    }
    return false;
}

namespace {

// Whether two buildings, each with a little air round it, overlap
// (separating axes of two boxes).
bool Overlap(const CityBuilding& b, const CityBuilding& o) {
    // A cheap test by enclosing circles. The 1 covers the air added below: 0.3 on both half sizes
    // lengthens a half diagonal by at most 0.43, so two boxes need no more than 0.85.
    if (glm::length(o.center - b.center) > glm::length(o.halfSize) + glm::length(b.halfSize) + 1.f)
        return false;
    auto Axes = [](const CityBuilding& x, Vector2& ax, Vector2& ay) {
        const Vector2 al(std::sin(x.heading * Math::DEG2RAD), std::cos(x.heading * Math::DEG2RAD));
        ax = RoadCurve::RightOf(al); // across the frontage: halfSize.x runs along it
        ay = al;
    };
    Vector2 bx, by, ox, oy;
    Axes(b, bx, by);
    Axes(o, ox, oy);
    // Two rectangles are apart exactly when their shadows on one of these four directions are, so
    // no others need testing.
    for (const Vector2& axis : {bx, by, ox, oy}) {
        auto Radius = [&](const CityBuilding& x, const Vector2& xx, const Vector2& xy) {
            // Half the length of a box's shadow on the axis. The 0.3 on each box leaves at least
            // 0.6 between accepted neighbours.
            return std::abs(glm::dot(xx, axis)) * (x.halfSize.x + 0.3f) +
                   std::abs(glm::dot(xy, axis)) * (x.halfSize.y + 0.3f);
        };
        const float gap = std::abs(glm::dot(o.center - b.center, axis));
        if (gap > Radius(b, bx, by) + Radius(o, ox, oy)) return false;
    }
    return true;
}

} // namespace

bool CityGeometry::FootprintFree(const CityBuilding& b) const {
    // Here along is the depth, away from the road, and across is the frontage, so they pair with
    // halfSize.y and halfSize.x in that order.
    const Vector2 along = Vector2(std::sin(b.heading * Math::DEG2RAD), std::cos(b.heading * Math::DEG2RAD));
    const Vector2 across = RoadCurve::RightOf(along);
    // Keep off every paved surface: sample the outline and the middle.
    for (float u : {-1.f, 0.f, 1.f})
        for (float v : {-1.f, 0.f, 1.f}) {
            // Nine points in all: the corners, the middles of the sides and the centre.
            const Vector2 p = b.center + along * (u * b.halfSize.y) + across * (v * b.halfSize.x);
            const auto foot = network_.LocateWithin(p, footprintReach_);
            if (foot.inJunction) return false;
            if (foot.road >= 0) {
                const RoadGeometry& g = network_.Roads()[static_cast<std::size_t>(foot.road)];
                if (std::abs(foot.lateral) < g.HalfWidthWithSidewalk() + 0.5f &&
                    foot.gap < g.HalfWidthWithSidewalk() + 0.5f)
                    return false;
            }
            // A fixed circle round each node also keeps the corners' sidewalks and the view across
            // the junction open.
            for (const Junction& j : network_.Junctions())
                if (glm::length(p - j.position) < 22.f) return false;
        }
    // Covers stops, terminals, fuel stations and landmarks alike.
    for (const CityBuilding& station : reserved_)
        if (Overlap(b, station)) return false;
    for (const CityBuilding& ground : ruleGround_)
        if (Overlap(b, ground)) return false;
    // And off the other buildings: only those whose bucket lies within
    // reach can touch it.
    const float reach = glm::length(b.halfSize) + widestBuilding_ + 1.f;
    // Buildings are filed by their centre alone, so the search must reach as far as the largest
    // one could extend. That is the distance at which Overlap gives up at once, so no overlapping
    // building is missed.
    const int x0 = GroundGrid::Index(b.center.x - reach, BUILDING_BUCKET),
              x1 = GroundGrid::Index(b.center.x + reach, BUILDING_BUCKET);
    const int z0 = GroundGrid::Index(b.center.y - reach, BUILDING_BUCKET),
              z1 = GroundGrid::Index(b.center.y + reach, BUILDING_BUCKET);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto it = buildingBuckets_.find(GroundGrid::Key(x, z));
            if (it == buildingBuckets_.end()) continue;
            for (std::size_t index : it->second)
                if (Overlap(b, buildings_[index])) return false;
        }
    return true;
}

void CityGeometry::AddBuilding(const CityBuilding& b, const Color& tint) {
    // The index is noted before the building is added, when the size of the list is still the
    // index it is about to get.
    buildingBuckets_[GroundGrid::Key(GroundGrid::Index(b.center.x, BUILDING_BUCKET),
                                     GroundGrid::Index(b.center.y, BUILDING_BUCKET))]
        .push_back(buildings_.size());
    // FootprintFree relies on this for its search range, so it must be kept up for every building
    // added.
    widestBuilding_ = std::max(widestBuilding_, glm::length(b.halfSize));
    buildings_.push_back(b);
    CityCell& cell = CellAt(b.center);
    MeshBuilder r(cell.render);
    MeshBuilder c(cell.collision);
    const Vector2 along(std::sin(b.heading * Math::DEG2RAD), std::cos(b.heading * Math::DEG2RAD));
    const Vector2 across = RoadCurve::RightOf(along);
    // Corners: x runs along the frontage (`across`), y away from the road.
    auto Corner = [&](float u, float v) {
        return b.center + across * (u * b.halfSize.x) + along * (v * b.halfSize.y);
    };
    // In order round the footprint, starting at the front, so each pair of neighbours forms one
    // wall and the four together form the roof.
    const Vector2 corners[4] = {Corner(-1, -1), Corner(1, -1), Corner(1, 1), Corner(-1, 1)};
    const float y0 = GROUND_LEVEL, y1 = b.height;
    const int surface = b.tower ? S_TOWER : S_FACADE;
    r.SetColor(tint);
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = corners[i], q = corners[(i + 1) % 4];
        const float width = glm::length(q - p);
        const Vector2 mid = (p + q) * 0.5f;
        const Vector3 outward = Flat3(glm::normalize(mid - b.center));
        // Whole window bays: start the pattern at the wall's corner.
        const float u1 = std::max(1.f, std::round(width / BAY_WIDTH));
        // Floors are counted from the ground and not rounded, unlike the bays: any part of a floor
        // left over shows at the top of the wall.
        const float v1 = (y1 - y0) / FLOOR_HEIGHT;
        r.SetSubmesh(surface).QuadFacing(Flat(p, y0), Flat(p, y1), Flat(q, y1), Flat(q, y0), outward, {0, 0},
                                         {0, v1}, {u1, v1}, {u1, 0});
        // Only the foot of a wall can be reached by a vehicle; a short
        // collider keeps its triangles moderate.
        const float reach = std::min(y1, 6.f);
        c.QuadFacing(Flat(p, y0), Flat(p, reach), Flat(q, reach), Flat(q, y0), outward, {}, {}, {}, {});
    }
    // The camera keeps out of the whole of it, roof clutter aside.
    MeshBuilder(cell.sight)
        .Box(Flat(b.center, (y0 + y1) * 0.5f), Vector3(b.halfSize.x * 2.f, y1 - y0, b.halfSize.y * 2.f),
             Math::Euler(0.f, b.heading, 0.f));
    // A flat roof with a parapet line and some clutter for the skyline.
    r.SetSubmesh(S_PROPS).SetColor(Color(0.42f, 0.42f, 0.44f));
    r.QuadFacing(Flat(corners[0], y1), Flat(corners[1], y1), Flat(corners[2], y1), Flat(corners[3], y1), Up(),
                 {}, {}, {}, {});
    // The clutter has its own generator, seeded from the building's position, so it can be changed
    // without touching the shared stream. Setting the lowest bit keeps the seed from being zero.
    unsigned local = static_cast<unsigned>(std::abs(b.center.x * 7.f + b.center.y * 13.f)) | 1u;
    // A tower has two boxes; for the rest the draw is below 2 once doubled, so they get one or
    // two.
    const int clutter = b.tower ? 2 : 1 + static_cast<int>(Next(local) * 2.f);
    for (int i = 0; i < clutter; ++i) {
        const Vector2 p = b.center + across * (Range(local, -0.5f, 0.5f) * b.halfSize.x) +
                          along * (Range(local, -0.5f, 0.5f) * b.halfSize.y);
        const float s = b.tower ? Range(local, 3.f, 6.f) : Range(local, 1.2f, 2.5f);
        r.SetColor(b.tower ? Color(0.55f, 0.56f, 0.58f) : Color(0.62f, 0.6f, 0.55f));
        // The box is 0.8 of its width high and is placed by its centre, so 0.4 rests it on the
        // roof: with s at 2 it is 1.6 high and centred 0.8 up.
        r.Box(Flat(p, y1 + s * 0.4f), Vector3(s, s * 0.8f, s), Math::Euler(0.f, b.heading, 0.f));
    }
}

void CityGeometry::BuildBuildings(const RoadGeometry& g) {
    const MapRoad& road = *g.road;
    // Returns before the first draw, so a road without buildings takes nothing from the random
    // stream.
    if (road.buildings == eRoadSide::None) return;
    const MapDecor& decor = network_.Map().decor;
    // The number of colours here and in the list for towers must match the factor and modulo used
    // to pick one below.
    static const Color palette[] = {
        Color(0.93f, 0.90f, 0.82f), Color(0.86f, 0.82f, 0.74f), Color(0.80f, 0.86f, 0.90f),
        Color(0.93f, 0.78f, 0.66f), Color(0.78f, 0.80f, 0.78f), Color(0.95f, 0.93f, 0.88f),
        Color(0.88f, 0.72f, 0.60f), Color(0.74f, 0.82f, 0.74f),
    };
    static const Color glass[] = {Color(0.55f, 0.75f, 0.85f), Color(0.62f, 0.70f, 0.78f),
                                  Color(0.50f, 0.68f, 0.70f), Color(0.78f, 0.80f, 0.84f)};
    // A road's own settings win over those of the city.
    const Vector2 heights =
        road.buildingHeight.value_or(Vector2(decor.buildingHeightMin, decor.buildingHeightMax));
    const float towerChance = road.towerChance.value_or(decor.towerChance);
    // Towers rise above the street's tallest, however tall the city's are.
    const float towerHeight = std::max(decor.towerHeightMax, heights.y);
    const RoadCurve& curve = g.curve;
    const float from = g.trimStart + 4.f, to = g.trimEnd - 4.f;
    for (float side : {-1.f, 1.f}) {
        if (road.buildings == eRoadSide::Left && side > 0) continue;
        if (road.buildings == eRoadSide::Right && side < 0) continue;
        // Turned into a positive distance from the centre line on either side; the sign comes back
        // when lateral is worked out.
        const float edge = side < 0 ? -g.LeftEdge() : g.RightEdge();
        for (int row = 0; row < 2; ++row) {
            // Each row starts at its own random offset, so the gaps of the two rows and of both
            // sides don't line up.
            float s = from + Range(random_, 0.f, 6.f);
            while (s < to) {
                const float width = Range(random_, decor.buildingWidthMin, decor.buildingWidthMax);
                const float depth = Range(random_, decor.buildingDepthMin, decor.buildingDepthMax);
                // Towers are more likely in the back row: a chance of 0.2 becomes 0.32 there.
                const bool tower = Next(random_) < towerChance * (row == 1 ? 1.6f : 1.f);
                float height =
                    tower ? Range(random_, heights.y, towerHeight) : Range(random_, heights.x, heights.y);
                // Rounds to whole floors, at least one, plus 0.6 for the parapet. If FLOOR_HEIGHT
                // were 3, a height of 10.4 would become 3 floors and 9.6.
                height = std::max(1.f, std::round(height / FLOOR_HEIGHT)) * FLOOR_HEIGHT + 0.6f;
                const float mid = s + width * 0.5f;
                // Only the middle has to lie within the stretch, so the last building may reach
                // past its end; FootprintFree then decides whether it fits.
                if (mid > to) break;
                // The back row stands 26 further out, and the depth drawn above extends away from
                // the road from this front line.
                const float front = edge + road.sidewalk + decor.buildingSetback + (row == 1 ? 26.f : 0.f);
                const float lateral = side * (front + depth * 0.5f);
                CityBuilding b;
                b.center = curve.PointAt(mid) + curve.RightAt(mid) * lateral;
                // `heading` points away from the road; the frontage runs along the road.
                b.heading = curve.HeadingAt(mid) + (side > 0 ? 90.f : -90.f);
                b.halfSize = Vector2(width * 0.5f, depth * 0.5f);
                b.height = height;
                b.tower = tower;
                // The tint is drawn only for a building that is placed, so a plot that becomes
                // blocked also changes the buildings after it.
                if (FootprintFree(b))
                    AddBuilding(b, tower ? glass[static_cast<std::size_t>(Next(random_) * 4.f) % 4]
                                         : palette[static_cast<std::size_t>(Next(random_) * 8.f) % 8]);
                // Moves on whether or not the building was placed, so a blocked plot leaves a gap.
                // The gap of at least 0.8 keeps the loop advancing.
                s += width + Range(random_, 0.8f, 4.f);
            }
        }
    }
}

} // namespace content
