#include "engine/vehicle/SteerButtons.h"

#include "engine/core/Time.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/DashboardInput.h"

namespace engine {

void SteerButtons::OnUpdate() {
    float target = 0.f;
    if (left && left->pressed) target -= 1.f;
    if (right && right->pressed) target += 1.f;
    DashboardInput::buttonSteer = ramp.Update(target, Time::UnscaledDeltaTime());
}

void SteerButtons::OnDisable() {
    ramp.Set(0.f);
    DashboardInput::buttonSteer = 0.f;
}

} // namespace engine
