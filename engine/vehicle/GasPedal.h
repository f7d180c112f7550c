#pragma once
// The on-screen gas pedal: full throttle while held.

#include "engine/vehicle/DashboardButton.h"

namespace engine {

class GasPedal : public DashboardButton {
protected:
    void PressChanged(bool isPressed) override;
};

} // namespace engine
