#pragma once
// Switches that trade looks for speed. The game's own quality levels turn
// these on and off; the renderer reads them every frame.

namespace engine {

class QualitySettings {
public:
    // The sun casts shadows (lights with `shadows` set) within shadowDistance of the camera.
    static bool shadows;
    static float shadowDistance;
    static int shadowMapSize;
    // Particle systems are drawn.
    static bool effects;
    static void Reset();
};

} // namespace engine
