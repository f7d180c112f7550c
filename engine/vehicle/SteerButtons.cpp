/*
 * Turns two held buttons into one ramped steering value and publishes it through DashboardInput
 * each frame.
 */
#include "engine/vehicle/SteerButtons.h"

#include "engine/core/Time.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void SteerButtons::OnUpdate() {
    float target = 0.f;
    if (left && left->pressed) target -= 1.f;
    // Both buttons held give 0, as with neither.
    if (right && right->pressed) target += 1.f;
    const float speed = vehicle ? vehicle->speed : 0.f;
    DashboardInput::buttonSteer = ramp.Update(target, Time::UnscaledDeltaTime(), speed);
}

void SteerButtons::OnDisable() {
    // Clears the ramp too, so re-enabling starts from the centre.
    ramp.Set(0.f);
    DashboardInput::buttonSteer = 0.f;
}

} // namespace engine
