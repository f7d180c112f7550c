#include "content/scenes/DriveCameraRig.h"

#include "content/prefabs/BusPrefab.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/GameLayers.h"

namespace content {

using engine::SceneObject;

engine::VehicleCamera* DriveCameraRig::Build(SceneObject& bus, int startView, float farClip) {
    SceneObject* rigObject = SceneObject::Create("Camera rig");
    auto* rig = rigObject->AddComponent<engine::VehicleCamera>();
    rig->target = bus.GetComponent<engine::VehicleController>();
    rig->cabinPoint = bus.FindChild("Cabin point");
    rig->doorPoint = bus.FindChild("Door point");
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
    camera->farClipPlane = farClip; // the haze has swallowed the city by then
    eye->AddComponent<engine::AudioListener>();
    if (startView != engine::VehicleCamera::VIEW_TOP) rig->SwitchView(startView);
    rigObject->SetActive(false); // until the bus is placed
    if (auto* assistant = bus.GetComponent<BusElementAssistant>()) assistant->cam = rig;
    return rig;
}

} // namespace content
