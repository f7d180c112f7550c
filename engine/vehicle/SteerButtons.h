#pragma once
// The on-screen left and right steering buttons. Holding one ramps the
// steering smoothly towards full lock; letting go ramps it back.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/vehicle/InputRamp.h"

namespace engine {

class DashboardButton;

class SteerButtons : public Component {
public:
    Ref<DashboardButton> left;
    Ref<DashboardButton> right;
    InputRamp ramp;

    float Value() const { return ramp.Value(); }

    void OnUpdate() override;
    void OnDisable() override;
};

} // namespace engine
