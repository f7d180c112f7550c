/*
 * Returns the shared dashboard state to pedals released and steering centred.
 */
#include "engine/vehicle/DashboardInput.h"

namespace engine {

void DashboardInput::Clear() {
    gasHeld = false;
    brakeHeld = false;
    handbrakeHeld = false;
    buttonSteer = 0.f;
    wheelSteer = 0.f;
}

} // namespace engine
