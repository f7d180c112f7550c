// The city's meshes as the renderer and the physics get them: sound, in
// moderate triangles, the same on every run, and laid out right: the
// road surface flat at 0, markings just above it, kerbs raised, buildings
// never standing on a road.

#include "TestMaps.h"

#include "content/city/CityGeometry.h"
#include "content/city/LandmarkMeshes.h"
#include "content/city/MapParser.h"

#include <cmath>
#include <set>

namespace {

using content::CityGeometry;
using engine::Vector2;

// Parse errors are reported with EXPECT, since gtest's ASSERT can't be used in a function that
// returns a value. An empty map then stands in, so that a failed parse doesn't lead to reading a
// missing one.
content::MapData Jakarta() {
    auto parsed = content::MapParser::ParseFile(std::string(LINTAS_MAPS_DIR) + "/Jakarta.json");
    EXPECT_TRUE(parsed.Ok()) << citytest::Joined(parsed.errors);
    return parsed.map ? *parsed.map : content::MapData{};
}

// The map, the network and the geometry are made once and shared by all tests of this suite, so a
// test must only read them. Each is built from the one before, which fixes the order of making
// them, and they are deleted in reverse.
class JakartaGeometry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        map_ = new content::MapData(Jakarta());
        network_ = new content::RoadNetwork(*map_);
        city_ = new CityGeometry(*network_);
    }
    static void TearDownTestSuite() {
        delete city_;
        delete network_;
        delete map_;
    }
    static content::MapData* map_;
    static content::RoadNetwork* network_;
    static CityGeometry* city_;
};
content::MapData* JakartaGeometry::map_ = nullptr;
content::RoadNetwork* JakartaGeometry::network_ = nullptr;
CityGeometry* JakartaGeometry::city_ = nullptr;

// These are lower limits, so a map that grows still passes, while a generator that stops placing
// buildings, trees or lamps fails.
TEST_F(JakartaGeometry, IsAFewKilometresWithAJunctionAndAStreetscape) {
    EXPECT_GT(network_->TotalLength(), 3000.f);
    EXPECT_GE(network_->Junctions().size(), 1u);
    EXPECT_GE(map_->checkpoints.size(), 2u);
    EXPECT_GT(city_->Buildings().size(), 200u);
    EXPECT_GT(city_->Trees().size(), 100u);
    EXPECT_GT(city_->Lamps().size(), 50u);
}

// The diagonal of a square tile is about 1.41 times its side, so a limit of 1.5 sides admits a
// tile split into two triangles and little more. With 20 m tiles that is 28.3 m against 30 m.
TEST_F(JakartaGeometry, EveryCellIsSoundWithModerateColliderTriangles) {
    for (const auto& cell : city_->Cells()) {
        const auto render = cell.render.Problems(), collide = cell.collision.Problems();
        // The first problem is read only when the check fails, because gtest evaluates the
        // streamed message only then. On a sound cell the list is empty and has no front.
        EXPECT_TRUE(render.empty()) << cell.x << "," << cell.z << ": " << render.front();
        EXPECT_TRUE(collide.empty()) << cell.x << "," << cell.z << ": " << collide.front();
        // Each surface has its slot even in a cell that doesn't use it; the other tests index this
        // list by surface without checking.
        EXPECT_EQ(cell.render.submeshes.size(), static_cast<std::size_t>(content::CITY_SURFACE_COUNT));
        // Ground tiles are the largest: their diagonal.
        EXPECT_LE(cell.collision.LongestEdge(), CityGeometry::GROUND_TILE * 1.5f) << cell.x << "," << cell.z;
    }
}

TEST_F(JakartaGeometry, SurfacesSitAtTheirHeights) {
    const int asphalt = static_cast<int>(content::eCitySurface::Asphalt);
    const int marking = static_cast<int>(content::eCitySurface::Marking);
    const int kerb = static_cast<int>(content::eCitySurface::Kerb);
    for (const auto& cell : city_->Cells()) {
        // All surfaces of a cell share one list of positions. Going through the indices of one
        // submesh picks out just the vertices that surface uses.
        for (std::uint32_t i : cell.render.submeshes[static_cast<std::size_t>(asphalt)]) {
            const float y = cell.render.positions[i].y;
            // Flat roads and junctions at 0; only the no-sidewalk edge drops to the ground.
            EXPECT_TRUE(std::abs(y) < 1e-4f || std::abs(y - CityGeometry::GROUND_LEVEL) < 1e-4f) << y;
        }
        for (std::uint32_t i : cell.render.submeshes[static_cast<std::size_t>(marking)])
            EXPECT_NEAR(cell.render.positions[i].y, CityGeometry::MARKING_LIFT, 1e-4f);
        // Kerbs also have vertices at their foot, so only the highest one in a cell is tested.
        float highest = 0.f;
        for (std::uint32_t i : cell.render.submeshes[static_cast<std::size_t>(kerb)])
            highest = std::max(highest, cell.render.positions[i].y);
        // A cell without kerbs would leave the highest at 0 and fail for no reason.
        if (!cell.render.submeshes[static_cast<std::size_t>(kerb)].empty()) {
            EXPECT_GT(highest, 0.1f) << "kerbs stand proud";
        }
    }
}

TEST_F(JakartaGeometry, BuildingsStandOffTheRoads) {
    for (const auto& b : city_->Buildings()) {
        // Heading 0 points along +z and 90 along +x. At heading 0 this gives along (0, 1) and
        // across (1, 0), so halfSize.x is measured across the building and halfSize.y along its
        // heading.
        const Vector2 along(std::sin(b.heading * engine::Math::DEG2RAD),
                            std::cos(b.heading * engine::Math::DEG2RAD));
        const Vector2 across(along.y, -along.x);
        // The four pairs of signs give the four corners of the turned rectangle.
        for (float u : {-1.f, 1.f})
            for (float v : {-1.f, 1.f}) {
                const Vector2 corner = b.center + across * (u * b.halfSize.x) + along * (v * b.halfSize.y);
                const auto foot = network_->Locate(corner);
                EXPECT_FALSE(foot.onCarriageway || foot.onSidewalk)
                    << "a building corner at " << corner.x << ", " << corner.y;
            }
    }
}

TEST_F(JakartaGeometry, IsTheSameOnEveryRun) {
    // Built a second time from the same network, so a difference can only come from the generator,
    // such as a random state carried over from the first build.
    const CityGeometry again(*network_);
    ASSERT_EQ(again.Cells().size(), city_->Cells().size());
    EXPECT_EQ(again.RenderTriangles(), city_->RenderTriangles());
    EXPECT_EQ(again.Buildings().size(), city_->Buildings().size());
    // A sample of every 37th building, compared without tolerance: equal input must give equal
    // floats, in the same order.
    for (std::size_t i = 0; i < again.Buildings().size(); i += 37) {
        EXPECT_EQ(again.Buildings()[i].center, city_->Buildings()[i].center);
        EXPECT_EQ(again.Buildings()[i].height, city_->Buildings()[i].height);
    }
}

// A street's own building heights and towers hold along it, and the city's
// decor along a street without them: an old quarter of low shophouses two
// kilometres from an avenue of towers.
TEST(CityGeometry, AStreetKeepsItsOwnBuildingsAndTheRestTheCitys) {
    // Three parallel streets, each 600 m long and 2 km from the next. The first sets only its
    // heights, the second its heights and a certain tower, and the third nothing, so it must take
    // the city's 10 to 20 m and no towers.
    const nlohmann::json map = {
        {"format", 1},
        {"name", "Kota"},
        {"decor", {{"buildingHeight", {10, 20}}, {"towerChance", 0}, {"towerHeight", 40}}},
        {"nodes",
         {{{"id", "a"}, {"position", {-300, 0}}},
          {{"id", "b"}, {"position", {300, 0}}},
          {{"id", "c"}, {"position", {-300, 2000}}},
          {{"id", "d"}, {"position", {300, 2000}}},
          {{"id", "e"}, {"position", {-300, 4000}}},
          {{"id", "f"}, {"position", {300, 4000}}}}},
        {"roads",
         {{{"id", "kampung"}, {"from", "a"}, {"to", "b"}, {"buildingHeight", {4, 7}}},
          {{"id", "kantor"}, {"from", "c"}, {"to", "d"}, {"buildingHeight", {20, 30}}, {"towerChance", 1}},
          {{"id", "biasa"}, {"from", "e"}, {"to", "f"}}}},
        {"startPoints", {{{"location", "Kota"}, {"road", "kampung"}, {"at", 10}, {"lane", 0}}}},
    };
    auto parsed = content::MapParser::Parse(map.dump(), "Kota.json");
    // Must stop the test here, as the map is dereferenced next.
    ASSERT_TRUE(parsed.Ok()) << citytest::Joined(parsed.errors);
    const content::RoadNetwork network(*parsed.map);
    const CityGeometry city(network);
    // Heights come in whole floors, with a parapet.
    const float floor = CityGeometry::FLOOR_HEIGHT;
    // The limits hold for each building found near the street at this z.
    struct Street {
        const char* name;
        float z;
        float lowest, highest;
        bool towers;
    };
    // The range of 4 to 7 m becomes one or two floors, and the city's 10 to 20 m three to six,
    // with 0.6 m allowed above the top floor. On the second street each building is a tower, so
    // its limits run from 30 m, the top of the street's own range, to the city's tower height of
    // 40 m plus a floor.
    for (const Street& street : {Street{"kampung", 0.f, floor, 2.f * floor + 0.6f, false},
                                 Street{"kantor", 2000.f, 30.f, 40.f + floor, true},
                                 Street{"biasa", 4000.f, 3.f * floor, 6.f * floor + 0.6f, false}}) {
        int count = 0;
        for (const content::CityBuilding& b : city.Buildings()) {
            // A building's center.y is its world z. Bands of 200 m to each side can't overlap when
            // the streets are 2000 m apart.
            if (std::fabs(b.center.y - street.z) > 200.f) continue;
            ++count;
            EXPECT_EQ(b.tower, street.towers) << street.name;
            EXPECT_GE(b.height, street.lowest) << street.name;
            EXPECT_LE(b.height, street.highest + 0.01f) << street.name;
        }
        // Without this a street with no buildings would pass, as the loop would have checked
        // nothing.
        EXPECT_GT(count, 20) << street.name << " is lined with buildings";
    }
}

// Each kind of landmark rises on its plot beside the main road, the bus
// bumps into it and the camera keeps out of it, and the street's own
// buildings keep off the plot.
TEST(CityGeometry, ALandmarkStandsOnAPlotOfItsOwn) {
    struct Case {
        const char* kind;
        float height; // its top, spire or flame included
    };
    for (const Case& c : {Case{"monument", 77.f}, Case{"mosque", 41.f}, Case{"hall", 31.f}}) {
        nlohmann::json map = citytest::BaseMap();
        map["roadDefaults"]["buildings"] = "both";
        map["decor"]["groundMargin"] = 150;
        // The second coordinate is the world's z, here and in the plot test below.
        const Vector2 at(-100.f, 60.f);
        map["landmarks"] = {{{"id", "tugu"}, {"kind", c.kind}, {"position", {at.x, at.y}}, {"heading", 180}}};
        const content::MapData data = citytest::Must(map);
        const content::RoadNetwork network(data);
        const CityGeometry city(network);
        // The plot's size depends on the kind of landmark, so it is asked for in each case and not
        // written down here.
        const Vector2 half = content::LandmarkMeshes::HalfPlot(data.landmarks[0].kind);
        // Heading 180: the plot's axes are the world's.
        auto OnPlot = [&](const Vector2& p) {
            // The comparison is strict, so a building that just touches the plot's border is not
            // counted as standing on it.
            return std::fabs(p.x - at.x) < half.x && std::fabs(p.y - at.y) < half.y;
        };
        // Buildings on this straight street stand square to the world.
        for (const content::CityBuilding& b : city.Buildings())
            for (const Vector2& corner : {b.center, b.center + b.halfSize, b.center - b.halfSize,
                                          b.center + Vector2(b.halfSize.x, -b.halfSize.y),
                                          b.center + Vector2(-b.halfSize.x, b.halfSize.y)})
                EXPECT_FALSE(OnPlot(corner))
                    << c.kind << ": a building at (" << b.center.x << ", " << b.center.y << ") on the plot";
        float top = 0.f;
        bool walled = false, sighted = false;
        // A landmark has to appear in three separate meshes: the one drawn, the one the bus
        // collides with and the one the camera avoids. Each could be missing without the others
        // showing it.
        for (const content::CityCell& cell : city.Cells()) {
            for (const engine::Vector3& p : cell.render.positions)
                if (OnPlot(Vector2(p.x, p.z))) top = std::max(top, p.y);
            // The 5 m limit keeps ground and other low surfaces on the plot from passing for the
            // landmark's walls.
            for (const engine::Vector3& p : cell.collision.positions)
                walled = walled || (OnPlot(Vector2(p.x, p.z)) && p.y > 5.f);
            // Higher than the limit for the bus, so low shapes alone don't satisfy it.
            for (const engine::Vector3& p : cell.sight.positions)
                sighted = sighted || (OnPlot(Vector2(p.x, p.z)) && p.y > 10.f);
        }
        EXPECT_NEAR(top, c.height, 0.5f) << c.kind;
        EXPECT_TRUE(walled) << c.kind << ": the bus drives through it";
        EXPECT_TRUE(sighted) << c.kind << ": the camera goes into it";
    }
}

// One straight road corner to corner across a square some 14 km wide:
// its ground must follow the road, not fill the square.
TEST(CityGeometry, ALongRoadCostsItsLengthNotTheSquareItSpans) {
    const float half = 7000.f;
    const nlohmann::json map = {
        {"format", 1},
        {"name", "Road"},
        {"decor", {{"groundMargin", 40}}},
        {"roadDefaults", {{"buildings", "none"}}},
        {"nodes", {{{"id", "a"}, {"position", {-half, -half}}}, {{"id", "b"}, {"position", {half, half}}}}},
        {"roads", {{{"id", "r"}, {"from", "a"}, {"to", "b"}}}},
        {"startPoints", {{{"location", "Road"}, {"road", "r"}, {"at", 10}, {"lane", 0}}}},
    };
    auto parsed = content::MapParser::Parse(map.dump(), "Road.json");
    ASSERT_TRUE(parsed.Ok()) << citytest::Joined(parsed.errors);
    const content::RoadNetwork network(*parsed.map);
    const CityGeometry city(network);
    const content::RoadGeometry& road = network.Roads()[0];
    const float length = road.curve.Length();
    // Used only in the failure message, to show how many cells a filled square would take.
    const float square = (2.f * half) * (2.f * half) / (CityGeometry::CELL_SIZE * CityGeometry::CELL_SIZE);
    // The road is about 19.8 km long. A diagonal line enters about 1.4 new cells for each cell
    // size it travels, so a factor of 4 leaves room for the margins on both sides. The limit grows
    // with the length, where a filled square would grow with its square.
    EXPECT_LT(static_cast<float>(city.Cells().size()), 4.f * length / CityGeometry::CELL_SIZE)
        << "the square holds " << square << " cells";

    // Yet the ground reaches the margin everywhere along the road.
    const int ground = static_cast<int>(content::eCitySurface::Ground);
    // Tiles are known by the whole-number position of their low corner, so the two triangles of
    // one tile fall together into one entry.
    std::set<std::pair<int, int>> tiles;
    for (const auto& cell : city.Cells()) {
        const auto& indices = cell.render.submeshes[static_cast<std::size_t>(ground)];
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            // The minimum is taken for each axis apart, so it finds the tile's low corner even
            // from the triangle that doesn't touch it: (20, 0), (20, 20) and (0, 20) give (0, 0).
            engine::Vector3 lo(1e30f);
            for (std::size_t k = 0; k < 3; ++k)
                lo = glm::min(lo, cell.render.positions[indices[t + k]]);
            // Corners lie on multiples of the tile size, so the quotient is rounded. With 20 m
            // tiles a corner stored as 39.999 still gives 2, where rounding down would give 1.
            tiles.insert({static_cast<int>(std::lround(lo.x / CityGeometry::GROUND_TILE)),
                          static_cast<int>(std::lround(lo.z / CityGeometry::GROUND_TILE))});
        }
    }
    // Half the road with its sidewalk plus the map's margin of 40 m, less one percent so that the
    // outermost samples don't fall exactly on the limit.
    const float reach = (road.HalfWidthWithSidewalk() + 40.f) * 0.99f;
    // Samples run along the whole road and, at each stop, from one margin to the other in quarters
    // of the reach.
    for (float d = 0.f; d <= length; d += 97.f)
        for (float lateral = -reach; lateral <= reach; lateral += reach / 4.f) {
            const Vector2 p = road.curve.PointAt(d) + road.curve.RightAt(d) * lateral;
            // A sample can lie anywhere in its tile, so here the quotient is rounded down. With 20
            // m tiles, -30 gives -2, the tile from -40 to -20; a plain cast would give -1.
            const std::pair<int, int> tile{static_cast<int>(std::floor(p.x / CityGeometry::GROUND_TILE)),
                                           static_cast<int>(std::floor(p.y / CityGeometry::GROUND_TILE))};
            EXPECT_TRUE(tiles.count(tile)) << "no ground at " << p.x << ", " << p.y;
        }
}

} // namespace
