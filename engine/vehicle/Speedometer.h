#pragma once
// Speed needle, in km/h.

#include "engine/vehicle/DashboardNeedle.h"

namespace engine {

class Speedometer : public DashboardNeedle {
public:
    Speedometer() { maxValue = 140.f; }

protected:
    float ReadValue(const VehicleController& vehicle) const override;
};

} // namespace engine
