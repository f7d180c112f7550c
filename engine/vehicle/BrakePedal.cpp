/*
 * Mirrors the pedal's pressed state into the shared brakeHeld flag.
 */
#include "engine/vehicle/BrakePedal.h"

#include "engine/vehicle/DashboardInput.h"

namespace engine {

void BrakePedal::PressChanged(bool isPressed) {
    DashboardInput::brakeHeld = isPressed;
}

} // namespace engine
