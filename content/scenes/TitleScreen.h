#pragma once
// The look the screens around a drive share (the splash, the loading
// screen, the stand-in lobby): a canvas over everything with the night
// road behind the game's name.

namespace engine {
class SceneObject;
}

namespace content {

class TitleScreen {
public:
    // Returns the canvas's object, laid out for 1280x720; `titleY` is the
    // name's height over the middle of the screen.
    static engine::SceneObject* Build(const char* name, int sortOrder, float titleY);
};

} // namespace content
