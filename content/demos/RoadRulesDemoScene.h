#pragma once
// The road rules on a small town's roads: a signalled T-junction, a toll
// plaza on the road east and a level crossing on the road west, each seen
// by its own demo: "tollplaza" (the coach held at a booth), "junction"
// (the signals at night: a dark sky, low ambient light) and "crossing"
// (the train sent as the scene starts, time running four times as fast
// until it crosses the road).

namespace content {

inline constexpr const char* TOLL_DEMO_SCENE = "RoadRulesToll";
inline constexpr const char* JUNCTION_DEMO_SCENE = "RoadRulesJunction";
inline constexpr const char* CROSSING_DEMO_SCENE = "RoadRulesCrossing";

void RegisterTollDemoScene();
void RegisterJunctionDemoScene();
void RegisterCrossingDemoScene();

} // namespace content
