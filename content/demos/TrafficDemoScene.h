#pragma once
// "TrafficDemo": a crossroads of two-lane streets full of traffic, seen
// from above one corner, with a group of children on the sidewalk in front
// and the coach standing at the lights' place in the southern approach. A
// director fills the traffic budget round the junction at once and sounds
// the coach's Bimbaro horn now and then, so that the children cheer and
// the AI buses answer.

namespace content {

inline constexpr const char* TRAFFIC_DEMO_SCENE = "TrafficDemo";

void RegisterTrafficDemoScene();

} // namespace content
