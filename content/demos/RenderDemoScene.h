#pragma once
// "RenderDemo": the renderer's own demo, a small sunny roadside (ground, a
// road, boxes, trees, a lamp post with a label, a toll barrier, a smoke
// plume) under the procedural sky (lintas --demo render).

namespace content {

inline constexpr const char* RENDER_DEMO_SCENE = "RenderDemo";

// Registers the scene with the current engine's scene manager.
void RegisterRenderDemoScene();

} // namespace content
