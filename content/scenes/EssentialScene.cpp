/*
 * Queues a drive's scene as six build steps: lighting and managers, the bus, the camera rig, the
 * HUD, the sky and weather, then the city loader. The steps pass the sun, the bus and the rig
 * along in one shared Built record, so a step may only use what an earlier one has filled in. The
 * HUD step is the busiest, as other builders hang their panels on the HUD object or look up its
 * children by name. Moving a step ahead of the one that fills its field would leave it with an
 * empty reference.
 */
#include "content/scenes/EssentialScene.h"

#include "content/demos/DemoDrive.h"
#include "content/hud/DriveHudBuilder.h"
#include "content/hud/FuelPanelBuilder.h"
#include "content/hud/HudPhrases.h"
#include "content/hud/TutorialOverlayBuilder.h"
#include "content/prefabs/AdvertsPrefab.h"
#include "content/prefabs/BusPrefab.h"
#include "content/prefabs/PassengerPrefab.h"
#include "content/prefabs/TrafficPrefab.h"
#include "content/scenes/DriveCameraRig.h"
#include "content/scenes/DriveLighting.h"
#include "content/scenes/DriveWorld.h"
#include "content/services/RatePromptBuilder.h"
#include "content/services/ServicesPrefab.h"
#include "content/services/ShareButtonBuilder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/AndroidBackButtonHandler.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MapManager.h"
#include "game/Manager/MoneyManager.h"

#include <memory>

namespace content {

using engine::SceneObject;

namespace {

// What one step leaves for the next. Each lambda that captures it holds its own shared_ptr, so the
// record outlives AddSteps for as long as a step is kept.
struct Built {
    engine::Ref<SceneObject> sun;
    engine::Ref<SceneObject> bus;
    engine::Ref<engine::VehicleCamera> rig;
};

} // namespace

void EssentialScene::AddSteps(engine::SceneBuild& build, const DriveOptions& options) {
    auto built = std::make_shared<Built>();
    build.Step([built](engine::Scene&) {
        // The reset has to come before the lighting, as afterwards it could wipe render settings
        // that DriveLighting::Apply has made.
        engine::RenderSettings::Reset();
        built->sun = DriveLighting::Apply();
        SceneObject* managers = SceneObject::Create("Managers");
        managers->AddComponent<GameManager>();
        managers->AddComponent<MoneyManager>();
        // The passengers that stops place and a resumed drive seats, and the traffic.
        auto* registry = managers->AddComponent<AIManager>();
        registry->passengers = PassengerPrefab::Templates();
        registry->ais = TrafficPrefab::Templates();
        AdvertsPrefab::Build();
        ServicesPrefab::Build();
    });
    build.Step([built](engine::Scene&) {
        built->bus = BusPrefab::Build();
        // Traffic gets its spawner only on a bus with a BusElementAssistant; without one the step
        // still finishes and just leaves the spawner out.
        if (auto* bus = built->bus->GetComponent<BusElementAssistant>()) TrafficPrefab::AttachSpawner(*bus);
    });
    // The options are captured by value, since the parameter is a reference that need not be alive
    // when the step runs.
    build.Step([built, options](engine::Scene&) {
        built->rig = DriveCameraRig::Build(*built->bus, options.startView);
    });
    build.Step([built, options](engine::Scene&) {
        SceneObject* hud = DriveHudBuilder::Build(*built->bus, built->rig.Get());
        // The fuel panel works the HUD's engine button.
        SceneObject* engineButton = hud->FindChild("Engine");
        // The button is found by the name "Engine" given to it in the HUD. If that name changes,
        // the panel is still built but receives a null button.
        FuelPanelBuilder::Build(*hud, engineButton ? engineButton->GetComponent<engine::Button>() : nullptr,
                                built->bus->GetComponent<engine::VehicleController>());
        // The rating prompt comes over the trip result; its answers give the back key back to the pause.
        SceneObject* back = hud->FindChild("Back key");
        RatePromptBuilder::Build(*hud, back ? back->GetComponent<AndroidBackButtonHandler>() : nullptr);
        if (SceneObject* result = hud->FindChild("Result")) ShareButtonBuilder::BuildOnDialog(*result);
        // Called once the panels above are on the HUD, so the wallet is raised over those too. The
        // tutorial comes after it and is not covered by this call.
        DriveHudBuilder::BringWalletToFront(*hud);
        // The lessons are for a player; the autopilot knows the road.
        if (!options.autopilot) TutorialOverlayBuilder::Build(*hud);
        // Last in the step, so that the HUD handed over already holds the added panels and,
        // without the autopilot, the lessons.
        HudPhrases::Apply(*hud);
    });
    build.Step([built, options](engine::Scene&) {
        // Get() is tested before the arrow is used, so a sun that is gone, or one without a Light,
        // skips the world instead of dereferencing null.
        if (auto* sun = built->sun.Get() ? built->sun->GetComponent<engine::Light>() : nullptr)
            DriveWorld::Build(*built->bus, *sun, options.world);
    });
    build.Step([built, options](engine::Scene&) {
        if (options.autopilot) {
            auto* demo = SceneObject::Create("Demo drive")->AddComponent<DemoDrive>();
            demo->vehicle = built->bus->GetComponent<engine::VehicleController>();
            demo->quitWhenArrived = options.quitWhenArrived;
        }
        // Last, so that everything above exists when it brings in the city.
        auto* loader = SceneObject::Create("Map manager")->AddComponent<MapManager>();
        // Set after AddComponent has returned, so anything that runs inside that call still sees
        // the default.
        loader->loadMap = true;
    });
}

} // namespace content
