#include "engine/vehicle/VehicleEngine.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VehicleEngine::Start() {
    if (running_ || starting_) return;
    starting_ = true;
    startTimer_ = 0.f;
}

void VehicleEngine::Kill() {
    running_ = false;
    starting_ = false;
    startTimer_ = 0.f;
}

void VehicleEngine::SetRunning() {
    running_ = true;
    starting_ = false;
    rpm_ = std::max(rpm_, idleRpm);
}

float VehicleEngine::Update(float dt, float throttle, float drivenRpm, bool coupled) {
    throttle = Math::Clamp01(throttle);
    drivenRpm = std::fabs(drivenRpm);
    const float follow = Math::Clamp01(rpmResponse * dt);

    if (starting_) {
        startTimer_ += dt;
        rpm_ = Math::Lerp(rpm_, idleRpm * 0.35f, follow); // the starter turning it over
        if (startTimer_ >= startDuration) {
            starting_ = false;
            running_ = true;
        }
        return 0.f;
    }
    if (!running_) {
        rpm_ = Math::Lerp(rpm_, 0.f, follow);
        if (rpm_ < 1.f) rpm_ = 0.f;
        return 0.f;
    }

    // An automatic's fluid coupling lets the engine rev above the wheels
    // when pulling away; once the wheels turn it faster it locks to them.
    const float stallRpm = idleRpm + (maxRpm - idleRpm) * 0.45f;
    float target;
    if (coupled)
        target = std::max(drivenRpm, idleRpm + throttle * (stallRpm - idleRpm));
    else
        target = idleRpm + throttle * (maxRpm - idleRpm) * 0.7f;
    rpm_ = Math::Lerp(rpm_, std::min(target, maxRpm * 1.05f), follow);
    if (!coupled) return 0.f;

    if (throttle > 0.f) {
        // The governor takes the drive away past the top of the range.
        if (drivenRpm >= maxRpm) return 0.f;
        const float atRpm = std::max(drivenRpm, idleRpm);
        float torque = throttle * maxTorque * curve.Evaluate(atRpm);
        // Torque multiplication of the coupling while it slips.
        if (drivenRpm < rpm_ && rpm_ > 0.f) torque *= 1.f + couplingMultiplication * (1.f - drivenRpm / rpm_);
        return torque;
    }
    if (drivenRpm > idleRpm) {
        const float t = Math::Clamp01((drivenRpm - idleRpm) / std::max(1.f, maxRpm - idleRpm));
        return -engineBrakeFraction * maxTorque * t;
    }
    return 0.f;
}

} // namespace engine
