#include "engine/vehicle/DigitalSpeedometer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void DigitalSpeedometer::OnStart() {
    if (!display) display = GetComponent<TextMesh>();
}

void DigitalSpeedometer::OnUpdate() {
    const VehicleController* vehicle = target.Get();
    TextMesh* text = display.Get();
    if (!vehicle || !text) return;
    // Three figures at most: a reading past 999 is a fault, not a speed.
    const float kmh = std::isfinite(vehicle->speed) ? vehicle->speed : 0.f;
    const int speed = std::clamp(static_cast<int>(std::lround(kmh)), 0, 999);
    if (speed == shown_) return;
    shown_ = speed;
    text->SetText(std::to_string(speed));
}

} // namespace engine
