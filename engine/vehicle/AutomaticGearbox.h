#pragma once
// Automatic gearbox: numbered forward gears (0 the lowest), shift points in
// engine speed with a gap between up and down so it does not hunt, and a
// short shift time during which no drive reaches the wheels.
// Pure computation: the vehicle controller feeds it the speed the wheels
// turn at and reads the gear back.

#include <vector>

namespace engine {

class AutomaticGearbox {
public:
    std::vector<float> ratios{5.6f, 3.2f, 2.0f, 1.35f, 1.0f, 0.78f};
    float reverseRatio = 5.0f;
    float finalDrive = 4.1f;
    float shiftUpRpm = 1900.f;
    float shiftDownRpm = 1100.f;
    float shiftTime = 0.35f; // seconds without drive while a shift is in progress
    // After a shift the box waits this long before choosing again, so that a
    // bump in wheel speed does not shift straight back.
    float settleTime = 0.6f;

    int Gear() const { return gear_; }
    int GearCount() const { return static_cast<int>(ratios.size()); }
    bool Shifting() const { return shiftTimer_ > 0.f; }

    // Total ratio between engine and wheel in the current gear (reverse
    // when `reverse`), always positive.
    float TotalRatio(bool reverse) const;
    float TotalRatio(int gear, bool reverse) const;
    // Engine speed the wheels would turn the engine at in `gear`.
    float EngineRpmFromWheels(float wheelRpm, int gear, bool reverse) const;

    // One step: chooses the gear for the wheel speed (revolutions per
    // minute, absolute) and the driver's throttle. Reverse stays in gear 0.
    void Update(float dt, float wheelRpm, float throttle, bool reverse);
    // Back to the lowest gear at once (engine switched off, vehicle placed).
    void Reset();

private:
    void BeginShift(int gear);

    int gear_ = 0;
    float shiftTimer_ = 0.f;
    float settleTimer_ = 0.f;
};

} // namespace engine
