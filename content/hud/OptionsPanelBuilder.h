#pragma once
// The options panel, which is also the pause screen: graphics quality,
// steering method, which side the pedals sit on, language, and the sound,
// side-mirror and notification switches, with resume and tree buttons. It
// fills the HUD manager's toggle fields and binds each toggle to its
// setting; the HUD restores the stored settings into them when the drive
// starts. Hidden until the pause button, Escape or a lost focus opens it.

class UIManager;

namespace engine {
class SceneObject;
} // namespace engine

namespace content {

class OptionsPanelBuilder {
public:
    static void Build(engine::SceneObject& root, UIManager& hud);
};

} // namespace content
