/*
 * Registers a scene that builds a short street with one fuel station and sets a director to play
 * the stop. The single build step works in order: managers, street, bus, camera, HUD, fuel panel,
 * director, since each later piece needs an earlier one. The bus's start and its halt both come
 * from the station's site, so they follow the station when the map moves it.
 */
#include "content/demos/FuelDemoScene.h"

#include "content/city/CityModel.h"
#include "content/city/StationSite.h"
#include "content/demos/DemoStreet.h"
#include "content/demos/FuelDemoDirector.h"
#include "content/hud/DriveHudBuilder.h"
#include "content/hud/FuelPanelBuilder.h"
#include "content/prefabs/AdvertsPrefab.h"
#include "content/prefabs/BusPrefab.h"
#include "content/scenes/DriveCameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Manager/MoneyManager.h"

#include <memory>

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

// A street of shops with a fuel station on its left kerb.
constexpr const char* STREET = R"({
  "format": 1,
  "name": "FuelDemo",
  "decor": { "seed": 33, "buildingHeight": [7, 18], "towerChance": 0.1, "groundMargin": 90 },
  "roadDefaults": { "lanes": [1, 1], "laneWidth": 3.6, "sidewalk": 3.2, "trees": 18, "lamps": 30 },
  "nodes": [ { "id": "south", "position": [0, -260] }, { "id": "north", "position": [0, 260] } ],
  "roads": [ { "id": "jalan", "from": "south", "to": "north" } ],
  "fuelStations": [ { "id": "spbu-demo", "road": "jalan", "at": 260, "offset": -5.6 } ]
})";

// Where the coach starts, short of the pumps, and where it halts by them.
constexpr float APPROACH = 45.f;

void Build(engine::SceneBuild& build) {
    build.Step([](engine::Scene&) {
        SceneObject* managers = DemoStreet::Prepare();
        // Added before the street is built, as DemoStreet asks of a demo's own managers.
        managers->AddComponent<MoneyManager>();
        AdvertsPrefab::Build();

        const auto city = DemoStreet::Build(STREET, "FuelDemo", "fuel");
        // A faulty map ends the step here, with the managers and adverts in place but no bus, HUD
        // or director.
        if (!city) return;
        // front() needs at least one station in STREET.
        const auto site = StationSite::Of(city->Network(), city->Map().fuelStations.front().place);

        // Distances count along the kerb lane from the station, so -45 lies 45 m before the pumps
        // and 0 beside them.
        const engine::Vector2 start = site->KerbLane(-APPROACH);
        const engine::Vector2 halt = site->KerbLane(0.f);
        // Map points are flat: their y becomes the world's z.
        SceneObject* bus = BusPrefab::Build(Vector3(start.x, 0.f, start.y), site->origin.heading);
        engine::VehicleCamera* rig = DriveCameraRig::Build(*bus, engine::VehicleCamera::VIEW_TOP, 500.f);
        SceneObject* hud = DriveHudBuilder::Build(*bus, rig);
        SceneObject* engineButton = hud->FindChild("Engine");
        FuelPanelBuilder::Build(*hud, engineButton ? engineButton->GetComponent<engine::Button>() : nullptr,
                                bus->GetComponent<engine::VehicleController>());

        auto* director = SceneObject::Create("Director")->AddComponent<FuelDemoDirector>();
        // The director's OnStart makes its route from this point, so it has to be set here, before
        // the component starts.
        director->pump = Vector3(halt.x, 0.f, halt.y);
    });
}

} // namespace

void RegisterFuelDemoScene() {
    engine::Engine::Current().Scenes().Register(FUEL_DEMO_SCENE, Build);
}

} // namespace content
