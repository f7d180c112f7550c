/*
 * Polls the vehicle's applied brake each frame and switches glow and halo together when the
 * braking state changes.
 */
#include "engine/vehicle/BrakeLights.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void BrakeLights::OnStart() {
    // OnUpdate acts on changes alone, so the unlit look must be applied once here.
    Show(false);
}

void BrakeLights::OnUpdate() {
    const VehicleController* vehicle = target.Get();
    const bool braking = vehicle && vehicle->brakeApplied > threshold;
    if (braking != lit_) Show(braking);
}

void BrakeLights::Show(bool lit) {
    lit_ = lit;
    if (lampMaterial) lampMaterial->SetColor(EMISSION, lit ? brakingGlow : runningGlow);
    if (SceneObject* h = halo.Get()) h->SetActive(lit);
}

} // namespace engine
