// What the physics of a city holds besides its roads: an invisible wall
// all round the ground, so that a bus driven off the streets stops at the
// end of the world instead of falling off it, and the shapes the driving
// camera keeps out of (whole buildings, tree crowns, the stops' shelters
// and the terminals' halls), which nothing else meets.

#include "TestMaps.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityModel.h"
#include "content/city/StationSite.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Essentials/GameLayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using content::CityGeometry;
using engine::Vector2;
using engine::Vector3;

const engine::LayerMask ROAD = engine::Layers::Bit(GameLayers::ROAD);
const engine::LayerMask SCENERY = engine::Layers::Bit(GameLayers::SCENERY);

struct City {
    const char* what;
    nlohmann::json map;
};

// The T of the city tests with trees, and a long road corner to corner
// whose ground is a staircase of cells.
std::vector<City> Cities() {
    nlohmann::json tee = citytest::BaseMap();
    tee["roadDefaults"]["trees"] = 16;
    tee["roadDefaults"]["buildings"] = "both";
    const nlohmann::json diagonal = {
        {"format", 1},
        {"name", "Tee"},
        {"decor", {{"groundMargin", 40}}},
        {"roadDefaults", {{"buildings", "none"}, {"trees", 0}, {"lamps", 0}}},
        {"nodes", {{{"id", "a"}, {"position", {-700, -700}}}, {{"id", "b"}, {"position", {700, 700}}}}},
        {"roads", {{{"id", "r"}, {"from", "a"}, {"to", "b"}}}},
        {"startPoints", {{{"location", "Tee"}, {"road", "r"}, {"at", 10}, {"lane", 0}}}},
    };
    return {{"a T of streets", tee}, {"a long road across the cells", diagonal}};
}

class CityPhysics : public ::testing::Test {
protected:
    void Build(const nlohmann::json& map) {
        engine_.reset(); // an engine hands "current" back to the one before it
        engine_ = std::make_unique<engine::Engine>();
        engine_->AddSystem<engine::PhysicsWorld>();
        engine_->Scenes().Register("City", [](engine::SceneBuild&) {});
        engine_->Scenes().Load("City");
        model_ = std::make_shared<const content::CityModel>(citytest::Must(map));
        ASSERT_NE(content::CityBuilder::BuildNow(model_), nullptr);
        geometry_ = std::make_unique<CityGeometry>(model_->Network());
        engine_->Frame(1.f / 60.f);
    }
    // The ground's 20 m tiles, as the renderer draws them.
    std::set<std::pair<int, int>> GroundTiles() const {
        const int ground = static_cast<int>(content::eCitySurface::Ground);
        std::set<std::pair<int, int>> tiles;
        for (const auto& cell : geometry_->Cells()) {
            const auto& indices = cell.render.submeshes[static_cast<std::size_t>(ground)];
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
                Vector3 lo(1e30f);
                for (std::size_t k = 0; k < 3; ++k)
                    lo = glm::min(lo, cell.render.positions[indices[t + k]]);
                tiles.insert({static_cast<int>(std::lround(lo.x / CityGeometry::GROUND_TILE)),
                              static_cast<int>(std::lround(lo.z / CityGeometry::GROUND_TILE))});
            }
        }
        return tiles;
    }

    // Near a shelter or the terminal's canopy, which the camera keeps out of whole.
    bool UnderARoof(const Vector2& p) const {
        const content::MapData& map = model_->Map();
        std::vector<content::MapPlacement> roofs;
        for (const auto& stop : map.stops)
            roofs.push_back(stop.place);
        for (const auto& terminal : map.terminals)
            roofs.push_back(terminal.place);
        for (const auto& place : roofs)
            if (auto pose = model_->Network().Resolve(place); pose && glm::distance(pose->position, p) < 20.f)
                return true;
        return false;
    }

    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<const content::CityModel> model_;
    std::unique_ptr<CityGeometry> geometry_;
};

TEST_F(CityPhysics, EveryEdgeOfTheGroundIsWalledHigherThanTheBus) {
    for (const City& city : Cities()) {
        SCOPED_TRACE(city.what);
        Build(city.map);
        const auto tiles = GroundTiles();
        ASSERT_FALSE(tiles.empty());
        const float tile = CityGeometry::GROUND_TILE;
        int edges = 0;
        for (const auto& [x, z] : tiles) {
            const Vector2 centre((static_cast<float>(x) + 0.5f) * tile,
                                 (static_cast<float>(z) + 0.5f) * tile);
            for (const Vector2 out : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)}) {
                if (tiles.count({x + static_cast<int>(out.x), z + static_cast<int>(out.y)})) continue;
                ++edges;
                // From the tile's middle out over its edge, at a wheel's
                // height and at the roof's: something stops the bus before
                // the ground ends.
                for (float height : {0.5f, 3.8f}) {
                    engine::RayHit hit;
                    const Vector3 from(centre.x, height, centre.y);
                    const bool stopped =
                        engine::Physics::Raycast(from, Vector3(out.x, 0, out.y), hit, tile, ROAD);
                    EXPECT_TRUE(stopped && hit.distance <= tile * 0.5f + 0.01f)
                        << "the ground ends unwalled beyond " << from.x << ", " << from.z << " going "
                        << out.x << ", " << out.y << " at " << height << " m";
                }
            }
        }
        EXPECT_GT(edges, 8) << "the ground has an edge all round";
        // Inside, the wall stands in nobody's way: down the middle of the first road.
        const auto& road = model_->Network().Roads()[0];
        const Vector2 a = road.curve.PointAt(road.trimStart + 5.f),
                      b = road.curve.PointAt(road.trimEnd - 5.f);
        const Vector3 from(a.x, 1.f, a.y), to(b.x, 1.f, b.y);
        const float length = glm::length(to - from);
        if (road.curve.Points().size() == 2) {
            EXPECT_FALSE(engine::Physics::Raycast(from, (to - from) / length, length, ROAD))
                << "a clear road";
        }
    }
}

TEST_F(CityPhysics, TheCameraKeepsOutOfWholeBuildingsAndTreeCrownsWhichNothingElseMeets) {
    Build(Cities()[0].map);
    ASSERT_GT(geometry_->Buildings().size(), 4u);
    ASSERT_GT(geometry_->Trees().size(), 4u);
    for (const content::CityBuilding& b : geometry_->Buildings()) {
        SCOPED_TRACE("building at " + std::to_string(b.center.x) + ", " + std::to_string(b.center.y));
        // Its roof from above, and its walls above the 6 m a bus reaches.
        engine::RayHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(Vector3(b.center.x, b.height + 5.f, b.center.y),
                                             Vector3(0, -1, 0), hit, 10.f, SCENERY));
        EXPECT_NEAR(hit.point.y, b.height, 0.05f);
        const Vector2 away(std::sin(b.heading * engine::Math::DEG2RAD),
                           std::cos(b.heading * engine::Math::DEG2RAD));
        ASSERT_TRUE(engine::Physics::Raycast(Vector3(b.center.x, 7.f, b.center.y), Vector3(away.x, 0, away.y),
                                             hit, b.halfSize.y + 1.f, SCENERY));
        EXPECT_NEAR(hit.distance, b.halfSize.y, 0.05f);
    }
    for (const Vector2& tree : geometry_->Trees()) {
        // Straight down onto the crown: it is there for the camera, and the
        // trunk below it is not (the camera may pass between them and the road).
        engine::RayHit hit;
        const bool crown =
            engine::Physics::Raycast(Vector3(tree.x, 30.f, tree.y), Vector3(0, -1, 0), hit, 40.f, SCENERY);
        EXPECT_TRUE(crown) << "tree at " << tree.x << ", " << tree.y;
        if (crown) {
            EXPECT_GT(hit.point.y, 2.5f);
        }
        if (!UnderARoof(tree)) {
            EXPECT_FALSE(engine::Physics::CheckSphere(Vector3(tree.x, 1.2f, tree.y), 0.3f, SCENERY))
                << "trunk at " << tree.x << ", " << tree.y;
        }
    }
    // A stop's shelter and a terminal's hall from above; their kerb lane,
    // where the bus halts and the camera follows it, stays clear.
    std::vector<content::MapPlacement> stations;
    for (const auto& stop : model_->Map().stops)
        stations.push_back(stop.place);
    for (const auto& terminal : model_->Map().terminals)
        stations.push_back(terminal.place);
    ASSERT_GE(stations.size(), 2u);
    for (const content::MapPlacement& place : stations) {
        const auto site = content::StationSite::Of(model_->Network(), place);
        ASSERT_TRUE(site);
        SCOPED_TRACE("station at " + std::to_string(site->origin.position.x) + ", " +
                     std::to_string(site->origin.position.y));
        const float h = site->origin.heading * engine::Math::DEG2RAD;
        const Vector2 towardRoad = content::RoadCurve::RightOf(Vector2(std::sin(h), std::cos(h)));
        auto Down = [&](float out, engine::RayHit& hit) {
            const Vector2 p = site->origin.position + towardRoad * out;
            return engine::Physics::Raycast(Vector3(p.x, 30.f, p.y), Vector3(0, -1, 0), hit, 40.f, SCENERY);
        };
        engine::RayHit hit;
        ASSERT_TRUE(Down(0.f, hit)) << "its roof";
        EXPECT_GT(hit.point.y, 2.f);
        EXPECT_FALSE(Down(site->layout.kerb + site->layout.laneWidth * 0.5f, hit))
            << "the kerb lane at " << hit.point.y << " m";
    }
    // The bus's layer, traffic and people pass through all of it.
    for (int layer : {GameLayers::PLAYER, GameLayers::ROAD, GameLayers::TRAFFIC, GameLayers::PASSENGER})
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(GameLayers::SCENERY, layer)) << layer;
}

} // namespace
