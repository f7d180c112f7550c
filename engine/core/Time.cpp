/*
 * Turns seconds into whole ticks and gives access to the clock values of the running engine. The
 * static accessors share one TimeState, fetched from Engine::Current() on each call, so they need
 * a current engine. The date override lives apart from it, in a static common to the whole
 * process.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

double WithoutFloatNoise(double x) {
    const double millionths = std::round(x * 1e6) / 1e6;
    if (millionths == x) return x;
    const auto f = static_cast<float>(x);
    // The first test admits only a widened float, so a computed double such as 0.1 + 0.2 keeps its
    // exact value.
    if (static_cast<double>(f) == x && static_cast<float>(millionths) == f) return millionths;
    return x;
}

Ticks SecondsToTicks(double seconds) {
    // NaN fails every comparison of this kind, so the negated form sends it here too.
    if (!(seconds > 0.0)) return 0;
    // Three years; longer is no real delay, and sums of ticks stay far from overflow.
    constexpr double LIMIT = 1e17;
    // Capping before rounding keeps infinity within what llround can return.
    return static_cast<Ticks>(std::llround(std::min(WithoutFloatNoise(seconds) * TICKS_PER_SECOND, LIMIT)));
}

namespace {
std::optional<std::chrono::system_clock::time_point>& NowOverride() {
    static std::optional<std::chrono::system_clock::time_point> now;
    return now;
}
TimeState& State() {
    return Engine::Current().TimeData();
}
} // namespace

float Time::DeltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    State().fixedDeltaTime = std::max(seconds, 1e-4f);
}
float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.f);
}
double Time::GameTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedTime : t.gameTime;
}
double Time::RealTime() {
    return State().realTime;
}
std::int64_t Time::FrameCount() {
    return State().frameCount;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}

std::chrono::system_clock::time_point Time::Now() {
    return NowOverride() ? *NowOverride() : std::chrono::system_clock::now();
}
void Time::SetNowOverride(std::optional<std::chrono::system_clock::time_point> now) {
    NowOverride() = now;
}

} // namespace engine
