#include "content/scenes/EssentialScene.h"

#include "content/demos/DemoDrive.h"
#include "content/hud/DriveHudBuilder.h"
#include "content/prefabs/BusPrefab.h"
#include "content/scenes/DriveLighting.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/GameLayers.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MapManager.h"
#include "game/Manager/MoneyManager.h"

#include <memory>

namespace content {

using engine::SceneObject;

namespace {

struct Built {
    engine::Ref<SceneObject> bus;
    engine::Ref<engine::VehicleCamera> rig;
};

} // namespace

void EssentialScene::AddSteps(engine::SceneBuild& build, const DriveOptions& options) {
    auto built = std::make_shared<Built>();
    build.Step([](engine::Scene&) {
        engine::RenderSettings::Reset();
        DriveLighting::Apply();
        SceneObject* managers = SceneObject::Create("Managers");
        managers->AddComponent<GameManager>();
        managers->AddComponent<MoneyManager>();
        managers->AddComponent<AIManager>();
    });
    build.Step([built](engine::Scene&) { built->bus = BusPrefab::Build(); });
    build.Step([built, options](engine::Scene&) {
        SceneObject* bus = built->bus.Get();
        SceneObject* rigObject = SceneObject::Create("Camera rig");
        auto* rig = rigObject->AddComponent<engine::VehicleCamera>();
        rig->target = bus->GetComponent<engine::VehicleController>();
        rig->cabinPoint = bus->FindChild("Cabin point");
        rig->doorPoint = bus->FindChild("Door point");
        // Close behind and a little above: the coach fills the view, the
        // road ahead shows over its roof.
        rig->chaseDistance = 15.5f;
        rig->chaseHeight = 6.2f;
        rig->chaseLookHeight = -1.2f;
        // Never inside a building or a tree crown; pulled in close, it
        // looks over the roof rather than from inside the coach.
        rig->collisionMask = engine::Layers::Bit(GameLayers::SCENERY);
        rig->collisionPivot = BusPrefab::Shape().height - BusPrefab::RideHeight() + 0.4f;
        SceneObject* eye = SceneObject::Create("Main camera", rigObject);
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 60.f;
        camera->nearClipPlane = 0.15f;
        camera->farClipPlane = 720.f; // the haze has swallowed the city by then
        eye->AddComponent<engine::AudioListener>();
        if (options.startView != engine::VehicleCamera::VIEW_TOP) rig->SwitchView(options.startView);
        rigObject->SetActive(false); // until the bus is placed
        built->rig = rig;
        if (auto* assistant = bus->GetComponent<BusElementAssistant>()) assistant->cam = rig;
    });
    build.Step([built](engine::Scene&) { DriveHudBuilder::Build(*built->bus, built->rig.Get()); });
    build.Step([built, options](engine::Scene&) {
        if (options.autopilot) {
            auto* demo = SceneObject::Create("Demo drive")->AddComponent<DemoDrive>();
            demo->vehicle = built->bus->GetComponent<engine::VehicleController>();
            demo->quitWhenArrived = options.quitWhenArrived;
        }
        // Last, so that everything above exists when it brings in the city.
        auto* loader = SceneObject::Create("Map manager")->AddComponent<MapManager>();
        loader->loadMap = true;
    });
}

} // namespace content
