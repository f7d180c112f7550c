#pragma once
// "FuelDemo": a fuel station on a short city street, the coach coming up
// to it with little in its tank, and a director who plays the stop through
// as a player would: the halt by the pumps and the warning, the engine
// switched off with the HUD's engine button, the panel with the slider
// dragged to full, paying and the gauge rising over the bus, and then the
// rewarded advert's card. Each step is logged with its frame and time.

namespace content {

inline constexpr const char* FUEL_DEMO_SCENE = "FuelDemo";

void RegisterFuelDemoScene();

} // namespace content
