/*
 * Supplies the vehicle's speed, unconverted, as the DashboardNeedle reading.
 */
#include "engine/vehicle/Speedometer.h"

#include "engine/vehicle/VehicleController.h"

namespace engine {

float Speedometer::ReadValue(const VehicleController& vehicle) const {
    return vehicle.speed;
}

} // namespace engine
