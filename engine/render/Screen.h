#pragma once
// The size of what the game is drawn into, in pixels: the window's
// drawable size or the offscreen frame. Headless runs keep the last size
// set (1280x720 at start), so layout code works without a device.

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

} // namespace engine
