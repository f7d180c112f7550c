/*
 * Registers the lobby and builds it in three steps: the room and camera, then the managers and the
 * bus, then the screen. What a later step needs from an earlier one travels in a small shared
 * record. The managers' object is kept inactive while the builders fill its components' fields,
 * and is woken at the end of the last step, just before the check for an unfinished drive.
 */
#include "content/lobby/LobbyScene.h"

#include "content/hud/HudDialogsBuilder.h"
#include "content/lobby/GarageListsBuilder.h"
#include "content/lobby/LobbyBusPrefab.h"
#include "content/lobby/LobbyPagesBuilder.h"
#include "content/lobby/LobbyRoom.h"
#include "content/services/LobbyServicesBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/Manager/LobbyBusManager.h"
#include "game/Manager/LobbyManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Widgets/LobbyCameraManager.h"

#include <memory>

namespace content {

using engine::SceneObject;

namespace {

// Lets a later step take the managers and the camera from here instead of searching the scene for
// them by name.
struct Built {
    engine::Ref<SceneObject> managers;
    engine::Ref<LobbyCameraManager> camera;
};

} // namespace

void LobbyScene::Register(engine::SceneManager& scenes) {
    // Nothing is built yet: the steps are added when the scene manager calls this function with a
    // build.
    scenes.Register(NAME, [](engine::SceneBuild& build) { AddSteps(build); });
}

void LobbyScene::AddSteps(engine::SceneBuild& build) {
    // Each step's lambda holds a share of the record, so it outlives this function and lasts as
    // long as a step still needs it. Each call makes a new one, so two builds don't mix their
    // objects.
    auto built = std::make_shared<Built>();
    build.Step([built](engine::Scene&) {
        LobbyRoom::Build();
        SceneObject* eye = SceneObject::Create("Lobby camera");
        eye->SetTag("MainCamera");
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 42.f;
        camera->clearFlags = engine::eCameraClear::SolidColor;
        camera->backgroundColor = engine::Color::FromBytes(18, 20, 26);
        // The horns and tunes tried in the garage are heard from here.
        eye->AddComponent<engine::AudioListener>();
        // Three-quarters from the front, a little above; looking below the
        // bus's middle puts it over the garage's lists.
        eye->GetTransform().SetPosition({-11.5f, 4.6f, 12.5f});
        eye->GetTransform().LookAt(LobbyBusPrefab::Centre() - engine::Vector3(0.f, 1.6f, 0.f));
        auto* orbit = eye->AddComponent<LobbyCameraManager>();
        // The orbit turns about the bus's real middle, not the lowered point the camera was aimed
        // at above.
        orbit->rotationCenter = LobbyBusPrefab::Centre();
        orbit->sensitivity = 1.6f;
        built->camera = orbit;
    });
    build.Step([built](engine::Scene&) {
        // Asleep until the screen is built, so the managers wake with every field filled.
        SceneObject* managers = SceneObject::Create("Lobby managers");
        managers->SetActive(false);
        // The wallet has to be on the same object as LobbyManager, because the pages builder looks
        // for it there to give it the balance label.
        managers->AddComponent<MoneyManager>();
        LobbyServicesBuilder::BuildManagers();
        auto* garage = managers->AddComponent<LobbyBusManager>();
        managers->AddComponent<LobbyManager>();
        LobbyBusPrefab::Build(*garage);
        built->managers = managers;
    });
    build.Step([built](engine::Scene&) {
        // The managers and the camera are used without a check, so this step relies on the two
        // before it having run.
        SceneObject* managers = built->managers.Get();
        auto* garage = managers->GetComponent<LobbyBusManager>();
        auto* lobby = managers->GetComponent<LobbyManager>();
        engine::Canvas* canvas = engine::UiBuilder::AddCanvas("Lobby screen", 10);
        canvas->screenMatchMode = engine::eScreenMatchMode::Expand;
        SceneObject* root = &canvas->Owner();
        // The empty screen behind everything: dragging it walks the camera round the bus.
        SceneObject* area = &engine::UiBuilder::AddStretched(root, "Orbit area")->Owner();
        // Fully transparent, so nothing is seen, but the area still has an image for the pointer
        // to hit. It is added first so that the later widgets lie in front of it.
        area->AddComponent<engine::UiImage>()->color = engine::Color(0, 0, 0, 0);
        auto* drag = area->AddComponent<engine::PointerEvents>();
        drag->onDrag.AddSceneListener(built->camera.Get(), &LobbyCameraManager::OnDrag);
        SceneObject* garagePage = &engine::UiBuilder::AddStretched(root, "Garage")->Owner();
        GarageListsBuilder::Build(*garagePage, *garage, *lobby);
        LobbyPagesBuilder::Build(*root, *lobby);
        LobbyServicesBuilder::Build(*root, *garage);
        HudDialogsBuilder::BuildWallet(*root);
        managers->SetActive(true);
        // Comes after the waking, when the managers are active, and after the pages builder, which
        // sets the dialog this check may need to show.
        lobby->CheckLastSession();
    });
}

} // namespace content
