#pragma once
// The player's hands on a vehicle: the keyboard, a gamepad, the on-screen
// dashboard (pedals, steering buttons or wheel, handbrake) and the device's
// tilt, written into the controller's gas, brake, steering and handbrake
// at the start of each of its physics steps. The vehicle that has one is
// the vehicle the player drives; a controller without one hears nothing
// the player does.
//
// Keys: W/S or the arrows for gas, brake and steering, Space the
// handbrake, R drive/reverse, I the engine. Gamepad: right trigger gas,
// left trigger brake, left stick steering, Y drive/reverse, Start the
// engine, A the handbrake. The dashboard's controls report through
// DashboardInput; VehicleSettings picks buttons, wheel or tilt.
//
// Nothing reaches the inputs while the controller's `canControl` is off or
// its `aiMode` on. Taking control away lets go of what the player held
// (gas, steering, handbrake: a pedal held at that moment must not keep
// driving) and keeps what code set, such as brake 1 to hold the bus; once
// control is back the player's devices decide every input again. Disabling
// the component lets go the same way.

#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/vehicle/InputRamp.h"
#include "engine/vehicle/VehicleInputSource.h"

namespace engine {

class PlayerVehicleInput : public VehicleInputSource {
public:
    static constexpr eKey GEAR_KEY = eKey::R;
    static constexpr eKey ENGINE_KEY = eKey::I;

    // The vehicle driven; the controller on this object when left empty.
    // Set it before the first frame, or call SetVehicle.
    Ref<VehicleController> vehicle;
    // Keys are all or nothing, so keyboard steering ramps: it moves
    // towards full lock (1) at `steerKeyRate` per second at a standstill,
    // half that at `steerKeyHalfRateSpeed` km/h and slower still beyond (a
    // tap at speed must nudge a 12 m bus, not throw it onto the kerb), and
    // back towards the centre (when let go, or the other way) at
    // `steerKeyReturnRate` at any speed.
    float steerKeyRate = InputRamp::STEER_RISE_RATE;
    float steerKeyHalfRateSpeed = InputRamp::STEER_HALF_RATE_SPEED;
    float steerKeyReturnRate = InputRamp::STEER_RETURN_RATE;

    // Moves the player to another vehicle, letting go of the one before.
    void SetVehicle(VehicleController* target);
    // The keyboard's share of the steering now, -1..1.
    float KeySteer() const { return keySteer_.Value(); }

    void WriteInputs(VehicleController& target, float dt) override;

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Attach();
    void Read(VehicleController& target, float dt);
    void LetGo(VehicleController& target);

    InputRamp keySteer_;
    bool hadControl_ = true;
};

} // namespace engine
