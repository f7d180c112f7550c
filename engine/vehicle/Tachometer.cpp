/*
 * Supplies the vehicle's engineRPM, unconverted, as the DashboardNeedle reading.
 */
#include "engine/vehicle/Tachometer.h"

#include "engine/vehicle/VehicleController.h"

namespace engine {

float Tachometer::ReadValue(const VehicleController& vehicle) const {
    return vehicle.engineRPM;
}

} // namespace engine
