#pragma once
// Steering lock that shrinks with speed, so full lock parks the bus at a
// stop yet a twitch at 90 km/h does not roll it.

namespace engine {

struct SteeringLimiter {
    float maxSteerAngle = 38.f;      // degrees at standstill
    float highSpeedSteerAngle = 8.f; // degrees at and above highSpeed
    float highSpeed = 90.f;          // km/h

    // Lock available at a speed (km/h, either sign).
    float MaxAngle(float speedKmh) const;
    // Wheel angle in degrees for a steering input in -1..1 (positive right).
    float Angle(float steerInput, float speedKmh) const;
};

} // namespace engine
