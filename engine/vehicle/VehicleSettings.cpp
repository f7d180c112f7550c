/*
 * Converts between the steering flags and one index; the wheel wins if both are set.
 */
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

void VehicleSettings::SetSteerMethod(int index) {
    useSteeringWheel = index == 1;
    useAccelerometer = index == 2;
}

int VehicleSettings::SteerMethod() {
    if (useSteeringWheel) return 1;
    if (useAccelerometer) return 2;
    return 0;
}

} // namespace engine
