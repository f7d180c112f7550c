#pragma once
// `lintas --frame-stats N`: what a player's frames cost. Once the drive is
// under way (the bus placed on the road), N frames are timed and the run
// ends with a report: the frame time's median, p95, p99 and maximum, the
// share of frames over 16.7 ms and over 33 ms, draw calls and triangles
// (the HUD's included), the AI vehicles on the road and the traffic budget,
// the main thread's CPU time per frame, the index of the slowest frame (to
// find it again), the time from the start of the process to the first
// drive frame, and the same figures as one JSON line for scripts.
//
// A frame's time is the wall time from the start of one frame to the end
// of the next: the frame's logic, its rendering, the present, and a
// glFinish, so the work a software renderer (or a GPU) still had queued is
// paid inside the frame that queued it. A window's frame pacing (the sleep
// towards 60 frames a second) falls between frames and is not counted.

#include "engine/render/RenderStats.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace app {

class FrameStats {
public:
    struct Summary {
        int frames = 0;
        double medianMs = 0, p95Ms = 0, p99Ms = 0, maxMs = 0;
        int worstFrame = -1; // index of the slowest timed frame (0: the first drive frame)
        double over16Share = 0, over33Share = 0; // fractions of the frames
        double mainCpuMs = 0;                    // median main-thread CPU time per frame
        double drawCalls = 0, triangles = 0;     // medians per frame
        // AI vehicles on the road per frame, and the registry's budget at the end (-1: no registry).
        double trafficMedian = 0, trafficMin = 0, trafficMax = 0;
        int trafficBudget = -1;
        double firstDriveFrameSeconds = -1; // -1: the drive never started
    };

    explicit FrameStats(int frames);

    // Without a display there is no window to measure in: the statistics
    // are then taken offscreen.
    static bool HasDisplay();

    void BeginFrame();
    // After the frame was presented: waits for the GPU, records the frame
    // once the drive is under way. True when N frames have been timed.
    bool EndFrame(const engine::Renderer& renderer);
    bool Done() const { return static_cast<int>(frameMs_.size()) >= wanted_; }

    Summary Summarise() const;
    // Percentile by nearest rank of an unsorted list (0 for an empty one).
    static double Percentile(std::vector<double> values, double fraction);

    // The report, then "frame-stats: {...}" on a line of its own.
    void Print(std::FILE* out, const std::string& how) const;

private:
    int wanted_;
    std::chrono::steady_clock::time_point frameStart_;
    double cpuStart_ = 0;
    double firstDriveFrame_ = -1;
    int loadingFrames_ = 0;
    std::vector<double> frameMs_;
    std::vector<double> cpuMs_;
    std::vector<double> drawCalls_;
    std::vector<double> triangles_;
    std::vector<double> traffic_;
    int budget_ = -1;
    engine::RenderStats last_;
};

} // namespace app
