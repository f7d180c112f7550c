// Gates, signals and level crossings on a map: what the reader takes and
// refuses, what the checker reports, and what the city builder makes of
// them: a plaza's gate on every lane with booths at the kerbs, each
// approach's signals across its arriving lanes at the stop line, the
// approaches of a junction in step, a crossing square to its road.

#include "TestMaps.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityModel.h"
#include "content/city/MapChecker.h"
#include "content/city/RoadRuleSites.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/AIBrakeZone.h"
#include "game/EnvironmentElement/AdOffer.h"
#include "game/EnvironmentElement/TollGate.h"
#include "game/EnvironmentElement/TrafficLamp.h"
#include "game/EnvironmentElement/TrainGate.h"

#include <functional>
#include <map>

namespace {

using citytest::AnyContains;
using citytest::Joined;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
namespace Math = engine::Math;

// The base map's T signalled, a toll plaza on the two-lane-each-way east
// road, a level crossing on the west road.
json RoadRules() {
    json map = citytest::BaseMap();
    map["lights"] = {{{"node", "centre"},
                      {"red", 12},
                      {"green", 10},
                      {"approaches",
                       {{{"road", "main-west"}, {"phase", "red"}},
                        {{"road", "main-east"}, {"phase", "green"}},
                        {{"road", "side"}, {"phase", "green"}}}}}};
    map["gates"] = {{{"id", "tol-timur"}, {"road", "main-east"}, {"at", 130}}};
    map["crossings"] = {{{"id", "sepur"}, {"road", "main-west"}, {"at", 150}, {"line", 120}, {"carts", 3}}};
    return map;
}

TEST(RoadRuleMap, ARoadRuledMapIsClean) {
    const auto problems = content::MapChecker::Check(citytest::Must(RoadRules()));
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

struct Fault {
    const char* what;
    std::function<void(json&)> spoil;
    const char* expected;
    bool reader; // the reader refuses it, rather than the checker finding it
};

class RoadRuleFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(RoadRuleFaults, AreFoundAndNamed) {
    json map = RoadRules();
    GetParam().spoil(map);
    const auto parsed = citytest::Parse(map);
    const std::vector<std::string> problems =
        parsed.Ok() ? content::MapChecker::Check(*parsed.map) : parsed.errors;
    EXPECT_EQ(parsed.Ok(), !GetParam().reader) << Joined(problems);
    EXPECT_TRUE(AnyContains(problems, GetParam().expected))
        << "expected \"" << GetParam().expected << "\" in" << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Map, RoadRuleFaults,
    ::testing::Values(
        Fault{"a gate of an unknown kind", [](json& m) { m["gates"][0]["kind"] = "portcullis"; },
              "gates[0].kind: needs \"toll\" or \"barrier\"", true},
        Fault{"a gate on a lane the road lacks", [](json& m) { m["gates"][0]["lane"] = 2; },
              "gates[0].lane: road \"main-east\" has 2 lane(s) forward", true},
        Fault{"a light of no phase", [](json& m) { m["lights"][0]["approaches"][0]["phase"] = "amber"; },
              "lights[0].approaches[0].phase: needs \"red\" or \"green\"", true},
        Fault{"lights at a node that is not there", [](json& m) { m["lights"][0]["node"] = "pusat"; },
              "lights[0].node: no node \"pusat\"", true},
        Fault{"a train without end", [](json& m) { m["crossings"][0]["carts"] = 40; },
              "crossings[0].carts: needs a whole number from 0 to 12", true},
        Fault{"lights at a dead end",
              [](json& m) {
                  m["lights"][0]["node"] = "west";
                  m["lights"][0]["approaches"] = {{{"road", "main-west"}}};
              },
              "lights at \"west\": road \"main-west\" has no stop line there", false},
        Fault{"lights for a road that does not meet the junction",
              [](json& m) {
                  m["nodes"].push_back({{"id", "far-a"}, {"position", {-100, -300}}});
                  m["nodes"].push_back({{"id", "far-b"}, {"position", {100, -300}}});
                  m["roads"].push_back({{"id", "elsewhere"}, {"from", "far-a"}, {"to", "far-b"}});
                  m["lights"][0]["approaches"].push_back({{"road", "elsewhere"}});
              },
              "lights at \"centre\": road \"elsewhere\" has no stop line there", false},
        Fault{"a gate in a field",
              [](json& m) {
                  m["gates"][0] = {{"id", "tol"}, {"position", {-100, 60}}};
              },
              "gate \"tol\" at (-100, 60) stands off any lane", false},
        Fault{"a gate on the sidewalk", [](json& m) { m["gates"][0]["offset"] = -9.2; },
              "gate \"tol-timur\" at (130, 9) stands off any lane", false},
        Fault{"a gate in the junction", [](json& m) { m["gates"][0]["at"] = 3; },
              "gate \"tol-timur\" at (3, 0) stands off any lane", false},
        Fault{"a crossing in a field",
              [](json& m) {
                  m["crossings"][0] = {{"id", "sepur"}, {"position", {-100, 60}}};
              },
              "crossing \"sepur\" at (-100, 60): its rails miss the road", false},
        Fault{"a crossing in the junction", [](json& m) { m["crossings"][0]["at"] = 199; },
              "crossing \"sepur\" at (-1, 0): its rails miss the road", false},
        Fault{"a crossing past the road's end", [](json& m) { m["crossings"][0]["at"] = 400; },
              "crossing \"sepur\": at 400 m is past the end of road \"main-west\"", false}),
    citytest::CaseName());

class RoadRuleCity : public ::testing::Test {
protected:
    RoadRuleCity() {
        engine_.AddSystem<engine::PhysicsWorld>();
        engine_.Scenes().Register("Tee", [](engine::SceneBuild&) {});
        engine_.Scenes().Load("Tee");
        model_ = std::make_shared<const content::CityModel>(citytest::Must(RoadRules()));
        content::CityBuilder::BuildNow(model_);
        engine_.RunFrames(1, 0.02f);
    }
    ~RoadRuleCity() override { engine_.Scenes().UnloadAll(); }

    template <class T> std::vector<T*> All() { return engine_.Scenes().FindObjectsOfType<T>(); }
    static float Heading(const engine::Transform& t) { return Math::EulerAngles(t.Rotation()).y; }
    static Vector2 Flat(const Vector3& p) { return {p.x, p.z}; }

    engine::Engine engine_;
    std::shared_ptr<const content::CityModel> model_;
};

// Two lanes each way: four gates, each across its lane facing the way it
// drives, the closed barrier's ray looking back at arriving traffic, and a
// booth only beside the kerb lanes.
TEST_F(RoadRuleCity, APlazaHasAGateOnEveryLaneAndBoothsAtTheKerbs) {
    const auto gates = All<TollGate>();
    ASSERT_EQ(gates.size(), 4u);
    std::map<float, int> byLateral; // z of each gate: main-east runs east along z = 0
    int booths = 0;
    for (TollGate* g : gates) {
        const engine::Transform& t = g->GetTransform();
        EXPECT_NEAR(t.Position().x, 130.f, 0.01f);
        const float z = t.Position().z;
        // Keeping left: eastbound lanes north of the centre line (z > 0).
        const float heading = Heading(t);
        EXPECT_NEAR(std::abs(Math::DeltaAngle(heading, z > 0.f ? 90.f : 270.f)), 0.f, 0.5f) << z;
        const Vector3 look = -g->pivot->GetTransform().Forward();
        EXPECT_LT(glm::dot(look, t.Forward()), -0.5f) << "the closed ray looks back up the lane";
        EXPECT_LT(look.y, -0.3f) << "and down at the vehicles";
        ++byLateral[std::round(std::abs(z) * 100.f) / 100.f];
        if (t.Find("Booth")) ++booths;
    }
    EXPECT_EQ(byLateral, (std::map<float, int>{{1.75f, 2}, {5.25f, 2}})) << "each lane's middle, both ways";
    EXPECT_EQ(booths, 2);
}

// Each approach's red-phase volume lies across its arriving lanes from
// the stop line into the junction, tagged for the detectors and marked as
// a brake zone for AI drivers, and the approaches take turns: at every
// second of two cycles exactly one of them is red... or both others are.
TEST_F(RoadRuleCity, SignalsStandAtTheStopLinesAndTheApproachesTakeTurns) {
    const auto lamps = All<TrafficLamp>();
    ASSERT_EQ(lamps.size(), 3u);
    TrafficLamp* west = nullptr;
    for (TrafficLamp* l : lamps) {
        engine::SceneObject* volume = l->lampCollider.Get();
        ASSERT_TRUE(volume);
        EXPECT_TRUE(volume->CompareTag("TrafficLamp"));
        auto* brake = volume->GetComponent<engine::AIBrakeZone>();
        ASSERT_TRUE(brake);
        EXPECT_EQ(brake->targetSpeed, 0.f);
        EXPECT_EQ(l->redLights.size(), 2u) << "two heads";
        if (l->isRed) west = l;
    }
    ASSERT_TRUE(west) << "main-west starts red";
    // main-west arrives heading east; keeping left, its lane lies north of the centre line.
    const Vector3 at = west->GetTransform().Position();
    EXPECT_NEAR(Math::DeltaAngle(Heading(west->GetTransform()), 90.f), 0.f, 0.5f);
    EXPECT_NEAR(at.z, 1.75f, 0.01f);
    const Vector3 volumeAt = west->lampCollider->GetTransform().Position();
    EXPECT_GT(volumeAt.x, at.x) << "the volume reaches from the stop line into the junction";

    for (int second = 0; second < 44; ++second) {
        int red = 0;
        for (TrafficLamp* l : lamps)
            red += l->lampCollider->ActiveSelf() ? 1 : 0;
        const bool westRed = west->lampCollider->ActiveSelf();
        EXPECT_EQ(red, westRed ? 1 : 2) << "second " << second;
        engine_.RunFrames(50, 0.02f);
    }
}

TEST_F(RoadRuleCity, ACrossingLiesSquareToItsRoadWithItsOfferBeforeIt) {
    const auto crossings = All<TrainGate>();
    ASSERT_EQ(crossings.size(), 1u);
    TrainGate* c = crossings.front();
    EXPECT_NEAR(c->GetTransform().Position().x, -50.f, 0.01f);
    EXPECT_EQ(c->gate.size(), 2u) << "an arm for each way";
    EXPECT_EQ(c->posAnim.size(), 2u);
    const Vector3 along = c->rightSide->GetTransform().Position() - c->leftSide->GetTransform().Position();
    EXPECT_NEAR(glm::dot(glm::normalize(along), Vector3(1.f, 0.f, 0.f)), 0.f, 1e-3f) << "square to the road";
    EXPECT_NEAR(glm::length(along), 240.f, 0.01f);
    ASSERT_TRUE(c->adOffer);
    EXPECT_FALSE(c->train->ActiveSelf());
    for (const auto& barrier : c->gate)
        EXPECT_EQ(barrier->GetTransform().LocalPosition().y, TrainGate::OPEN_HEIGHT) << "open until a train";
}

} // namespace
