#pragma once
// The engine: switching on and off (cranking for a moment before it runs),
// engine speed that follows the wheels through the clutch or idles, drive
// torque from the torque curve and engine braking when the throttle is
// closed. Pure computation, stepped by the vehicle controller.

#include "engine/vehicle/TorqueCurve.h"

namespace engine {

class VehicleEngine {
public:
    float maxTorque = 1100.f; // newton metres at the peak of the curve
    float idleRpm = 650.f;
    float maxRpm = 2400.f;
    float startDuration = 1.0f; // seconds of cranking before it runs
    // Torque against the rotation with the throttle closed, as a fraction of
    // maxTorque at maxRpm, falling linearly to none at idle.
    float engineBrakeFraction = 0.25f;
    // Extra torque of the fluid coupling while it slips (pulling away):
    // 0.5 gives up to 1.5 times the engine's torque at a standstill.
    float couplingMultiplication = 0.5f;
    // How quickly the engine speed follows its target (1/s).
    float rpmResponse = 6.f;
    TorqueCurve curve = TorqueCurve::Diesel(650.f, 2400.f);

    bool Running() const { return running_; }
    bool Starting() const { return starting_; }
    float Rpm() const { return rpm_; }

    // Starting an engine that runs or cranks already does nothing.
    void Start();
    void Kill();
    // Runs at once, without cranking (a vehicle placed with its engine on).
    void SetRunning();

    // One step. `drivenRpm` is the speed the wheels turn the engine at
    // through the gearbox, `coupled` whether the clutch is closed (not
    // while shifting or in neutral). Returns the torque at the crankshaft:
    // positive drives, negative brakes.
    float Update(float dt, float throttle, float drivenRpm, bool coupled);

private:
    bool running_ = false;
    bool starting_ = false;
    float startTimer_ = 0.f;
    float rpm_ = 0.f;
};

} // namespace engine
