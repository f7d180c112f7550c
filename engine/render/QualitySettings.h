#pragma once
// Switches that trade looks for speed. The game's quality levels (0 low,
// 1 medium, 2 high) set them all at once through SetLevel; the renderer
// reads them every frame. Reset() restores high, the full look.
//
// On a software renderer, as on a phone's GPU, a frame's cost is mostly
// pixels: the levels below high draw the 3D scene at a lower internal
// resolution (the HUD stays sharp at the screen's), light it with a
// cheaper shader and filter the sun's shadow less, or not at all.

namespace engine {

class QualitySettings {
public:
    static constexpr int LOW = 0;
    static constexpr int MEDIUM = 1;
    static constexpr int HIGH = 2;

    // The sun casts shadows (lights with `shadows` set) within shadowDistance of the camera.
    static bool shadows;
    static float shadowDistance;
    static int shadowMapSize;
    // Four filtered shadow taps instead of one: softer edges.
    static bool softShadows;
    // Only the casters' sides turned away from the sun go into the shadow
    // map: half the triangles, and the ground, which casts onto nothing,
    // drops out. Closed shapes cast as before.
    static bool shadowFarSides;
    // Sun, fog and highlight roll-off worked out for every pixel; otherwise
    // the sun and fog are worked out at the vertices, and only the shadow
    // and the lamps stay per pixel.
    static bool pixelLighting;
    // The 3D scene's resolution as a fraction of the screen's (0.25 to 1),
    // scaled up under the HUD.
    static float renderScale;
    // What linear fog has wholly swallowed is left out (it would be drawn
    // in the fog's colour only, behind everything else).
    static bool cullFogged;
    // Trilinear textures blend their two nearest mip levels; otherwise
    // they sample the nearest level only, half the texel fetches of every
    // textured pixel (a software renderer's, and many phones', largest
    // pixel cost after the shading).
    static bool trilinear;
    // Particle systems are simulated and drawn (off at low: rain, glows and
    // smoke are blended pixels, many of them over the whole view).
    static bool effects;
    // Point and spot lights a pixel is lit by at most, the nearest first
    // (each costs every lit pixel a little): 8 at high, 4 at medium, 2 at low.
    static int maxLights;

    // Sets every switch above for a level; other values count as low.
    static void SetLevel(int level);
    // The level last set (high after Reset).
    static int Level();
    static void Reset();
};

} // namespace engine
