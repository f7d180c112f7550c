#pragma once
// The on-screen left and right steering buttons. Holding one ramps the
// steering smoothly towards full lock, more slowly the faster `vehicle`
// goes (the keyboard's ramp); letting go ramps it back.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/vehicle/InputRamp.h"

namespace engine {

class DashboardButton;
class VehicleController;

class SteerButtons : public Component {
public:
    Ref<DashboardButton> left;
    Ref<DashboardButton> right;
    // The vehicle whose speed slows the ramp; without one it ramps as at a standstill.
    Ref<VehicleController> vehicle;
    InputRamp ramp = InputRamp::Steering();

    float Value() const { return ramp.Value(); }

    void OnUpdate() override;
    void OnDisable() override;
};

} // namespace engine
