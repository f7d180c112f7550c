#include "content/demos/TrafficDemoScene.h"

#include "content/demos/DemoStreet.h"
#include "content/demos/TrafficDirector.h"
#include "content/prefabs/BusPrefab.h"
#include "content/prefabs/TrafficPrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/AIManager.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

// Four streets meeting at a crossroads, two lanes each way; the children
// stand on the western sidewalk of the southern street.
constexpr const char* CROSSROADS = R"({
  "format": 1,
  "name": "TrafficDemo",
  "decor": { "seed": 9, "buildingHeight": [8, 20], "towerChance": 0.1, "groundMargin": 90 },
  "roadDefaults": { "lanes": [2, 2], "laneWidth": 3.5, "sidewalk": 4, "trees": 20, "lamps": 30 },
  "nodes": [
    { "id": "pusat", "position": [0, 0] }, { "id": "utara", "position": [0, 260] },
    { "id": "selatan", "position": [0, -260] }, { "id": "timur", "position": [260, 0] },
    { "id": "barat", "position": [-260, 0] }
  ],
  "roads": [
    { "id": "jalan-selatan", "from": "selatan", "to": "pusat" },
    { "id": "jalan-utara", "from": "pusat", "to": "utara" },
    { "id": "jalan-barat", "from": "barat", "to": "pusat" },
    { "id": "jalan-timur", "from": "pusat", "to": "timur" }
  ],
  "children": [ { "id": "bocah", "road": "jalan-selatan", "at": 204, "offset": -9.5 } ]
})";

void Build(engine::SceneBuild& build) {
    build.Step([](engine::Scene&) {
        SceneObject* managers = DemoStreet::Prepare();
        managers->AddComponent<AIManager>()->ais = TrafficPrefab::Templates();

        if (!DemoStreet::Build(CROSSROADS, "TrafficDemo", "traffic")) return;

        // The coach in the southern approach's kerb lane, short of the
        // junction, where the children see it.
        SceneObject* bus = BusPrefab::Build(Vector3(-5.25f, 0.f, -86.f), 0.f);
        if (auto* assistant = bus->GetComponent<BusElementAssistant>())
            TrafficPrefab::AttachSpawner(*assistant);

        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 55.f;
        camera->farClipPlane = 500.f;
        auto* director = SceneObject::Create("Director")->AddComponent<TrafficDirector>();
        director->eye = eye;
        // Over the southern approach's corner at the junction, then down
        // on the sidewalk by the children with the coach behind them.
        director->shots = {{{-13.f, 8.f, -36.f}, {5.f, 0.f, 4.f}},
                           {{-4.5f, 1.9f, -62.5f}, {-9.5f, 1.1f, -55.5f}}};
        director->OnUpdate();
    });
}

} // namespace

void RegisterTrafficDemoScene() {
    engine::Engine::Current().Scenes().Register(TRAFFIC_DEMO_SCENE, Build);
}

} // namespace content
