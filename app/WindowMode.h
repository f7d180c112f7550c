#pragma once
// A window or the full screen. F11 switches between them and the choice is
// kept in the stored settings ("fullscreen"), so the game starts the next
// time as the player left it; --fullscreen starts in full screen whatever
// was kept. Full screen takes the desktop's resolution, so switching never
// changes the display's mode.

union SDL_Event;

namespace engine {
class GraphicsDevice;
}

namespace app {

class WindowMode {
public:
    explicit WindowMode(engine::GraphicsDevice& device) : device_(device) {}

    // The mode to start in: full screen when asked, or when the player left it so.
    static bool StartsFullscreen(bool asked);
    // Puts the game's icon on the window and the window into the starting mode.
    void Start(bool asked);
    // F11: switches, and keeps the choice for the next start.
    void Toggle();
    bool Fullscreen() const { return fullscreen_; }
    // The key down that switches (F11, not a repeat).
    static bool IsSwitchKey(const SDL_Event& event);
    // What the settings hold (what Toggle stored).
    static bool Remembered();

private:
    bool Apply(bool fullscreen);
    void ShowIcon();

    engine::GraphicsDevice& device_;
    bool fullscreen_ = false;
};

} // namespace app
