// Fuel stations and advert-offer zones in the map format: read with their
// defaults, refused when wrong, judged by the checker, and built where the
// buses they serve meet them.

#include "TestMaps.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityModel.h"
#include "content/city/MapChecker.h"
#include "content/city/StationSite.h"
#include "content/meshes/FuelStationMeshes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/CheckSpeed/KerbSide.h"
#include "game/CheckSpeed/PomBehaviour.h"
#include "game/EnvironmentElement/AdOffer.h"
#include "game/Essentials/GameLayers.h"

#include <functional>
#include <memory>

namespace {

using citytest::AnyContains;
using citytest::Joined;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
namespace Math = engine::Math;

// The base map with a fuel station beside the west road's eastbound lane
// and a jam on the east road's two eastbound lanes.
json WithStationAndJam() {
    json map = citytest::BaseMap();
    // A negative offset lies left of the road's direction. main-west runs east, so -5 puts the
    // station north of it, beyond the eastbound lane.
    map["fuelStations"] = {{{"id", "spbu"}, {"road", "main-west"}, {"at", 150}, {"offset", -5}}};
    // No English text is given, so the reader has to supply its default. The jam starts 60 m along
    // the road and is 80 m long, so it ends at 140 m.
    map["adOffers"] = {{{"id", "macet"},
                        {"road", "main-east"},
                        {"at", 60},
                        {"lane", 1},
                        {"length", 80},
                        {"textIndonesian", "Macet!"}}};
    return map;
}

TEST(FuelAndOfferMaps, AreReadWithTheirDefaults) {
    const content::MapData map = citytest::Must(WithStationAndJam());
    ASSERT_EQ(map.fuelStations.size(), 1u);
    EXPECT_EQ(map.fuelStations[0].id, "spbu");
    ASSERT_EQ(map.adOffers.size(), 1u);
    const content::MapAdOffer& offer = map.adOffers[0];
    EXPECT_FLOAT_EQ(offer.length, 80.f);
    EXPECT_EQ(offer.textIndonesian, "Macet!");
    EXPECT_FALSE(offer.textEnglish.empty()) << "an English text by default";
    // Reading and checking are separate stages; the unspoilt map must pass both, or the cases
    // below could fail for a reason other than the one they introduce.
    EXPECT_TRUE(content::MapChecker::Check(map).empty()) << Joined(content::MapChecker::Check(map));
}

struct Wrong {
    const char* what;
    // Edits a fresh copy of the good map in place, so each case differs from it by one change.
    std::function<void(json&)> spoil;
    const char* expected; // a fragment of the reader's or the checker's line
};

class WrongFuelAndOffers : public ::testing::TestWithParam<Wrong> {};

// A case does not say which stage should catch it. The reader's errors are taken first, and the
// checker is asked only when the reader let the map through.
TEST_P(WrongFuelAndOffers, AreNamedByFieldOrPlace) {
    json map = WithStationAndJam();
    GetParam().spoil(map);
    const auto parsed = citytest::Parse(map);
    std::vector<std::string> lines = parsed.errors;
    // The checker needs a parsed map, which exists only when reading succeeded; its lines then
    // replace the empty error list.
    if (parsed.Ok()) lines = content::MapChecker::Check(*parsed.map);
    EXPECT_TRUE(AnyContains(lines, GetParam().expected))
        << "expected \"" << GetParam().expected << "\" in" << Joined(lines);
}

// The first five cases name the field by its path in the JSON, and the rest describe the place on
// the map. Lanes count from 0, so on a road with 2 forward lanes, lane 2 is the first one that is
// missing. An offset of -1 is still inside the eastbound lane, whose middle is near -1.75.
INSTANTIATE_TEST_SUITE_P(
    Maps, WrongFuelAndOffers,
    ::testing::Values(Wrong{"misspelt field", [](json& m) { m["adOffers"][0]["lenght"] = 80; },
                            "adOffers[0].lenght: unknown field"},
                      Wrong{"too short a jam", [](json& m) { m["adOffers"][0]["length"] = 2; },
                            "adOffers[0].length: needs a number from 10"},
                      Wrong{"a station without its id", [](json& m) { m["fuelStations"][0].erase("id"); },
                            "fuelStations[0].id: missing"},
                      Wrong{"two stations of one name",
                            [](json& m) { m["fuelStations"].push_back(m["fuelStations"][0]); },
                            "fuelStations[1].id: \"spbu\" is used twice"},
                      Wrong{"a lane the road lacks", [](json& m) { m["adOffers"][0]["lane"] = 2; },
                            "adOffers[0].lane: road \"main-east\" has 2 lane(s) forward"},
                      Wrong{"a station in the road", [](json& m) { m["fuelStations"][0]["offset"] = -1; },
                            "fuel station \"spbu\" at "},
                      Wrong{"a station off any road",
                            [](json& m) {
                                // Replaces the whole entry, so the road, distance and offset are
                                // gone and the station is placed by coordinates alone, 80 m north
                                // of the west road.
                                m["fuelStations"][0] = {{"id", "spbu"}, {"position", {-100, 80}}};
                            },
                            "fuel station \"spbu\" at (-100, 80) is off any road"},
                      Wrong{"a jam off the road",
                            [](json& m) {
                                m["adOffers"][0] = {{"id", "macet"}, {"position", {50, 40}}};
                            },
                            "advert offer \"macet\" at (50, 40) is off road"}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in a parameter's name. Only spaces are replaced here,
        // so a new case's text should keep to letters, digits and spaces.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

class FuelAndOfferBuild : public ::testing::Test {
protected:
    // The physics system and the scene must exist before the build, which creates objects with
    // colliders in the loaded scene. One frame then runs before a test looks at the result.
    FuelAndOfferBuild() {
        engine_.AddSystem<engine::PhysicsWorld>();
        engine_.Scenes().Register("Tee", [](engine::SceneBuild&) {});
        engine_.Scenes().Load("Tee");
        model_ = std::make_shared<const content::CityModel>(citytest::Must(WithStationAndJam()));
        content::CityBuilder::BuildNow(model_);
        engine_.RunFrames(1, 1.f / 60.f);
    }
    // The destructor's body runs before the members are destroyed, so the scene is unloaded while
    // the engine and the model still exist.
    ~FuelAndOfferBuild() override { engine_.Scenes().UnloadAll(); }

    engine::Engine engine_;
    std::shared_ptr<const content::CityModel> model_;
};

TEST_F(FuelAndOfferBuild, ThePumpZoneLiesOverTheKerbLaneWithThePumpsOnTheBussKerbSide) {
    auto pumps = engine_.Scenes().FindObjectsOfType<PomBehaviour>();
    ASSERT_EQ(pumps.size(), 1u);
    const PomBehaviour* pom = pumps[0];
    EXPECT_EQ(pom->Owner().Layer(), GameLayers::ZONE);
    // main-west runs east; its eastbound lane lies left of the centre line, north of it.
    EXPECT_TRUE(KerbSide::RightOfBus(Math::RIGHT, pom->forward))
        << "a bus heading east has the pumps at its kerb";
    // The same zone seen by a bus heading west must give the opposite answer, which shows that the
    // side depends on the bus's heading and not on the zone alone.
    EXPECT_FALSE(KerbSide::RightOfBus(-Math::RIGHT, pom->forward));
    const Vector3 zone = pom->GetTransform().Position();
    // The map is flat: its x and y are the world's x and z, so the height is dropped before asking
    // the road network.
    const auto foot = model_->Network().Locate(Vector2(zone.x, zone.z));
    EXPECT_TRUE(foot.onCarriageway);
    // Lateral distance is negative to the left of the road's direction. The middle of a 3.5 m lane
    // beside the centre line is therefore at -1.75.
    EXPECT_NEAR(foot.lateral, -1.75f, 0.3f) << "the middle of the eastbound lane";
    const auto* box = pom->Owner().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
}

TEST_F(FuelAndOfferBuild, TheOfferSpansItsDirectionsLanesAlongItsLengthAndOffersOnStopping) {
    auto offers = engine_.Scenes().FindObjectsOfType<AdOffer>();
    ASSERT_EQ(offers.size(), 1u);
    const AdOffer* offer = offers[0];
    EXPECT_EQ(offer->Owner().Layer(), GameLayers::ZONE) << "only the bus meets it";
    // Index 1 holds the Indonesian text.
    EXPECT_EQ(offer->text[1], "Macet!");
    EXPECT_EQ(offer->OnBusStop.ListenerCount(), 1u) << "wired to OfferVideoAd";
    const Vector3 centre = offer->GetTransform().Position();
    // The zone's position is its middle: the east road starts at x = 0, so 60 m plus half of 80 m
    // gives x = 100.
    EXPECT_NEAR(centre.x, 100.f, 1.f) << "from 60 m along the east road, 80 m on";
    EXPECT_GT(centre.z, 0.f) << "over the eastbound lanes, left of the centre line: north of it";
    const Vector3 size = offer->Owner().GetComponent<engine::BoxCollider>()->Size();
    // The box is measured in its own axes, with z along the road and x across it, so the offer's
    // length shows up as the z size.
    EXPECT_FLOAT_EQ(size.z, 80.f);
    EXPECT_NEAR(size.x, 7.5f, 0.6f) << "both eastbound lanes";
}

TEST(FuelStationGround, JakartasStationKeepsBuildingsOffItsForecourt) {
    auto parsed = content::MapParser::ParseFile(std::string(LINTAS_MAPS_DIR) + "/Jakarta.json");
    ASSERT_TRUE(parsed.Ok());
    ASSERT_FALSE(parsed.map->fuelStations.empty());
    // The shipped map must have both kinds of placement; without a station the loop below would
    // pass without testing anything.
    ASSERT_FALSE(parsed.map->adOffers.empty());
    const content::RoadNetwork network(*parsed.map);
    const content::CityGeometry city(network);
    for (const auto& station : parsed.map->fuelStations) {
        const auto site = content::StationSite::Of(network, station.place);
        ASSERT_TRUE(site);
        EXPECT_FALSE(site->inRoad);
        // The heading is in degrees, with 0 along the map's +y and growing clockwise, hence sine
        // for x and cosine for y. At heading 0, along is (0, 1) and toRoad is (1, 0): the road
        // lies to the right of the station's heading.
        const float h = site->origin.heading * Math::DEG2RAD;
        const Vector2 along(std::sin(h), std::cos(h));
        const Vector2 toRoad(along.y, -along.x);
        for (const auto& b : city.Buildings()) {
            const Vector2 d = b.center - site->origin.position;
            // The forecourt is a rectangle in the station's own axes: half its length to either
            // side of the origin, and from the kerb back by its depth. A building fails when its
            // centre is within all three bounds. The test looks at centres, not outlines.
            EXPECT_FALSE(std::abs(glm::dot(d, along)) < content::FuelStationMeshes::LENGTH * 0.5f &&
                         glm::dot(d, toRoad) > -content::FuelStationMeshes::DEPTH + site->layout.kerb &&
                         glm::dot(d, toRoad) < site->layout.kerb)
                << station.id << ": a building at (" << b.center.x << ", " << b.center.y << ")";
        }
    }
}

} // namespace
