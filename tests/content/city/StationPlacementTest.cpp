// Where the city builder puts stops and terminals: on either side of the
// road, each facing it and serving the lanes beside its kerb, a stop's
// detector up the road its buses come along, a terminal's meeting point
// where the map says; and the city keeps its buildings off their ground.

#include "TestMaps.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityModel.h"
#include "content/city/StationSite.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/CheckSpeed/HalteBehaviour.h"
#include "game/CheckSpeed/KerbSide.h"
#include "game/CheckSpeed/TerminalBehaviour.h"
#include "game/Essentials/PlayerDetector.h"

#include <memory>
#include <ostream>

namespace {

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
namespace Math = engine::Math;

// The base map with a stop on each side of the two-lane-each-way east road.
json StopsBothSides() {
    json map = citytest::BaseMap();
    map["stops"].push_back({{"id", "halte-utara"}, {"road", "main-east"}, {"at", 120}, {"offset", -10}});
    map["stops"].push_back({{"id", "halte-selatan"}, {"road", "main-east"}, {"at", 140}, {"offset", 10}});
    return map;
}

Vector3 Heading(float degrees) {
    return Math::Euler(0.f, degrees, 0.f) * Math::FORWARD;
}

class StationPlacement : public ::testing::Test {
protected:
    StationPlacement() {
        engine_.AddSystem<engine::PhysicsWorld>();
        engine_.Scenes().Register("Tee", [](engine::SceneBuild&) {});
        engine_.Scenes().Load("Tee");
        model_ = std::make_shared<const content::CityModel>(citytest::Must(StopsBothSides()));
        content::CityBuilder::BuildNow(model_);
        engine_.RunFrames(1, 1.f / 60.f);
    }
    ~StationPlacement() override { engine_.Scenes().UnloadAll(); }
    HalteBehaviour* Halte(const std::string& title) {
        for (HalteBehaviour* h : engine_.Scenes().FindObjectsOfType<HalteBehaviour>())
            if (h->Owner().Parent()->Name() == "Halte " + title) return h;
        return nullptr;
    }
    PlayerDetector* DetectorOf(const std::string& title) {
        for (PlayerDetector* d : engine_.Scenes().FindObjectsOfType<PlayerDetector>())
            if (d->Owner().Name() == "Detector Halte " + title) return d;
        return nullptr;
    }

    engine::Engine engine_;
    std::shared_ptr<const content::CityModel> model_;
};

struct SideCase {
    const char* title;
    float busHeading; // the way the buses it serves drive: main-east runs east (90)
    float serving;    // the width of those lanes
};

void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.title;
}

class StopSides : public StationPlacement, public ::testing::WithParamInterface<SideCase> {};

TEST_P(StopSides, FaceTheirRoadAndServeTheLanesBesideTheirKerb) {
    const SideCase c = GetParam();
    HalteBehaviour* halte = Halte(c.title);
    ASSERT_NE(halte, nullptr);
    EXPECT_TRUE(KerbSide::RightOfBus(Heading(c.busHeading), halte->forward))
        << "its buses stand on the kerb side";
    EXPECT_FALSE(KerbSide::RightOfBus(Heading(c.busHeading + 180.f), halte->forward));
    EXPECT_LT(Math::Angle(halte->forwardQ * Math::FORWARD, halte->forward), 0.01f)
        << "its people face the road";
    auto* zone = halte->GetComponent<engine::BoxCollider>();
    EXPECT_NEAR(zone->Size().y, c.serving, 1e-3f);
    // The zone lies over the lanes beside the stop's kerb, not across the road.
    const float centreLine = 0.f; // main-east runs along z = 0
    const float zoneZ = halte->GetTransform().Position().z;
    EXPECT_NEAR(std::abs(zoneZ - centreLine), c.serving * 0.5f, 0.01f);
    // Its detector stands up the road its buses come along (this road is
    // short: no more than its length).
    PlayerDetector* detector = DetectorOf(c.title);
    ASSERT_NE(detector, nullptr);
    const Vector3 toStop = halte->GetTransform().Position() - detector->GetTransform().Position();
    EXPECT_GT(glm::dot(toStop, Heading(c.busHeading)), 40.f);
}

INSTANTIATE_TEST_SUITE_P(MainEast, StopSides,
                         ::testing::Values(SideCase{"UTARA", 90.f, 7.f}, SideCase{"SELATAN", 270.f, 7.f}));

TEST_F(StationPlacement, AStopOnAOneLaneRoadServesThatLane) {
    HalteBehaviour* halte = Halte("HALTE");
    ASSERT_NE(halte, nullptr);
    EXPECT_NEAR(halte->GetComponent<engine::BoxCollider>()->Size().y, 3.5f, 1e-3f);
    EXPECT_TRUE(KerbSide::RightOfBus(Heading(90.f), halte->forward))
        << "main-west runs east; the stop is north of it";
}

TEST_F(StationPlacement, ATerminalServesItsSideAndHandsOverTheMapsMeetingPoint) {
    auto terminals = engine_.Scenes().FindObjectsOfType<TerminalBehaviour>();
    ASSERT_EQ(terminals.size(), 1u);
    TerminalBehaviour* t = terminals.front();
    EXPECT_EQ(t->map, "Tee");
    const Vector3 meeting = t->rendevouzPoint->GetTransform().Position();
    EXPECT_NEAR(meeting.x, 12.f, 1e-3f);
    EXPECT_NEAR(meeting.z, -150.f, 1e-3f);
    // "side" runs south from the centre; the terminal is right of it (west
    // of a southbound road): it serves the northbound lane.
    const auto site = content::StationSite::Of(model_->Network(), model_->Map().terminals.front().place);
    ASSERT_TRUE(site);
    EXPECT_TRUE(site->backward);
    EXPECT_TRUE(KerbSide::RightOfBus(Heading(site->origin.heading), t->forward));
    EXPECT_GT(site->layout.kerb, 0.f) << "beyond the kerb";
}

TEST(StationGround, JakartasBuildingsKeepOffItsTerminalsAndStops) {
    auto parsed = content::MapParser::ParseFile(std::string(LINTAS_MAPS_DIR) + "/Jakarta.json");
    ASSERT_TRUE(parsed.Ok());
    const content::RoadNetwork network(*parsed.map);
    const content::CityGeometry city(network);
    for (const auto& terminal : parsed.map->terminals) {
        const auto site = content::StationSite::Of(network, terminal.place);
        ASSERT_TRUE(site);
        const float h = site->origin.heading * Math::DEG2RAD;
        const Vector2 along(std::sin(h), std::cos(h));
        const Vector2 toRoad(along.y, -along.x);
        for (const auto& b : city.Buildings()) {
            const Vector2 d = b.center - site->origin.position;
            const bool inHall =
                std::abs(glm::dot(d, along)) < content::StationMeshes::TERMINAL_LENGTH * 0.5f &&
                glm::dot(d, toRoad) > -15.f && glm::dot(d, toRoad) < site->layout.kerb;
            EXPECT_FALSE(inHall) << terminal.id << ": a building at (" << b.center.x << ", " << b.center.y
                                 << ")";
        }
        for (const Vector2& tree : city.Trees())
            EXPECT_GT(glm::length(tree - site->origin.position), 6.f)
                << terminal.id << ": a tree in the hall";
    }
    for (const auto& stop : parsed.map->stops) {
        const auto site = content::StationSite::Of(network, stop.place);
        ASSERT_TRUE(site);
        for (const Vector2& tree : city.Trees())
            EXPECT_GT(glm::length(tree - site->origin.position), 2.5f)
                << stop.id << ": a tree in the shelter";
    }
}

} // namespace
