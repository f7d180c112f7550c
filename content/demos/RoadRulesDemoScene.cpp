/*
 * Sets up three small scenes on one shared town: a coach held at a toll booth, a signalled
 * junction at night, and a level crossing with a train on its way. Each builder calls Town() first
 * and stops if that gives null. It then asks RoadRuleSites where the gate, stop line or crossing
 * lies on the road network, and places its vehicles and camera relative to the answer.
 * Registration builds nothing: it hands a builder to the scene manager under a name from the
 * header.
 */
#include "content/demos/RoadRulesDemoScene.h"

#include "content/city/CityModel.h"
#include "content/city/RoadRuleSites.h"
#include "content/demos/DemoStreet.h"
#include "content/prefabs/BusPrefab.h"
#include "content/prefabs/TrafficPrefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/AI/AIWheelDrive.h"
#include "game/EnvironmentElement/TrainGate.h"
#include "game/Manager/AIManager.h"

#include <cmath>

namespace content {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The builders take the front entry of gates, lights and crossings, so each of these lists needs
// at least one. The first approach listed is the one the junction's camera faces. BuildCrossing
// looks the crossing up by a name that contains its id, so a new id here needs the same change
// there.
constexpr const char* TOWN = R"({
  "format": 1,
  "name": "RoadRulesDemo",
  "decor": { "seed": 45, "buildingHeight": [6, 14], "towerChance": 0, "groundMargin": 120 },
  "roadDefaults": { "lanes": [1, 1], "laneWidth": 3.5, "sidewalk": 3, "trees": 18, "lamps": 32 },
  "nodes": [
    { "id": "tengah", "position": [0, 0] },
    { "id": "barat", "position": [-520, 0] },
    { "id": "timur", "position": [420, 0] },
    { "id": "selatan", "position": [0, -420] }
  ],
  "roads": [
    { "id": "jalan-barat", "from": "barat", "to": "tengah" },
    { "id": "jalan-timur", "from": "tengah", "to": "timur" },
    { "id": "jalan-selatan", "from": "selatan", "to": "tengah" }
  ],
  "lights": [ { "node": "tengah", "red": 12, "green": 10, "offset": 4, "approaches": [
    { "road": "jalan-selatan", "phase": "red" },
    { "road": "jalan-barat", "phase": "green" },
    { "road": "jalan-timur", "phase": "green" } ] } ],
  "gates": [ { "id": "tol-timur", "road": "jalan-timur", "at": 220 } ],
  "crossings": [ { "id": "sepur", "road": "jalan-barat", "at": 240, "line": 260, "carts": 5 } ]
})";

Vector3 Ground(const Vector2& p, float y = 0.f) {
    return Vector3(p.x, y, p.y);
}

// Where a demo's camera stands: `back` metres before `at` along `heading`,
// `side` to its right, `height` up, looking at a point `lookUp` over `at`.
void Camera(const Vector2& at, float heading, float back, float side, float height, float lookUp) {
    const float h = heading * engine::Math::DEG2RAD;
    // Headings turn clockwise from +z: 0 gives forward (0, 1) and right (1, 0), while 90 gives
    // forward (1, 0) and right (0, -1).
    const Vector2 forward(std::sin(h), std::cos(h));
    const Vector2 right(forward.y, -forward.x);
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.f;
    camera->farClipPlane = 900.f;
    o->GetTransform().SetPosition(Ground(at - forward * back + right * side, height));
    o->GetTransform().LookAt(Ground(at, lookUp));
}

std::shared_ptr<const CityModel> Town(SceneObject** city = nullptr) {
    // Prepare runs before Build, so the AIManager is already in place when the town goes up.
    DemoStreet::Prepare()->AddComponent<AIManager>();
    return DemoStreet::Build(TOWN, "RoadRulesDemo", "road rules", city);
}

void BuildToll(engine::SceneBuild& build) {
    build.Step([](engine::Scene&) {
        const auto town = Town();
        if (!town) return;
        const GateSite site = RoadRuleSites::Gate(town->Network(), town->Map().gates.front());
        // The coach held at the eastbound booth, seen from beyond the plaza.
        const GateLane& lane = site.lanes.front();
        const float h = lane.pose.heading * engine::Math::DEG2RAD;
        const Vector2 forward(std::sin(h), std::cos(h));
        // Counted back from the booth's pose along its own heading, so the spot stays right
        // whichever way the road runs.
        const Vector2 at = lane.pose.position - forward * 7.5f;
        BusPrefab::Build(Ground(at), lane.pose.heading);
        // A car coming the other way up to its own booth: it waits there,
        // then the barrier lets it through.
        const GateLane& other = site.lanes.back();
        const float oh = other.pose.heading * engine::Math::DEG2RAD;
        const Vector2 way(std::sin(oh), std::cos(oh));
        AIWheelDrive* car = TrafficPrefab::Build(eTrafficKind::Sedan);
        car->Spawn(Ground(other.pose.position - way * 30.f, 0.6f), Ground(other.pose.position, 0.6f));
        // With the heading turned by 180 degrees, stepping 21 m back from the canopy ends up 21 m
        // beyond it along its own heading.
        Camera(site.canopy.position, site.canopy.heading + 180.f, 21.f, 0.5f, 4.2f, 2.2f);
    });
}

void BuildJunction(engine::SceneBuild& build) {
    build.Step([](engine::Scene&) {
        const auto town = Town();
        if (!town) return;
        // Night: a dark sky, a faint moon for a sun, little light about.
        engine::RenderSettings::skybox->SetFloat("_Blend", 1.f);
        engine::RenderSettings::ambientLight = {0.07f, 0.08f, 0.12f, 1.f};
        engine::RenderSettings::fogColor = {0.03f, 0.04f, 0.07f, 1.f};
        // The sun may be unset; the night then comes from the sky, ambient and fog settings alone.
        if (engine::Light* moon = engine::RenderSettings::sun.Get()) {
            moon->intensity = 0.12f;
            moon->color = {0.6f, 0.7f, 1.f, 1.f};
        }
        const MapLightSet& set = town->Map().lights.front();
        const LightApproach a = RoadRuleSites::Light(town->Network(), set, set.approaches.front());
        Camera(a.stopLine.position, a.stopLine.heading, 13.f, 0.5f, 2.3f, 3.6f);
    });
}

// Sends the train as the scene starts and runs time fast until its
// locomotive is on the road.
class CrossingDirector : public engine::Component {
public:
    engine::Ref<TrainGate> crossing;
    void OnStart() override {
        if (TrainGate* c = crossing.Get()) c->SetTrain();
        engine::Time::SetTimeScale(4.f);
    }
    void OnUpdate() override {
        const TrainGate* c = crossing.Get();
        // The train's position is taken into the crossing's local frame, so the test on x holds
        // whatever the crossing's heading. At x = 10 time keeps running fast; at x = 3.5 the scale
        // goes back to 1, and nothing in this class raises it again afterwards.
        if (c && c->isProcess && c->train &&
            std::abs(c->GetTransform().InverseTransformPoint(c->train->GetTransform().Position()).x) < 4.f)
            engine::Time::SetTimeScale(1.f);
    }
};

void BuildCrossing(engine::SceneBuild& build) {
    build.Step([](engine::Scene&) {
        SceneObject* city = nullptr;
        const auto town = Town(&city);
        if (!town) return;
        const CrossingSite site = RoadRuleSites::Crossing(town->Network(), town->Map().crossings.front());
        Camera(site.pose.position, site.pose.heading, 24.f, -1.2f, 3.2f, 2.2f);
        auto* director = SceneObject::Create("Director")->AddComponent<CrossingDirector>();
        // Searched by name below the city object that Town() handed back, so this has to follow
        // the town's construction.
        if (engine::Transform* c = city->GetTransform().Find("Crossing sepur"))
            director->crossing = c->Owner().GetComponent<TrainGate>();
    });
}

} // namespace

void RegisterTollDemoScene() {
    engine::Engine::Current().Scenes().Register(TOLL_DEMO_SCENE, BuildToll);
}
void RegisterJunctionDemoScene() {
    engine::Engine::Current().Scenes().Register(JUNCTION_DEMO_SCENE, BuildJunction);
}
void RegisterCrossingDemoScene() {
    engine::Engine::Current().Scenes().Register(CROSSING_DEMO_SCENE, BuildCrossing);
}

} // namespace content
