/*
 * Times frames between BeginFrame and EndFrame and reduces the samples to a report. EndFrame
 * counts frames as loading while the bus is not on the road; after that each timed frame adds one
 * value to every sample list, so an index means the same frame in all of them. Summarise works on
 * those lists without changing them, and Print writes its result twice, once for people and once
 * for scripts. Each EndFrame needs a BeginFrame before it, since both start times come from there.
 */
#include "app/FrameStats.h"

#include "app/DriveSession.h"
#include "content/demos/TrafficFill.h"
#include "game/Manager/AIManager.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace app {
namespace {

// Taken while the executable's statics are made, before main: the start a
// player waits from, less the loading of the executable itself.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

// The clock belongs to the calling thread, so BeginFrame and EndFrame must run on the same one for
// their difference to mean anything. For example, 2 s and 500000 ns give 2000.5 ms.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty text counts as not set.
    return v && *v;
}

} // namespace

// At least one frame is wanted, so Done() cannot be true before a frame was timed. Reserving up
// front keeps the frame time list from reallocating during the measurement.
FrameStats::FrameStats(int frames) : wanted_(std::max(1, frames)) {
    frameMs_.reserve(static_cast<std::size_t>(wanted_));
}

bool FrameStats::HasDisplay() {
    return HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY");
}

void FrameStats::BeginFrame() {
    frameStart_ = std::chrono::steady_clock::now();
    cpuStart_ = ThreadCpuMs();
}

bool FrameStats::EndFrame(const engine::Renderer& renderer) {
    // This must come before the clock is read, or work still queued would be missing from this
    // frame.
    renderer.Device().Finish();
    const auto end = std::chrono::steady_clock::now();
    if (!BusOnTheRoad()) {
        ++loadingFrames_;
        return Done();
    }
    // Negative means not yet set, so only the first drive frame is kept, measured from
    // processStart.
    if (firstDriveFrame_ < 0) firstDriveFrame_ = std::chrono::duration<double>(end - processStart).count();
    // A call after the last wanted frame adds nothing, so the lists never outgrow wanted_.
    if (Done()) return true;
    frameMs_.push_back(std::chrono::duration<double, std::milli>(end - frameStart_).count());
    cpuMs_.push_back(ThreadCpuMs() - cpuStart_);
    const engine::RenderStats& stats = renderer.Stats();
    last_ = stats;
    drawCalls_.push_back(stats.drawCalls);
    triangles_.push_back(stats.triangles);
    // Counted after the frame's time was taken: the count walks the scene.
    traffic_.push_back(content::TrafficFill::Live());
    // The last budget seen is kept if the registry is gone in a later frame.
    if (const AIManager* registry = AIManager::_Instance.Get()) budget_ = registry->maxAI;
    return Done();
}

// The list is taken by value because sorting must not disturb the caller's frame order, on which
// worstFrame depends.
double FrameStats::Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // With ten values, 0.95 gives rank 10, the largest, and 0.5 gives rank 5, the lower of the two
    // middle values.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
    // Rank is at least 1, so a fraction of 0 picks the smallest value instead of wrapping the
    // unsigned index.
    const auto index = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return values[std::min(index, values.size() - 1)];
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.frames = static_cast<int>(frameMs_.size());
    s.firstDriveFrameSeconds = firstDriveFrame_;
    // With no samples the defaults stand, and the minimum and maximum searches below never
    // dereference the end of an empty list.
    if (frameMs_.empty()) return s;
    s.medianMs = Percentile(frameMs_, 0.5);
    s.p95Ms = Percentile(frameMs_, 0.95);
    s.p99Ms = Percentile(frameMs_, 0.99);
    const auto worst = std::max_element(frameMs_.begin(), frameMs_.end());
    s.maxMs = *worst;
    // Among equally slow frames this is the earliest, as max_element returns the first.
    s.worstFrame = static_cast<int>(worst - frameMs_.begin());
    const auto share = [&](double limit) {
        // A frame exactly at the limit is not slow. With 3 of 120 frames above it the share is
        // 0.025, printed as 2.5 %.
        const auto n = std::count_if(frameMs_.begin(), frameMs_.end(), [&](double ms) { return ms > limit; });
        return static_cast<double>(n) / static_cast<double>(frameMs_.size());
    };
    s.over16Share = share(1000.0 / 60.0);
    s.over33Share = share(1000.0 / 30.0);
    s.mainCpuMs = Percentile(cpuMs_, 0.5);
    s.drawCalls = Percentile(drawCalls_, 0.5);
    s.triangles = Percentile(triangles_, 0.5);
    s.trafficMedian = Percentile(traffic_, 0.5);
    s.trafficMin = *std::min_element(traffic_.begin(), traffic_.end());
    s.trafficMax = *std::max_element(traffic_.begin(), traffic_.end());
    s.trafficBudget = budget_;
    return s;
}

void FrameStats::Print(std::FILE* out, const std::string& how) const {
    const Summary s = Summarise();
    std::fprintf(out, "frame stats: %d drive frames %s\n", s.frames, how.c_str());
    // EndFrame sets this time just before it stores the first sample, so a value of 0 or more
    // means there are figures to print.
    if (s.firstDriveFrameSeconds < 0) {
        std::fprintf(out, "  the drive never started: no frame was timed\n");
    } else {
        std::fprintf(out, "  frame time   median %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms (frame %d)\n",
                     s.medianMs, s.p95Ms, s.p99Ms, s.maxMs, s.worstFrame);
        std::fprintf(out, "  slow frames  %.1f %% over 16.7 ms, %.1f %% over 33 ms\n", s.over16Share * 100,
                     s.over33Share * 100);
        std::fprintf(out, "  main thread  %.2f ms CPU a frame (median)\n", s.mainCpuMs);
        std::fprintf(out, "  per frame    %.0f draw calls, %.0f triangles (medians, HUD included)\n",
                     s.drawCalls, s.triangles);
        std::fprintf(out, "  traffic      %.0f AI vehicles on the road (median; %.0f to %.0f), budget %d\n",
                     s.trafficMedian, s.trafficMin, s.trafficMax, s.trafficBudget);
        std::fprintf(
            out,
            "  last frame   %d cameras, %d renderers seen, %d culled; shadows %d draws, %d triangles; "
            "HUD %d draws, %d triangles\n",
            last_.cameras, last_.visibleRenderers, last_.culledRenderers, last_.shadowDrawCalls,
            last_.shadowTriangles, last_.overlayDrawCalls, last_.overlayTriangles);
        std::fprintf(out, "  first drive frame %.3f s after start, after %d frames of loading\n",
                     s.firstDriveFrameSeconds, loadingFrames_);
    }
    // Written even when the drive never started, with zeros for the measurements and -1 for the
    // worst frame, budget and first drive frame. Shares stay fractions here, not percentages.
    std::fprintf(
        out,
        "frame-stats: {\"frames\":%d,\"median_ms\":%.3f,\"p95_ms\":%.3f,\"p99_ms\":%.3f,"
        "\"max_ms\":%.3f,\"worst_frame\":%d,\"over_16_7ms\":%.4f,\"over_33ms\":%.4f,\"main_cpu_ms\":%.3f,"
        "\"draw_calls\":%.0f,\"triangles\":%.0f,\"ai_vehicles\":%.0f,\"ai_min\":%.0f,\"ai_budget\":%d,"
        "\"first_drive_frame_s\":%.3f}\n",
        s.frames, s.medianMs, s.p95Ms, s.p99Ms, s.maxMs, s.worstFrame, s.over16Share, s.over33Share,
        s.mainCpuMs, s.drawCalls, s.triangles, s.trafficMedian, s.trafficMin, s.trafficBudget,
        s.firstDriveFrameSeconds);
}

} // namespace app
