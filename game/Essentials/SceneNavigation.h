#pragma once
// Plain scene changes for buttons: a scene by name in place of every
// loaded one (the lobby's drive button, the pause panel's home button),
// and quitting the game.

#include "engine/core/Component.h"

#include <string>

class SceneNavigation : public engine::Component {
public:
    // Replaces every loaded scene with `name` at the next frame's scene
    // work, so the button that asked is not destroyed under its own click.
    static void LoadScene(const std::string& name);
    // Ends the game once this frame is done; leaving the scenes saves the drive.
    static void Quit();
};
