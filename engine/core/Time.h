#pragma once
// Game time, frame time and the time scale. The pause sets the scale to
// 0.01, which slows every timer, routine and fixed step with it.
//
// The engine counts time in whole nanoseconds (ticks), never by adding up
// float seconds: 25 frames of 0.02 s are exactly 0.5 s, so a 0.5 s timer
// fires on the 25th frame and not the 26th. A float stands for the value its
// writer meant: 0.03f holds 0.0299999993, and is counted as 0.03 s (see
// WithoutFloatNoise).

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

using Ticks = std::int64_t;
inline constexpr Ticks TICKS_PER_SECOND = 1'000'000'000;

// `x`, or the whole millionth it was written as when `x` holds a float that
// is the float nearest that millionth: 0.03f gives 0.03, while 1/60.f (not
// near a millionth) and any measured frame time keep their own value.
double WithoutFloatNoise(double x);
// Nearest whole tick of WithoutFloatNoise(seconds); negative and NaN give 0.
Ticks SecondsToTicks(double seconds);
inline double TicksToSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / TICKS_PER_SECOND;
}

struct TimeState {
    // Settings.
    float fixedDeltaTime = 0.02f; // game seconds per fixed step
    float timeScale = 1.f;
    float maxDeltaTime = 0.25f; // real seconds: a longer frame counts as this long
    int maxFixedStepsPerFrame = 8;

    // The clocks. Game time always equals fixed time plus less than one
    // fixed step: a frame never moves game time further than its fixed
    // steps can follow (docs/frame.md).
    Ticks gameTicks = 0;     // scaled, since start
    Ticks fixedTicks = 0;    // game time of the last fixed step
    Ticks realTicks = 0;     // unscaled, since start
    double scaleCarry = 0.0; // scaled time not yet a whole tick (can be negative)

    // Read-outs of this frame, in seconds.
    float deltaTime = 0.f;         // game time this frame advanced
    float unscaledDeltaTime = 0.f; // real, of this frame (capped)
    double gameTime = 0.0;
    double fixedTime = 0.0;
    double realTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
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
