#pragma once
// "TestTrack": a place to drive the vehicle package by hand. Flat ground,
// a loop road with two long straights, a simple box-and-wheels bus with
// the camera rig and the dashboard, and a few AI cars lapping the loop.

#include "engine/core/Math.h"

#include <vector>

namespace content {

inline constexpr const char* TEST_TRACK_SCENE = "TestTrack";

// Registers the scene with the current engine.
void RegisterTestTrackScene();

// The road's centre line, a closed loop of points a few metres apart,
// driven clockwise seen from above.
std::vector<engine::Vector3> TestTrackCentreLine();
inline constexpr float TEST_TRACK_ROAD_WIDTH = 10.f;

} // namespace content
