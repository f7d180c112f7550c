#pragma once
// Settings shared by every vehicle: how the player steers on a touch screen.
// Neither flag set: the on-screen left and right buttons.

namespace engine {

class VehicleSettings {
public:
    static inline bool useSteeringWheel = false; // the on-screen wheel
    static inline bool useAccelerometer = false; // tilting the device
    // Degrees of tilt that give full lock.
    static inline float tiltFullLockDegrees = 30.f;

    // 1 the wheel, 2 tilt, anything else the buttons.
    static void SetSteerMethod(int index);
    static int SteerMethod();
};

} // namespace engine
