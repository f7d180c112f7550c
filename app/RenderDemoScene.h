#pragma once
// The renderer's own demo: a small sunny roadside (ground, a road, boxes,
// trees, a lamp post with a label, a smoke plume) under the procedural sky.
// `lintas --offscreen --frames 60 --screenshot out.png` pictures it.

#include <string>

namespace engine {
class SceneManager;
}

namespace app {

inline constexpr const char* RENDER_DEMO_SCENE = "RenderDemo";
void RegisterRenderDemoScene(engine::SceneManager& scenes);

} // namespace app
