/*
 * Passes the pedal's pressed state to DashboardInput, which PlayerVehicleInput reads.
 */
#include "engine/vehicle/GasPedal.h"

#include "engine/vehicle/DashboardInput.h"

namespace engine {

void GasPedal::PressChanged(bool isPressed) {
    DashboardInput::gasHeld = isPressed;
}

} // namespace engine
