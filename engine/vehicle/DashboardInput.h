#pragma once
// What the on-screen dashboard controls hold right now. There is one
// dashboard, for the player's vehicle; the controls write here and the
// player's input (PlayerVehicleInput) reads it each physics step.

namespace engine {

struct DashboardInput {
    static inline bool gasHeld = false;
    static inline bool brakeHeld = false;
    static inline bool handbrakeHeld = false;
    // -1..1 from the left/right buttons after their ramp.
    static inline float buttonSteer = 0.f;
    // -1..1 from the on-screen steering wheel.
    static inline float wheelSteer = 0.f;

    static void Clear();
};

} // namespace engine
