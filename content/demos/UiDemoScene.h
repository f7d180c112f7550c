#pragma once
// "UiDemo": every widget of the UI toolkit on one screen, laid out like the
// driving HUD with its options panel open (lintas --demo ui).

namespace content {

inline constexpr const char* UI_DEMO_SCENE = "UiDemo";

// Registers the scene with the current engine's scene manager, and gives
// the engine an InputSystem and a UiSystem when it has none.
void RegisterUiDemoScene();

} // namespace content
