/*
 * Plays a sound for the wiper's upward and downward strokes, which are registered as named
 * operations, provided the vehicle camera is in its cabin view at that moment.
 */
#include "game/Bus/WiperSound.h"

#include "engine/audio/SoundToolkit.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/Bus/BusElementAssistant.h"

namespace {

// A missing bus or camera counts as outside the cabin, so the strokes stay silent.
bool InCabin() {
    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    engine::VehicleCamera* cam = bus ? bus->cam.Get() : nullptr;
    return cam && cam->IsCabinView();
}

} // namespace

void WiperSound::OnCreate() {
    RegisterOperation("WiperUp", &WiperSound::WiperUp);
    RegisterOperation("WiperDown", &WiperSound::WiperDown);
}

void WiperSound::WiperUp() {
    if (InCabin()) engine::SoundToolkit::Play(WIPER_UP);
}

void WiperSound::WiperDown() {
    if (InCabin()) engine::SoundToolkit::Play(WIPER_DOWN);
}
