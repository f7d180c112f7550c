#pragma once
// The scenes around a drive, registered by name: "Splash" (the game's
// name while the lobby, "Home", loads on top of it) and "Loading" (the
// loading screen a drive starts behind). The lobby and the drive's own
// scenes are DriveScenes'.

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
