#include "engine/vehicle/VehicleController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

void VehicleController::UseBusTuning() {}
void VehicleController::UseCarTuning() {}

void VehicleController::StartEngine() {
    engine.Start();
    engineRunning = engine.Running();
    engineStarting = engine.Starting();
}

void VehicleController::KillEngine() {
    engine.Kill();
    engineRunning = false;
    engineStarting = false;
}

void VehicleController::ToggleEngine() {
    if (engine.Running() || engine.Starting()) KillEngine();
    else StartEngine();
}

void VehicleController::ToggleDirection() { direction = direction < 0 ? 1 : -1; }

void VehicleController::ResetInputs() {
    gasInput = brakeInput = steerInput = handbrakeInput = 0.f;
    gearbox.Reset();
    havePosition_ = false;
}

WheelCollider* VehicleController::FrontLeftWheel() const { return nullptr; }
RigidBody* VehicleController::Body() const { return nullptr; }
float VehicleController::DrivenWheelRpm() const { return 0.f; }

void VehicleController::OnCreate() {}

void VehicleController::OnStart() {
    if (runEngineAtStart) engine.SetRunning();
    engineRunning = engine.Running();
    engineStarting = engine.Starting();
}

void VehicleController::MeasureSpeed(float dt) {
    const Vector3 position = GetTransform().Position();
    if (havePosition_ && dt > 0.f) {
        const Vector3 velocity = (position - lastPosition_) / dt;
        forwardSpeed = glm::dot(velocity, GetTransform().Forward()) * 3.6f;
        speed = glm::length(velocity) * 3.6f;
    }
    lastPosition_ = position;
    havePosition_ = true;
}

void VehicleController::OnFixedUpdate() {
    const float dt = Time::FixedDeltaTime();
    MeasureSpeed(dt);
    const float wheelRpm = std::fabs(forwardSpeed) / 3.6f / (2.f * Math::PI * 0.5f) * 60.f;
    const float throttle = throttleCut ? 0.f : Math::Clamp01(gasInput);
    gearbox.Update(dt, wheelRpm, throttle, direction < 0);
    engine.Update(dt, throttle, gearbox.EngineRpmFromWheels(wheelRpm, gearbox.Gear(), direction < 0),
                  !neutral && !gearbox.Shifting());
    currentGear = gearbox.Gear();
    changingGear = gearbox.Shifting();
    engineRPM = engine.Rpm();
    engineRunning = engine.Running();
    engineStarting = engine.Starting();
}

void VehicleController::OnUpdate() {}
void VehicleController::ReadPlayerInput(float) {}
void VehicleController::ApplyToWheels(float, float) {}
void VehicleController::UpdateVisuals() {}
int VehicleController::FindFrontLeft() const { return -1; }

} // namespace engine
