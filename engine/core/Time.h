#pragma once
// Game time, frame time and the time scale. The pause sets the scale to
// 0.01, which slows every timer, routine and fixed step with it.

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

struct TimeState {
    float deltaTime = 0.f;         // scaled, of this frame
    float unscaledDeltaTime = 0.f; // real, of this frame (capped)
    float fixedDeltaTime = 0.02f;  // game seconds per fixed step
    float timeScale = 1.f;
    float maxDeltaTime = 0.25f; // a long hitch is not simulated in one go
    int maxFixedStepsPerFrame = 8;
    double gameTime = 0.0;  // scaled seconds since start
    double fixedTime = 0.0; // game time of the last fixed step
    double realTime = 0.0;  // unscaled seconds since start
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

class Time {
public:
    // Inside a fixed step these read the fixed step's length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double RealTime();
    static std::int64_t FrameCount();
    static bool InFixedStep();

    // The local date and time; tests pin it.
    static std::chrono::system_clock::time_point Now();
    static void SetNowOverride(std::optional<std::chrono::system_clock::time_point> now);
};

} // namespace engine
