#pragma once
// The on-screen brake pedal: full brake while held.

#include "engine/vehicle/DashboardButton.h"

namespace engine {

class BrakePedal : public DashboardButton {
protected:
    void PressChanged(bool isPressed) override;
};

} // namespace engine
