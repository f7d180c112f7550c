#include "game/Bus/BusElementAssistant.h"

#include "engine/anim/Animator.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/Essentials/GameLayers.h"

namespace {

// Garage numbers come from the save file: each is checked before it picks
// anything.
template <class T> int InRange(int number, const std::vector<T>& list) {
    return number >= 0 && number < static_cast<int>(list.size()) ? number : 0;
}

void Slot(engine::MeshFilter* slot, const std::vector<std::shared_ptr<engine::Mesh>>& meshes, int number) {
    if (!slot) return;
    const bool fitted = number >= 0 && number < static_cast<int>(meshes.size());
    slot->Owner().SetActive(fitted);
    if (fitted) slot->sharedMesh = meshes[static_cast<std::size_t>(number)];
}

} // namespace

// ---- door ----

bool BusElementAssistant::DoorOpen() {
    const BusElementAssistant* bus = _Instance.Get();
    return bus && bus->doorState;
}

void BusElementAssistant::ToggleDoor() {
    if (BusElementAssistant* bus = _Instance.Get()) bus->SwingDoor();
}

void BusElementAssistant::SwingDoor() {
    engine::SoundToolkit::Play(DOOR_SOUND);
    if (engine::Animator* door = doorAnim.Get()) {
        // Closing plays the same swing backwards from its end.
        door->SetFloat(DOOR_SPEED, doorState ? -1.f : 1.f);
        door->Play(DOOR_STATE, 0, doorState ? 1.f : 0.f);
    }
    doorState = !doorState;
}

// ---- garage look ----

void BusElementAssistant::ApplyLook(int liveryNumber, int velgNumber, int frontBumper, int rearBumper) {
    if (!livery.empty()) {
        const int number = InRange(liveryNumber, livery);
        const auto& texture = livery[static_cast<std::size_t>(number)];
        if (texture && paintLivery) paintLivery(*texture, number);
        if (liveryMaterial) liveryMaterial->SetTexture("_MainTex", texture);
        if (kacaMaterial) kacaMaterial->SetTexture("_MainTex", texture);
    }
    if (velgMaterial && !velgOffset.empty())
        velgMaterial->SetTextureOffset("_MainTex",
                                       velgOffset[static_cast<std::size_t>(InRange(velgNumber, velgOffset))]);
    Slot(frontBumperMeshFilter.Get(), bumperFront, frontBumper);
    Slot(rearBumperMeshFilter.Get(), bumperRear, rearBumper);
}

// ---- camera views ----

void BusElementAssistant::ShowCabinView() {
    // The cabin view looks out of the driver's eyes, not at his arms.
    if (engine::Camera* camera = cam ? cam->GetCamera() : nullptr)
        camera->cullingMask &= ~engine::Layers::Bit(GameLayers::DRIVER);
}

void BusElementAssistant::ShowTopView() {
    if (engine::Camera* camera = cam ? cam->GetCamera() : nullptr)
        camera->cullingMask |= engine::Layers::Bit(GameLayers::DRIVER);
}

void BusElementAssistant::EnableEquipment() {
    engine::VehicleCamera::OnCabinView.Subscribe(this, &BusElementAssistant::ShowCabinView);
    engine::VehicleCamera::OnTopView.Subscribe(this, &BusElementAssistant::ShowTopView);
    // The rig may have picked its first view before the bus woke.
    if (cam && cam->IsCabinView())
        ShowCabinView();
    else
        ShowTopView();
}

void BusElementAssistant::DisableEquipment() {
    engine::VehicleCamera::OnCabinView.Unsubscribe(this, &BusElementAssistant::ShowCabinView);
    engine::VehicleCamera::OnTopView.Unsubscribe(this, &BusElementAssistant::ShowTopView);
}
