#pragma once
// "BoardingDemo": a bus stop on a short city street with the coach halted
// at it, and a director who plays a stop through: passengers waiting
// (chase view), the door opening and the passengers climbing in (the door
// view), the door closing and a look back down the aisle at them seated
// (the cabin view). Each step is logged with the time it starts.

namespace content {

inline constexpr const char* BOARDING_DEMO_SCENE = "BoardingDemo";

void RegisterBoardingDemoScene();

} // namespace content
