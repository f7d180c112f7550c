/*
 * Merges keyboard, gamepad, dashboard and tilt into the input fields of one vehicle. Attach
 * registers this component as the vehicle's inputSource, and WriteInputs then checks who has
 * control before Read fills in the values. Gear and engine toggles take a separate path through
 * OnUpdate. LetGo clears held inputs when control is lost, the vehicle is swapped or the component
 * is disabled.
 */
#include "engine/vehicle/PlayerVehicleInput.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool PlayerHasControl(const VehicleController& v) {
    return v.canControl && !v.aiMode;
}

} // namespace

void PlayerVehicleInput::SetVehicle(VehicleController* target) {
    // The old vehicle is zeroed only if the player was controlling it, so values written by an AI
    // or by code stay. Its inputSource is cleared only while it still points here, since another
    // source may have taken over.
    if (VehicleController* old = vehicle.Get(); old && old != target) {
        if (PlayerHasControl(*old)) LetGo(*old);
        if (old->inputSource == this) old->inputSource = nullptr;
    }
    vehicle = target;
    // While inactive only the reference is stored, and OnEnable attaches later. After a null
    // target, Attach falls back to the controller on this object.
    if (IsActiveAndEnabled()) Attach();
}

void PlayerVehicleInput::Attach() {
    if (!vehicle) vehicle = GetComponent<VehicleController>();
    VehicleController* target = vehicle.Get();
    if (!target) return;
    // hadControl_ is sampled only on a new registration, so the repeated call from OnStart cannot
    // hide a loss of control that WriteInputs has yet to notice.
    if (target->inputSource != this) {
        target->inputSource = this;
        hadControl_ = target->canControl;
    }
}

// Also on OnStart: a builder that adds this component and then names the
// vehicle does so after OnEnable has run.
void PlayerVehicleInput::OnEnable() {
    Attach();
}

void PlayerVehicleInput::OnStart() {
    Attach();
    if (!vehicle) Log::Warning("PlayerVehicleInput on ", Owner().Name(), " has no vehicle to drive");
}

void PlayerVehicleInput::OnDisable() {
    VehicleController* target = vehicle.Get();
    if (!target) return;
    if (PlayerHasControl(*target)) LetGo(*target);
    if (target->inputSource == this) target->inputSource = nullptr;
}

void PlayerVehicleInput::OnUpdate() {
    // Key presses are edges of a frame: taken here, not in the physics
    // step, which may run twice or not at all in one frame.
    VehicleController* target = vehicle.Get();
    if (!target || !PlayerHasControl(*target)) return;
    if (Input::GetKeyDown(GEAR_KEY) || Input::GetGamepadButtonDown(eGamepadButton::Y))
        target->ToggleDirection();
    if (Input::GetKeyDown(ENGINE_KEY) || Input::GetGamepadButtonDown(eGamepadButton::Start))
        target->ToggleEngine();
}

void PlayerVehicleInput::WriteInputs(VehicleController& target, float dt) {
    // Runs only on the step where canControl goes from on to off. Repeating it on later steps
    // would wipe gas or steering that code sets after taking control.
    if (hadControl_ && !target.canControl && !target.aiMode) LetGo(target);
    hadControl_ = target.canControl;
    if (PlayerHasControl(target)) Read(target, dt);
}

void PlayerVehicleInput::LetGo(VehicleController& target) {
    target.gasInput = 0.f;
    target.steerInput = 0.f;
    target.handbrakeInput = 0.f;
    // Without this reset the keyboard ramp would resume from its old lock once control returns.
    keySteer_.Set(0.f);
}

void PlayerVehicleInput::Read(VehicleController& target, float dt) {
    const bool keyGas = Input::GetKey(eKey::W) || Input::GetKey(eKey::Up);
    const bool keyBrake = Input::GetKey(eKey::S) || Input::GetKey(eKey::Down);
    // Opposite keys cancel to 0, which lets the ramp run back to the centre.
    const float keyTarget = (Input::GetKey(eKey::D) || Input::GetKey(eKey::Right) ? 1.f : 0.f) -
                            (Input::GetKey(eKey::A) || Input::GetKey(eKey::Left) ? 1.f : 0.f);
    // Copied on each read so that changes to the public rates take effect on the next step.
    keySteer_.riseRate = steerKeyRate;
    keySteer_.halfRateSpeed = steerKeyHalfRateSpeed;
    keySteer_.returnRate = steerKeyReturnRate;
    const float keys = keySteer_.Update(keyTarget, dt, target.speed);

    float gas = std::max(keyGas ? 1.f : 0.f, Input::GetGamepadAxis(eGamepadAxis::RightTrigger));
    float brake = std::max(keyBrake ? 1.f : 0.f, Input::GetGamepadAxis(eGamepadAxis::LeftTrigger));
    // A held on-screen pedal overrides a partly pressed trigger with full travel.
    if (DashboardInput::gasHeld) gas = 1.f;
    if (DashboardInput::brakeHeld) brake = 1.f;

    float screen = DashboardInput::buttonSteer;
    float pad = Input::GetGamepadAxis(eGamepadAxis::LeftX);
    if (VehicleSettings::useSteeringWheel) {
        screen = DashboardInput::wheelSteer;
    } else if (VehicleSettings::useAccelerometer) {
        // The lower clamp of 1 degree keeps the divisor above zero. With full lock at 30 degrees
        // the sine is 0.5, so a tilt reading of 0.25 steers halfway.
        const float fullLock =
            std::sin(Math::Clamp(VehicleSettings::tiltFullLockDegrees, 1.f, 90.f) * Math::DEG2RAD);
        screen = Math::Clamp(Input::Tilt().x / fullLock, -1.f, 1.f);
        pad = 0.f; // without an accelerometer the pad's stick is the tilt already
    }

    target.gasInput = Math::Clamp01(gas);
    target.brakeInput = Math::Clamp01(brake);
    // The sources add up before the clamp, so keys at -1 and a stick at 1 cancel out.
    target.steerInput = Math::Clamp(keys + screen + pad, -1.f, 1.f);
    target.handbrakeInput = Input::GetKey(eKey::Space) || DashboardInput::handbrakeHeld ||
                                    Input::GetGamepadButton(eGamepadButton::A)
                                ? 1.f
                                : 0.f;
}

} // namespace engine
