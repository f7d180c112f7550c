// The city's meshes as the renderer and the physics get them: sound, in
// moderate triangles, the same on every run, and laid out right: the
// road surface flat at 0, markings just above it, kerbs raised, buildings
// never standing on a road.

#include "TestMaps.h"

#include "content/city/CityGeometry.h"
#include "content/city/MapParser.h"

#include <cmath>
#include <set>

namespace {

using content::CityGeometry;
using engine::Vector2;

content::MapData Jakarta() {
    auto parsed = content::MapParser::ParseFile(std::string(LINTAS_MAPS_DIR) + "/Jakarta.json");
    EXPECT_TRUE(parsed.Ok()) << citytest::Joined(parsed.errors);
    return parsed.map ? *parsed.map : content::MapData{};
}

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

TEST_F(JakartaGeometry, IsAFewKilometresWithAJunctionAndAStreetscape) {
    EXPECT_GT(network_->TotalLength(), 3000.f);
    EXPECT_GE(network_->Junctions().size(), 1u);
    EXPECT_GE(map_->checkpoints.size(), 2u);
    EXPECT_GT(city_->Buildings().size(), 200u);
    EXPECT_GT(city_->Trees().size(), 100u);
    EXPECT_GT(city_->Lamps().size(), 50u);
}

TEST_F(JakartaGeometry, EveryCellIsSoundWithModerateColliderTriangles) {
    for (const auto& cell : city_->Cells()) {
        const auto render = cell.render.Problems(), collide = cell.collision.Problems();
        EXPECT_TRUE(render.empty()) << cell.x << "," << cell.z << ": " << render.front();
        EXPECT_TRUE(collide.empty()) << cell.x << "," << cell.z << ": " << collide.front();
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
        for (std::uint32_t i : cell.render.submeshes[static_cast<std::size_t>(asphalt)]) {
            const float y = cell.render.positions[i].y;
            // Flat roads and junctions at 0; only the no-sidewalk edge drops to the ground.
            EXPECT_TRUE(std::abs(y) < 1e-4f || std::abs(y - CityGeometry::GROUND_LEVEL) < 1e-4f) << y;
        }
        for (std::uint32_t i : cell.render.submeshes[static_cast<std::size_t>(marking)])
            EXPECT_NEAR(cell.render.positions[i].y, CityGeometry::MARKING_LIFT, 1e-4f);
        float highest = 0.f;
        for (std::uint32_t i : cell.render.submeshes[static_cast<std::size_t>(kerb)])
            highest = std::max(highest, cell.render.positions[i].y);
        if (!cell.render.submeshes[static_cast<std::size_t>(kerb)].empty()) {
            EXPECT_GT(highest, 0.1f) << "kerbs stand proud";
        }
    }
}

TEST_F(JakartaGeometry, BuildingsStandOffTheRoads) {
    for (const auto& b : city_->Buildings()) {
        const Vector2 along(std::sin(b.heading * engine::Math::DEG2RAD),
                            std::cos(b.heading * engine::Math::DEG2RAD));
        const Vector2 across(along.y, -along.x);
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
    const CityGeometry again(*network_);
    ASSERT_EQ(again.Cells().size(), city_->Cells().size());
    EXPECT_EQ(again.RenderTriangles(), city_->RenderTriangles());
    EXPECT_EQ(again.Buildings().size(), city_->Buildings().size());
    for (std::size_t i = 0; i < again.Buildings().size(); i += 37) {
        EXPECT_EQ(again.Buildings()[i].center, city_->Buildings()[i].center);
        EXPECT_EQ(again.Buildings()[i].height, city_->Buildings()[i].height);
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
    const float square = (2.f * half) * (2.f * half) / (CityGeometry::CELL_SIZE * CityGeometry::CELL_SIZE);
    EXPECT_LT(static_cast<float>(city.Cells().size()), 4.f * length / CityGeometry::CELL_SIZE)
        << "the square holds " << square << " cells";

    // Yet the ground reaches the margin everywhere along the road.
    const int ground = static_cast<int>(content::eCitySurface::Ground);
    std::set<std::pair<int, int>> tiles;
    for (const auto& cell : city.Cells()) {
        const auto& indices = cell.render.submeshes[static_cast<std::size_t>(ground)];
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            engine::Vector3 lo(1e30f);
            for (std::size_t k = 0; k < 3; ++k)
                lo = glm::min(lo, cell.render.positions[indices[t + k]]);
            tiles.insert({static_cast<int>(std::lround(lo.x / CityGeometry::GROUND_TILE)),
                          static_cast<int>(std::lround(lo.z / CityGeometry::GROUND_TILE))});
        }
    }
    const float reach = (road.HalfWidthWithSidewalk() + 40.f) * 0.99f;
    for (float d = 0.f; d <= length; d += 97.f)
        for (float lateral = -reach; lateral <= reach; lateral += reach / 4.f) {
            const Vector2 p = road.curve.PointAt(d) + road.curve.RightAt(d) * lateral;
            const std::pair<int, int> tile{static_cast<int>(std::floor(p.x / CityGeometry::GROUND_TILE)),
                                           static_cast<int>(std::floor(p.y / CityGeometry::GROUND_TILE))};
            EXPECT_TRUE(tiles.count(tile)) << "no ground at " << p.x << ", " << p.y;
        }
}

} // namespace
