#pragma once
// What the bus sounds like while driving: the engine loop following the
// engine's state (off, cranking, running), speed and throttle, and the air
// brakes' hiss when the bus comes to a halt on its brakes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class EngineSound;
class VehicleController;
} // namespace engine

class BusSounds : public engine::Component {
public:
    static constexpr const char* AIR_BRAKE = "Bus_Brake";
    // A halt counts when the bus was going at least this fast (km/h)...
    static constexpr float MOVING_SPEED = 8.f;
    // ...and drops below this with the brake held.
    static constexpr float HALT_SPEED = 1.f;

    engine::Ref<engine::VehicleController> vehicle;
    engine::Ref<engine::EngineSound> engineSound;

    int Hisses() const { return hisses_; }

    void OnUpdate() override;

private:
    bool moving_ = false;
    int hisses_ = 0;
};
