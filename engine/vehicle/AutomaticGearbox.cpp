#include "engine/vehicle/AutomaticGearbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AutomaticGearbox::TotalRatio(bool reverse) const {
    return TotalRatio(gear_, reverse);
}

float AutomaticGearbox::TotalRatio(int gear, bool reverse) const {
    float ratio = 1.f;
    if (reverse)
        ratio = reverseRatio;
    else if (!ratios.empty())
        ratio = ratios[static_cast<std::size_t>(std::clamp(gear, 0, GearCount() - 1))];
    return std::fabs(ratio * finalDrive);
}

float AutomaticGearbox::EngineRpmFromWheels(float wheelRpm, int gear, bool reverse) const {
    return std::fabs(wheelRpm) * TotalRatio(gear, reverse);
}

void AutomaticGearbox::BeginShift(int gear) {
    gear_ = gear;
    shiftTimer_ = shiftTime;
    settleTimer_ = shiftTime + settleTime;
}

void AutomaticGearbox::Reset() {
    gear_ = 0;
    shiftTimer_ = 0.f;
    settleTimer_ = 0.f;
}

void AutomaticGearbox::Update(float dt, float wheelRpm, float throttle, bool reverse) {
    shiftTimer_ = std::max(0.f, shiftTimer_ - dt);
    settleTimer_ = std::max(0.f, settleTimer_ - dt);
    if (ratios.empty()) {
        gear_ = 0;
        return;
    }
    gear_ = std::clamp(gear_, 0, GearCount() - 1);
    if (reverse) {
        if (gear_ != 0) BeginShift(0);
        return;
    }
    if (shiftTimer_ > 0.f) return;

    const float rpm = EngineRpmFromWheels(wheelRpm, gear_, false);
    // Pressing on keeps a gear a little longer; lifting off shifts up early.
    const float upAt = shiftUpRpm * (0.85f + 0.15f * std::clamp(throttle, 0.f, 1.f));

    // Nearly stopped: straight back to the lowest gear, whatever the timers say,
    // so the vehicle always moves off in gear 0.
    if (gear_ > 0 && EngineRpmFromWheels(wheelRpm, 0, false) < shiftDownRpm) {
        BeginShift(0);
        return;
    }
    if (settleTimer_ > 0.f) return;

    if (rpm > upAt && gear_ + 1 < GearCount()) {
        // Only when the next gear does not drop below the down-shift point,
        // otherwise the box would hunt between the two.
        if (EngineRpmFromWheels(wheelRpm, gear_ + 1, false) > shiftDownRpm * 1.05f) BeginShift(gear_ + 1);
        return;
    }
    if (rpm < shiftDownRpm && gear_ > 0) {
        // Down to the highest gear that brings the engine back above the
        // down-shift point without passing the up-shift point.
        int target = gear_ - 1;
        while (target > 0 && EngineRpmFromWheels(wheelRpm, target, false) < shiftDownRpm)
            --target;
        while (target < gear_ - 1 && EngineRpmFromWheels(wheelRpm, target, false) > upAt * 0.9f)
            ++target;
        BeginShift(target);
    }
}

} // namespace engine
