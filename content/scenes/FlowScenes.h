#pragma once
// The scenes around a drive, registered by name: "Splash" (the game's
// name while the lobby loads on top of it), "Loading" (the loading screen
// a drive starts behind) and, until the lobby itself is built, a plain
// stand-in "Home" to choose the city and the language and start the drive.
// The drive's own scenes are DriveScenes'.

namespace engine {
class SceneManager;
}

namespace content {

class FlowScenes {
public:
    static constexpr const char* SPLASH = "Splash";
    static constexpr const char* HOME = "Home";
    static constexpr const char* LOADING = "Loading";

    static void Register(engine::SceneManager& scenes);
};

} // namespace content
