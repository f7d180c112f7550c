#pragma once
// The first drive's lessons over the HUD: the tutorial's manager, and its
// overlay that dims the controls, with a message for each step. The steps
// that wait for the brake lift the pedal over the dimming; the others
// have a button to read on.

namespace engine {
class SceneObject;
}

namespace content {

class TutorialOverlayBuilder {
public:
    // `hud` is the drive HUD's canvas (DriveHudBuilder): the overlay goes on top of it.
    static void Build(engine::SceneObject& hud);
};

} // namespace content
