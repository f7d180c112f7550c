#pragma once
// Engine-speed needle, in revolutions per minute.

#include "engine/vehicle/DashboardNeedle.h"

namespace engine {

class Tachometer : public DashboardNeedle {
public:
    Tachometer() { maxValue = 3000.f; }

protected:
    float ReadValue(const VehicleController& vehicle) const override;
};

} // namespace engine
