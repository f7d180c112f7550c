/*
 * Registers a scene whose build is a single step: it lays out a street from the JSON below, takes
 * the pose of the street's one stop and stands a bus in the kerb lane there. The bus, camera rig
 * and HUD are made in that order, because the rig takes the bus and the HUD takes both. The
 * director object added last plays the demo once the scene runs.
 */
#include "content/demos/BoardingDemoScene.h"

#include "content/city/CityModel.h"
#include "content/city/StationSite.h"
#include "content/demos/BoardingDirector.h"
#include "content/demos/DemoStreet.h"
#include "content/hud/DriveHudBuilder.h"
#include "content/prefabs/BusPrefab.h"
#include "content/prefabs/PassengerPrefab.h"
#include "content/scenes/DriveCameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/CheckSpeed/HalteBehaviour.h"
#include "game/Manager/AIManager.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

// A street of shops with one stop on its left kerb.
constexpr const char* STREET = R"({
  "format": 1,
  "name": "BoardingDemo",
  "decor": { "seed": 21, "buildingHeight": [7, 16], "towerChance": 0, "groundMargin": 90 },
  "roadDefaults": { "lanes": [1, 1], "laneWidth": 3.5, "sidewalk": 4, "trees": 18, "lamps": 30 },
  "nodes": [ { "id": "south", "position": [0, -220] }, { "id": "north", "position": [0, 220] } ],
  "roads": [ { "id": "jalan", "from": "south", "to": "north" } ],
  "stops": [ { "id": "halte-pasar-baru", "road": "jalan", "at": 220, "offset": -6.6 } ]
})";

void Build(engine::SceneBuild& build) {
    build.Step([](engine::Scene&) {
        SceneObject* managers = DemoStreet::Prepare();
        managers->AddComponent<AIManager>()->passengers = PassengerPrefab::Templates();

        const auto city = DemoStreet::Build(STREET, "BoardingDemo", "boarding");
        // Without a city there is no stop to place anything at, so the scene is left with the
        // managers alone.
        if (!city) return;
        // front() needs at least one stop in the map, which STREET supplies.
        const auto site = StationSite::Of(city->Network(), city->Map().stops.front().place);

        // The coach halted in the kerb lane, its door level with the shelter.
        const BusShape& shape = BusPrefab::Shape();
        // Middle of the doorway, measured forward from the bus's middle. Its negative moves the
        // bus back by as much: a door reaching from 4 to 5 m gives 4.5, so the bus's middle goes
        // 4.5 m behind the stop's point.
        const float door = (shape.doorRear + shape.doorFront) * 0.5f;
        const engine::Vector2 at = site->KerbLane(-door);
        SceneObject* bus = BusPrefab::Build(Vector3(at.x, 0.f, at.y), site->origin.heading);
        engine::VehicleCamera* rig = DriveCameraRig::Build(*bus, engine::VehicleCamera::VIEW_TOP, 500.f);
        DriveHudBuilder::Build(*bus, rig);

        // Its halte is left empty, so the director looks the stop up by itself when it starts.
        SceneObject::Create("Director")->AddComponent<BoardingDirector>();
    });
}

} // namespace

void RegisterBoardingDemoScene() {
    engine::Engine::Current().Scenes().Register(BOARDING_DEMO_SCENE, Build);
}

} // namespace content
