/*
 * Works the bus's equipment: door, lights, signals, horns, strobe, garage look and what each
 * camera view shows. Button presses step the state kept in doorState, lightIndex and emergency,
 * and the parts are then set to match. Static calls find the bus through _Instance and cope with
 * there being none. Scene parts are tested before use, so a bus may lack some of them.
 * EnableEquipment and DisableEquipment have to be paired, as they add and remove the camera event
 * handlers.
 */
#include "game/Bus/BusElementAssistant.h"

#include "engine/anim/Animator.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Projector.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/StroboController.h"
#include "game/Essentials/AdMobController.h"
#include "game/Essentials/GameLayers.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/UIManager.h"
#include "game/Widgets/UIToggleSprite.h"

#include <string>

namespace {

BusElementAssistant* Bus() {
    return BusElementAssistant::_Instance.Get();
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o && o->ActiveSelf();
}

// Garage numbers come from the save file: each is checked before it picks
// anything.
template <class T> int InRange(int number, const std::vector<T>& list, const char* what) {
    if (number >= 0 && number < static_cast<int>(list.size())) return number;
    engine::Log::Warning("the garage's ", what, " ", number, " is not one of the bus's ", list.size(),
                         ": wearing the first");
    return 0;
}

void Slot(engine::MeshFilter* slot, const std::vector<std::shared_ptr<engine::Mesh>>& meshes, int number) {
    if (!slot) return;
    // A number outside the list hides the slot instead of falling back to the first mesh, so -1
    // leaves the bus without that bumper.
    const bool fitted = number >= 0 && number < static_cast<int>(meshes.size());
    slot->Owner().SetActive(fitted);
    if (fitted) slot->sharedMesh = meshes[static_cast<std::size_t>(number)];
}

} // namespace

// ---- door ----

bool BusElementAssistant::DoorOpen() {
    const BusElementAssistant* bus = Bus();
    return bus && bus->doorState;
}

// Sets the button to the given state; it does not flip it.
void BusElementAssistant::ToggleDoorButton(bool b) {
    if (BusElementAssistant* bus = Bus()) Show(bus->doorButton, b);
}

void BusElementAssistant::ToggleDoor() {
    if (BusElementAssistant* bus = Bus())
        bus->SwingDoor();
    else
        engine::Log::Warning("no bus to open the door of");
}

void BusElementAssistant::ShowDoorImage(bool open) const {
    const UIManager* hud = UIManager::Instance.Get();
    engine::UiImage* image = hud ? hud->doorBtnImg.Get() : nullptr;
    // The button offers what pressing it does next.
    if (image) image->sprite = open ? hud->doorClose : hud->doorOpen;
}

// Opens or closes the door depending on doorState, which keeps its old value until the last line.
// Handlers called from here therefore still see DoorOpen() as it was before the swing.
void BusElementAssistant::SwingDoor() {
    engine::SoundToolkit::Play(DOOR_SOUND);
    engine::VehicleCamera* rig = cam.Get();
    engine::VehicleController* v = vehicle.Get();
    AdMobController* ads = AdMobController::Instance.Get();
    if (!doorState) {
        // The stop's passengers set off, or the terminal ends the trip,
        // before anything else changes.
        OnDoorOpen.Invoke();
        if (rig) {
            // Read before the switch; afterwards it would be the door view, and closing could not
            // return to the player's own.
            camID = rig->CurrentView();
            rig->SwitchView(DOOR_VIEW);
        }
        ShowDoorImage(true);
        OnBusDoorOpen.Raise();
        if (v) {
            // Holds the bus still while the door is open: full brake, no throttle, and no player
            // control to overwrite them.
            v->brakeInput = 1.f;
            v->throttleCut = true;
            v->canControl = false;
        }
        if (ads) ads->LoadBannerAd();
    } else {
        if (rig) rig->SwitchView(camID);
        Show(doorButton, false);
        // A second opening needs a new offer: this stop's passengers and
        // the terminal's trip end are no longer attached.
        OnDoorOpen.RemoveAllListeners();
        ShowDoorImage(false);
        OnBusDoorClose.Raise();
        // The brake stays as it is until the player's controls write it.
        if (v) {
            v->canControl = true;
            v->throttleCut = false;
        }
        if (ads) ads->DestroyBannerAd();
    }
    // doorState is still the old one here, so true means the door is closing.
    if (engine::Animator* door = doorAnim.Get()) {
        // Closing plays the same swing backwards from its end.
        door->SetFloat(DOOR_SPEED, doorState ? -1.f : 1.f);
        door->Play(DOOR_STATE, 0, doorState ? 1.f : 0.f);
    }
    doorState = !doorState;
}

// ---- lights ----

void BusElementAssistant::SetBeams(float farClip) const {
    if (engine::Projector* p = lightLeft.Get()) p->farClipPlane = farClip;
    if (engine::Projector* p = lightRight.Get()) p->farClipPlane = farClip;
}

void BusElementAssistant::ToggleLight() {
    // Advanced before the switch because SetLampOn reads it: the lamp goes dark only once the
    // index is back at 0.
    lightIndex = (lightIndex + 1) % LIGHT_STEPS;
    switch (lightIndex) {
    case 2:
        // The lights and the lamp are already on from step 1, so only the reach of the beams
        // changes.
        SetBeams(HIGH_BEAM);
        break;
    case 1:
        Show(lights, true);
        SetBeams(LOW_BEAM);
        SetLampOn(true);
        break;
    default:
        Show(lights, false);
        SetLampOn(false);
        break;
    }
}

// A flash of the lights for as long as b is true; letting go returns to what lightIndex says.
void BusElementAssistant::CheckLight(bool b) {
    // Shown and hidden only when the lights are off, or else letting go would put out lights the
    // player had switched on.
    if (lightIndex == 0) Show(lights, b);
    // At index 0 letting go leaves HIGH_BEAM behind, which ToggleLight replaces with LOW_BEAM when
    // it next switches the lights on.
    SetBeams(b ? CHECK_BEAM : (lightIndex == 1 ? LOW_BEAM : HIGH_BEAM));
}

void BusElementAssistant::SetLampOn(bool b) {
    if (!lampMaterial) return;
    // A call with false does not darken the lamp while the lights are on. Lit and dark are two
    // places in the same texture, picked by the offset.
    const bool lit = b || lightIndex > 0;
    lampMaterial->SetTextureOffset("_MainTex", engine::Vector2(0.f, lit ? LAMP_LIT_OFFSET : 0.f));
}

// ---- signals ----

namespace {

// Shows or hides a signal's part; a part shown starts its flashing from
// the top, so that both sides of the hazard lights flash together.
void Signal(engine::SceneObject* part, bool shown) {
    if (!part) return;
    part->SetActive(shown);
    if (!shown) return;
    if (engine::Animator* blink = part->GetComponent<engine::Animator>(); blink && blink->Controller())
        blink->Play(BusElementAssistant::SIGNAL_BLINK_STATE, 0, 0.f);
}

} // namespace

// Switches one side's signal, always putting out the other side first so that the two do not run
// together outside the hazard lights.
void BusElementAssistant::ToggleSein(engine::SceneObject* sein, engine::SceneObject* binar,
                                     engine::SceneObject* otherSein, engine::SceneObject* otherBinar) {
    Signal(otherSein, false);
    Signal(otherBinar, false);
    // Under hazard lights the pressed side is already showing, so flipping it would put it out. It
    // is shown again instead, which leaves just that side flashing.
    if (emergency) {
        emergency = false;
        Signal(sein, true);
        Signal(binar, true);
        return;
    }
    // The state is read from sein alone and binar follows it, so the two cannot drift apart. A
    // missing sein counts as off.
    const bool on = !(sein && sein->ActiveSelf());
    Signal(sein, on);
    Signal(binar, on);
}

void BusElementAssistant::ToggleSeinKanan() {
    ToggleSein(seinKanan.Get(), binarSeinKanan.Get(), seinKiri.Get(), binarSeinKiri.Get());
}

void BusElementAssistant::ToggleSeinKiri() {
    ToggleSein(seinKiri.Get(), binarSeinKiri.Get(), seinKanan.Get(), binarSeinKanan.Get());
}

void BusElementAssistant::ToggleEmergency() {
    engine::SceneObject* parts[] = {seinKiri.Get(), binarSeinKiri.Get(), seinKanan.Get(),
                                    binarSeinKanan.Get()};
    // All four go out first in either case, so a single side that was flashing is cleared as well
    // and does not outlast the hazard lights.
    for (engine::SceneObject* part : parts)
        Signal(part, false);
    emergency = !emergency;
    if (!emergency) return;
    for (engine::SceneObject* part : parts)
        Signal(part, true);
}

// ---- wiper, horns, strobe, sounds, spawner ----

void BusElementAssistant::ToggleWiper() {
    const BusElementAssistant* bus = Bus();
    // The animator's own flag is the only record of whether the wiper runs.
    if (engine::Animator* wiper = bus ? bus->wiperAnim.Get() : nullptr)
        wiper->SetBool(WIPER_ON, !wiper->GetBool(WIPER_ON));
}

void BusElementAssistant::SoundHorn(const char* item, const char* category, int stored) const {
    // Cuts off a horn of the same category that is still sounding, so presses do not pile up.
    engine::SoundToolkit::StopCategory(category);
    // Formed wide: the stored number may be anything a damaged save holds.
    std::string name = item + std::to_string(static_cast<long long>(stored) + 1);
    // Stored numbers count from 0 and item names from 1, so a stored 2 asks for the item ending in
    // 3. An unknown name falls back to the first.
    if (!engine::SoundToolkit::Find(name)) {
        const std::string first = std::string(item) + "1";
        engine::Log::Warning("the garage's ", category, " ", stored, " has no sound item \"", name,
                             "\": sounding ", first);
        name = first;
    }
    engine::SoundToolkit::Play(name);
}

// Unlike the two Bimbaro horns it raises no event, so neither the roadside children nor other
// buses react.
void BusElementAssistant::KlaksonOn() {
    SoundHorn(KLAKSON_ITEM, KLAKSON_CATEGORY, EasySaveManager::Klakson());
}

void BusElementAssistant::Bimbaro1On() {
    SoundHorn(BIMBARO_ITEM, BIMBARO_CATEGORY, EasySaveManager::BimbaroA());
    // Raised after the player's own tune has started; AIBimbaro and BimbaroGroup listen for it.
    OnBimbaro.Raise();
}

void BusElementAssistant::Bimbaro2On() {
    SoundHorn(BIMBARO_ITEM, BIMBARO_CATEGORY, EasySaveManager::BimbaroB());
    OnBimbaro.Raise();
}

void BusElementAssistant::ToggleStrobo() {
    const int fitted = EasySaveManager::USED_STROBO();
    // A negative number means no strobe is fitted, so the button does not change its picture
    // either.
    if (fitted < 0) return;
    Show(strobo, !Shown(strobo));
    if (StroboController* controller = stroboController.Get()) controller->SetVariation(fitted);
    if (UIToggleSprite* button = stroboToggle.Get()) button->Toggle();
}

void BusElementAssistant::SetAirBrake() {
    engine::SoundToolkit::Play(AIR_BRAKE_SOUND);
}

void BusElementAssistant::SetSpok2() {
    const bool cabin = cam && cam->IsCabinView();
    engine::SoundToolkit::Play(SPOK_SOUND, cabin ? SPOK_CABIN_VOLUME : 1.f);
}

void BusElementAssistant::Spok2() {
    engine::SoundToolkit::Play(SPOK_SOUND);
}

void BusElementAssistant::ToggleSpawner() {
    Show(spawnerAdd, !Shown(spawnerAdd));
    Show(spawnerRemove, !Shown(spawnerRemove));
    // Read after the flip, so the label tells the new state of the adding volume.
    if (engine::TextLabel* label = spawnerLabel.Get())
        label->text = std::string("AI\n") + (Shown(spawnerAdd) ? "True" : "False");
}

// ---- garage look ----

void BusElementAssistant::ApplyLook(int liveryNumber, int velgNumber, int frontBumper, int rearBumper) {
    // An empty list is skipped as a whole, because the fallback number 0 would point past its end.
    if (!livery.empty()) {
        const int number = InRange(liveryNumber, livery, "livery");
        const auto& texture = livery[static_cast<std::size_t>(number)];
        // The painter runs before the texture is set and is not called for an empty entry, as it
        // takes the texture by reference.
        if (texture && paintLivery) paintLivery(*texture, number);
        if (liveryMaterial) liveryMaterial->SetTexture("_MainTex", texture);
        if (kacaMaterial) kacaMaterial->SetTexture("_MainTex", texture);
    }
    if (velgMaterial && !velgOffset.empty())
        velgMaterial->SetTextureOffset(
            "_MainTex", velgOffset[static_cast<std::size_t>(InRange(velgNumber, velgOffset, "rim"))]);
    Slot(frontBumperMeshFilter.Get(), bumperFront, frontBumper);
    Slot(rearBumperMeshFilter.Get(), bumperRear, rearBumper);
}

void BusElementAssistant::ApplyGarageLook() {
    const bool sdd = EasySaveManager::IsSDD();
    // One of the two bodies is shown and the other hidden, as the save says.
    Show(bodySHD, !sdd);
    Show(bodySDD, sdd);
    ApplyLook(EasySaveManager::Livery(), EasySaveManager::Velg(), EasySaveManager::FRONT_BUMPER(),
              EasySaveManager::REAR_BUMPER());
}

// ---- camera views ----

void BusElementAssistant::ShowCabinView() {
    // The side mirror also depends on the saved choice, while the top view hides it regardless.
    Show(sideMirror, EasySaveManager::Spion());
    Show(lightFlare1, false);
    Show(lightFlare2, false);
    // The cabin view looks out of the driver's eyes, not at his arms.
    if (engine::Camera* camera = cam ? cam->GetCamera() : nullptr)
        camera->cullingMask &= ~engine::Layers::Bit(GameLayers::DRIVER);
}

void BusElementAssistant::ShowTopView() {
    Show(sideMirror, false);
    Show(lightFlare1, true);
    Show(lightFlare2, true);
    // Puts back the one bit the cabin view took away and leaves the camera's other layers alone.
    if (engine::Camera* camera = cam ? cam->GetCamera() : nullptr)
        camera->cullingMask |= engine::Layers::Bit(GameLayers::DRIVER);
}

// Subscribes, then sets the current view by hand, as a view chosen earlier sends no event now.
// Without a camera rig the top view's settings apply.
void BusElementAssistant::EnableEquipment() {
    ApplyGarageLook();
    engine::VehicleCamera::OnCabinView.Subscribe(this, &BusElementAssistant::ShowCabinView);
    engine::VehicleCamera::OnTopView.Subscribe(this, &BusElementAssistant::ShowTopView);
    // The rig may have picked its first view before the bus woke.
    if (cam && cam->IsCabinView())
        ShowCabinView();
    else
        ShowTopView();
}

// Keeps camera events from reaching a disabled bus, and lets the next enabling subscribe without
// doubling the handlers.
void BusElementAssistant::DisableEquipment() {
    engine::VehicleCamera::OnCabinView.Unsubscribe(this, &BusElementAssistant::ShowCabinView);
    engine::VehicleCamera::OnTopView.Unsubscribe(this, &BusElementAssistant::ShowTopView);
}
