/*
 * Keeps a driving display in step with a vehicle and its camera. Camera events swap the dashboard
 * and the cabin indicator, while OnUpdate polls the vehicle and rewrites a label only when its
 * value changes. References are tested before use, so an unset one skips its part.
 */
#include "content/hud/DriveHud.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextLabel.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/GameLayers.h"

#include <cmath>
#include <string>

namespace content {

void DriveHud::CycleView() {
    if (engine::VehicleCamera* r = rig.Get()) r->NextView();
}

void DriveHud::ToggleDoor() {
    BusElementAssistant::ToggleDoor();
}

void DriveHud::ShowCabin() {
    if (dashboardGO) dashboardGO->SetActive(false);
    if (supirIndicatorGO) supirIndicatorGO->SetActive(true);
}

void DriveHud::ShowTop() {
    if (dashboardGO) dashboardGO->SetActive(true);
    if (supirIndicatorGO) supirIndicatorGO->SetActive(false);
}

// Events raised while this was disabled are missed, so the current view is read once after
// subscribing.
void DriveHud::OnEnable() {
    engine::VehicleCamera::OnCabinView.Subscribe(this, &DriveHud::ShowCabin);
    engine::VehicleCamera::OnTopView.Subscribe(this, &DriveHud::ShowTop);
    if (engine::VehicleCamera* r = rig.Get()) {
        if (r->IsCabinView()) ShowCabin();
        else ShowTop();
    }
}

void DriveHud::OnDisable() {
    engine::VehicleCamera::OnCabinView.Unsubscribe(this, &DriveHud::ShowCabin);
    engine::VehicleCamera::OnTopView.Unsubscribe(this, &DriveHud::ShowTop);
}

void DriveHud::OnUpdate() {
    const engine::VehicleController* v = vehicle.Get();
    if (!v) return;
    // Rounds to the nearest whole number, so 49.6 shows as 50 where a plain cast would give 49.
    const int speed = static_cast<int>(std::lround(v->speed));
    // The shown value is stored only when a label exists, so a label assigned later still gets the
    // current speed.
    if (speed != shownSpeed_ && speedLabel) {
        shownSpeed_ = speed;
        speedLabel->text = std::to_string(speed);
    }
    const std::string gear = v->GearLabel();
    if (gear != shownGear_ && gearLabel) {
        shownGear_ = gear;
        gearLabel->text = gear;
    }
}

} // namespace content
